/*
 * Compares ReadPlainZipEntry, the fast reader, with ZipComponent, which reads through libzip, over
 * archives assembled byte by byte. A row describes an archive as RawEntry and RawArchive values,
 * build turns that into bytes, and the test writes them to a file and asks both readers for the
 * same entry. Two flags per row say whether the fast reader answers and whether libzip can read
 * the entry. The fast reader may decline something libzip reads, but when it answers, the bytes
 * must agree.
 */
#include "platform/PlainZipEntry.h"
#include "platform/ZipComponent.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <optional>

namespace {

// One MiB lies well above the ordinary entries in these rows and well below the 8 MiB ones meant
// to exceed it.
constexpr qint64 Limit = 1024 * 1024;

// An archive written byte by byte, so fields no well-behaved tool writes can be set.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    // 8 means deflate and 0 means stored. Other values would be written to the headers with the
    // data left uncompressed.
    quint16 method = 8;
    quint16 flags = 0;
    std::optional<quint32> crc; // else the data's
    std::optional<quint32> declaredSize; // else the data's
    std::optional<quint32> localOffset; // else where the local header is
    std::optional<QByteArray> localName; // else name
    QByteArray localExtra; // the local header's extra field; the central one is empty
};

// With the optional fields unset, build writes a consistent archive, so a row can falsify one
// field and leave the rest true.
struct RawArchive {
    QList<RawEntry> entries;
    QByteArray comment;
    std::optional<quint16> commentLength; // else the comment's
    std::optional<quint16> count; // else the number of entries
    std::optional<quint32> directoryOffset; // else where it is
    // Removed after everything else is written, so the offsets and counts still describe the whole
    // archive.
    qsizetype cutFromEnd = 0;
};

QByteArray deflated(const QByteArray& data)
{
    z_stream stream {};
    // Negative window bits select raw deflate without the zlib header and checksum, which is the
    // form ZIP entries hold.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call below can finish; the
    // array is then trimmed to what was produced. It needs the initialised stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Takes 32 bits for the callers' convenience and keeps the low 16. The explicit conversion makes
// the bytes little-endian on any host.
void put16(QByteArray& out, quint32 value)
{
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// Version, flags, method, time, date, CRC, sizes: the part both headers share.
void putCommonFields(QByteArray& out, const RawEntry& entry, qsizetype packed)
{
    put16(out, 20);
    put16(out, entry.flags);
    put16(out, entry.method);
    put32(out, 0);
    // The checksum covers the uncompressed data. An override lands in both headers, so they agree
    // with each other and disagree only with the content.
    put32(out,
        entry.crc.value_or(quint32(crc32(
            0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())))));
    // The packed size is the real one; declaredSize falsifies the uncompressed size alone, so the
    // data can still be located.
    put32(out, quint32(packed));
    put32(out, entry.declaredSize.value_or(quint32(entry.data.size())));
}

QByteArray build(const RawArchive& archive)
{
    QByteArray out, directory;
    for (const RawEntry& entry : archive.entries) {
        const QByteArray packed = entry.method == 8 ? deflated(entry.data) : entry.data;
        const QByteArray localName = entry.localName.value_or(entry.name);
        // Taken before the local header is appended, since the directory must point at the
        // header's first byte.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        putCommonFields(out, entry, packed.size());
        put16(out, quint32(localName.size()));
        put16(out, quint32(entry.localExtra.size()));
        out.append(localName).append(entry.localExtra).append(packed);

        put32(directory, 0x02014b50);
        // The central header has one extra version field ahead of the shared ones, for the version
        // that made the archive.
        put16(directory, 20);
        putCommonFields(directory, entry, packed.size());
        put16(directory, quint32(entry.name.size()));
        // Two bytes each for extra length, comment length, disk and internal attributes, then four
        // for external attributes: 12 in all.
        directory.append(QByteArray(12, '\0')); // extra, comment, disk, attributes
        put32(directory, entry.localOffset.value_or(offset));
        directory.append(entry.name);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    put32(out, 0x06054b50);
    put32(out, 0); // disks
    const quint16 count = archive.count.value_or(quint16(archive.entries.size()));
    // Written twice, as the count on this disk and in total, so a false count is consistent
    // between the two.
    put16(out, count);
    put16(out, count);
    put32(out, quint32(directory.size()));
    put32(out, archive.directoryOffset.value_or(directoryOffset));
    put16(out, archive.commentLength.value_or(quint16(archive.comment.size())));
    out.append(archive.comment);
    out.chop(archive.cutFromEnd);
    return out;
}

const QByteArray Ini = QByteArrayLiteral("[Main]\r\nArtist=Ann\r\nKeywords=summer, sea\r\n");

// The name is raw bytes, not a QString, so rows can supply Windows-1252 text, UTF-8 or an embedded
// zero.
RawEntry iniEntry(const QByteArray& name = "Balloons.ini", const QByteArray& data = Ini)
{
    RawEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

// A stored picture first, as cards are written, then the entry.
RawArchive card(const RawEntry& ini)
{
    RawEntry picture = iniEntry("Balloons.jpg", QByteArray(3000, 'p'));
    picture.method = 0;
    RawArchive archive;
    // The picture is entry 0 and the ini entry 1; rows that alter an entry by index depend on this
    // order.
    archive.entries = { picture, ini };
    return archive;
}

struct Outcome {
    bool ok = false;
    QByteArray data;
    bool operator==(const Outcome& other) const { return ok == other.ok && data == other.data; }
};

} // namespace

// Lets a whole archive description travel as a QTest column.
Q_DECLARE_METATYPE(RawArchive)

class TestPlainZipEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each archive is read by the fast reader and through libzip; where the fast reader
    // answers, libzip must give the same bytes, and it must answer for plain cards.
    void answersAsLibzipDoes_data()
    {
        QTest::addColumn<RawArchive>("archive");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("readable");
        const QString balloons = QStringLiteral("Balloons.ini");

        QTest::newRow("deflated") << card(iniEntry()) << balloons << Limit << true << true;
        RawEntry stored = iniEntry();
        stored.method = 0;
        QTest::newRow("stored") << card(stored) << balloons << Limit << true << true;
        // Deflating nothing still yields a few bytes, and reading them back must count as success
        // with empty data, not as absence.
        QTest::newRow("empty entry")
            << card(iniEntry("Balloons.ini", QByteArray())) << balloons << Limit << true << true;
        RawArchive longComment = card(iniEntry());
        longComment.comment = QByteArray(60000, 'c');
        QTest::newRow("long comment") << longComment << balloons << Limit << true << true;
        // The literal is split because a hex escape takes in as many hex digits as follow, and the
        // e of "e.ini" is one.
        QTest::newRow("Windows-1252 name") << card(iniEntry("Gr\xfc\xdf"
                                                            "e.ini"))
                                           << QStringLiteral("Grüße.ini") << Limit << true << true;
        RawEntry utf8 = iniEntry(QStringLiteral("Grüße.ini").toUtf8());
        // This flag bit declares the name to be UTF-8. Without it the same letters are taken as
        // Windows-1252, as in the row above.
        utf8.flags = 0x0800;
        QTest::newRow("UTF-8 name")
            << card(utf8) << QStringLiteral("Grüße.ini") << Limit << true << true;

        RawArchive iniFirst = card(iniEntry());
        std::swap(iniFirst.entries[0], iniFirst.entries[1]);
        // 200 KiB of stored data now separates the ini from the directory, so the entry lies far
        // from the end of the file.
        iniFirst.entries[1].data = QByteArray(200 * 1024, 'p');
        QTest::newRow("before a large picture") << iniFirst << balloons << Limit << true << true;
        RawArchive longLocalExtra = iniFirst;
        // A 4-byte field header, whose last two bytes give the length 196, plus that many bytes:
        // 200 in all. The directory declares no extra field, so the data can be found only by
        // using the lengths in the local header.
        longLocalExtra.entries[0].localExtra
            = QByteArray("\xfe\xca\xc4\x00", 4) + QByteArray(196, 'e');
        QTest::newRow("long local extra field")
            << longLocalExtra << balloons << Limit << true << true;

        RawArchive twice = card(iniEntry());
        twice.entries.append(iniEntry("Balloons.ini", "[Main]\r\nArtist=Bob\r\n"));
        QTest::newRow("two of that name, the first wins")
            << twice << balloons << Limit << true << true;

        // 12 letters, a zero and "old" make 16 bytes; the explicit length keeps the part after the
        // zero. Read as a C string the name equals the wanted one, and the fast reader declines.
        RawArchive zeroByte = card(iniEntry(QByteArray("Balloons.ini\0old", 16), "[Main]\r\n"));
        zeroByte.entries.append(iniEntry());
        QTest::newRow("an earlier name with a zero byte")
            << zeroByte << balloons << Limit << false << true;

        QTest::newRow("absent") << card(iniEntry("Other.ini")) << balloons << Limit << false
                                << false;
        QTest::newRow("other letter case")
            << card(iniEntry("balloons.ini")) << balloons << Limit << false << false;
        // ZipComponent finds the entry by its bare name inside a folder, while the fast reader
        // leaves that case alone.
        QTest::newRow("in a folder")
            << card(iniEntry("sub/Balloons.ini")) << balloons << Limit << false << true;
        QTest::newRow("a folder of that name")
            << card(iniEntry("Balloons.ini/", QByteArray())) << balloons << Limit << false << false;
        RawEntry encrypted = iniEntry();
        // Sets only the encryption bit; the data stays plain, so the flag itself has to stop both
        // readers.
        encrypted.flags = 1;
        QTest::newRow("encrypted") << card(encrypted) << balloons << Limit << false << false;
        RawEntry zip64 = iniEntry();
        // This value says that the real offset is in a ZIP64 extra field, and the entry has none.
        zip64.localOffset = 0xFFFFFFFF;
        QTest::newRow("ZIP64 marker") << card(zip64) << balloons << Limit << false << false;
        RawArchive truncated = card(iniEntry());
        // Without a comment the end record is 22 bytes, so cutting 30 removes it together with the
        // last 8 bytes of the directory.
        truncated.cutFromEnd = 30;
        QTest::newRow("truncated") << truncated << balloons << Limit << false << false;
        RawArchive outside = card(iniEntry());
        outside.directoryOffset = 1000000;
        QTest::newRow("directory outside the file")
            << outside << balloons << Limit << false << false;
        RawArchive miscounted = card(iniEntry());
        miscounted.count = 3;
        QTest::newRow("entry count wrong") << miscounted << balloons << Limit << false << false;
        RawEntry wrongCrc = iniEntry();
        wrongCrc.crc = 0x12345678;
        QTest::newRow("wrong CRC") << card(wrongCrc) << balloons << Limit << false << false;
        // One byte less than the entry needs: the limit applies to the unpacked size and yields no
        // partial data.
        QTest::newRow("over the limit")
            << card(iniEntry()) << balloons << qint64(Ini.size() - 1) << false << false;
        RawEntry bomb = iniEntry("Balloons.ini", QByteArray(8 * 1024 * 1024, ' '));
        // The data unpacks to 8 MiB but declares the size of the small ini, so a reader cannot
        // rely on the declared size to bound its output.
        bomb.declaredSize = quint32(Ini.size());
        QTest::newRow("bomb declared small") << card(bomb) << balloons << Limit << false << false;
        QTest::newRow("bomb declared large")
            << card(iniEntry("Balloons.ini", QByteArray(8 * 1024 * 1024, ' '))) << balloons << Limit
            << false << false;
        RawEntry renamedLocal = iniEntry();
        // The same length as the real name, so the data starts where it should and the spelling is
        // the sole difference. libzip still reads the entry.
        renamedLocal.localName = "Balloons.ink";
        QTest::newRow("local name differs")
            << card(renamedLocal) << balloons << Limit << false << true;
        RawArchive decoy = card(iniEntry());
        // A search backwards for the end record meets this signature before the real one. The 40
        // zeros leave room for a full 22-byte record after it, so the file is ambiguous and the
        // fast reader declines.
        decoy.comment = QByteArray("PK\x05\x06", 4) + QByteArray(40, '\0');
        QTest::newRow("end record in the comment") << decoy << balloons << Limit << false << true;
        RawArchive trailing = card(iniEntry());
        trailing.comment = QByteArray(10, 'x');
        // Ten bytes follow the end record but only 4 are declared, leaving 6 unaccounted for.
        trailing.commentLength = 4;
        QTest::newRow("bytes after the comment") << trailing << balloons << Limit << false << true;
    }

    void answersAsLibzipDoes()
    {
        QFETCH(RawArchive, archive);
        QFETCH(QString, wanted);
        QFETCH(qint64, limit);
        QFETCH(bool, handled);
        QFETCH(bool, readable);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Balloons.vlm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = build(archive);
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes, so both readers see the complete archive on disk.
        file.close();

        ZipComponent zip;
        zip.ZipFilename = path;
        Outcome libzip;
        libzip.ok = bool(zip.ReadEntry(wanted, libzip.data, limit));
        QCOMPARE(libzip.ok, readable);

        std::optional<FileIdentity> openedAs;
        const std::optional<QByteArray> fast = ReadPlainZipEntry(path, wanted, limit, &openedAs);
        QCOMPARE(fast.has_value(), handled);
        // Contents are compared only when the fast reader answered. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        if (fast)
            QCOMPARE((Outcome { true, *fast }), libzip);
        // The file opened is looked at, handled or not.
        QVERIFY(openedAs && openedAs == IdentityOf(path));
    }

    void missingArchiveIsNotLookedAt()
    {
        QTemporaryDir folder;
        // Starts out holding a value, so the final check proves that a failed open resets it.
        std::optional<FileIdentity> openedAs = FileIdentity {};
        QVERIFY(!ReadPlainZipEntry(folder.filePath(QStringLiteral("gone.vlm")),
            QStringLiteral("gone.ini"), 1000, &openedAs));
        QVERIFY(!openedAs);
    }
};

QTEST_GUILESS_MAIN(TestPlainZipEntry)
#include "tst_plainzipentry.moc"
