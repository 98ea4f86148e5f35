/*
 * Exercises ZipComponent under Qt Test against real archives on disk. A test row starts in a fresh
 * temporary directory, gets an archive either from the component's own Zip or from helpers that
 * call libzip directly, and in some cases has bytes of that archive patched by hand. The component
 * then runs on it, and the outcome is judged from the returned Result, the callbacks and the files
 * left behind. Functions ending in _data supply the rows, and the function of the same name
 * without the suffix runs once for each row.
 */
#include "platform/ZipComponent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zip.h>

#include <memory>

namespace {

// One entry for writeRawArchive. The name is kept as bytes rather than as a QString so that
// backslashes, leading slashes and bytes that are not UTF-8 reach the archive as written.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    bool link = false; // stored as a Unix symbolic link
};

// A file that cannot be opened and an empty file both give an empty array, so a comparison proves
// that the file exists only when the expected content is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders first, so a test can place a file in a folder such as out() that
// nothing has made yet. An existing file is truncated. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Every file below root (temporaries included), relative and sorted.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    // Hidden and System widen the search to dot files and to broken symbolic links, so leftovers
    // of those kinds show up in a comparison too. Folders themselves are not listed, and a root
    // that does not exist gives an empty list.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // QDirIterator promises no order, so the list is sorted to make it comparable. The sort goes
    // by character code: "Card(1).vlm" comes before "Card.vlm" because '(' is 0x28 and '.' is
    // 0x2E.
    files.sort();
    return files;
}

// Writes an archive with libzip directly, so names no well-behaved tool would store are possible.
bool writeRawArchive(
    const QString& path, const QList<RawEntry>& entries, zip_int32_t method = ZIP_CM_STORE)
{
    int code = 0;
    // ZIP_TRUNCATE discards whatever archive is already at the path, so a test can write the same
    // file twice. The folder must exist, because libzip does not create it.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        return false;
    for (const RawEntry& entry : entries) {
        // The final 0 leaves the buffer with the caller. libzip does not copy it and reads it only
        // when zip_close writes the archive, so entries must stay alive and unchanged until then.
        zip_source_t* source
            = zip_source_buffer(zip, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.constData(), source, 0);
        // For entries marked as Unix, the upper 16 bits of the external attributes hold the file
        // mode: 0100644 is a regular file and becomes 0x81A40000, 0120777 is a symbolic link and
        // becomes 0xA1FF0000. Folder entries get the regular mode as well, so only the trailing
        // slash of their name marks them as folders.
        const zip_uint32_t mode = (entry.link ? 0120777u : 0100644u) << 16;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), method, 0) != 0
            || zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode)
                != 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

// Reads an entry's metadata through libzip rather than through the component under test. The name
// must match the stored one exactly. stat.name points into the archive handle, which is gone on
// return, so callers may use only the numeric fields.
bool statEntry(const QString& archive, const QString& name, zip_stat_t& stat)
{
    zip_stat_init(&stat);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip)
        return false;
    const bool found = zip_stat(zip, name.toUtf8().constData(), 0, &stat) == 0;
    zip_discard(zip);
    return found;
}

// Makes the headers of a one-entry archive declare a smaller size than the data inflates to.
bool understateSize(const QString& archive, quint32 size)
{
    QByteArray bytes = readFile(archive);
    // The first match of each signature is taken, which is why the archive may hold only one
    // entry: with more, just the first would be changed.
    const qsizetype local = bytes.indexOf("PK\x03\x04");
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    if (local < 0 || central < 0)
        return false;
    // The uncompressed size is a four-byte little-endian field at offset 22 of the local header
    // and at offset 24 of the central one. Both are changed so that they agree with each other.
    // The checksum and the compressed size still describe the real data.
    qToLittleEndian<quint32>(size, bytes.data() + local + 22);
    qToLittleEndian<quint32>(size, bytes.data() + central + 24);
    return writeFile(archive, bytes);
}

// Damages one byte and leaves the sizes and the checksum in the headers alone, so the content no
// longer matches its CRC. It searches for the plain content, so the entry must be stored without
// compression or encryption. The first match is the one changed, wherever the caller took the text
// from.
bool corruptData(const QString& archive, const QByteArray& storedContent)
{
    QByteArray bytes = readFile(archive);
    const qsizetype at = bytes.indexOf(storedContent);
    if (at < 0)
        return false;
    bytes[at] = char(bytes[at] ^ 0x55);
    return writeFile(archive, bytes);
}

// Lists an archive through the component. A failure comes back as a single marker string holding
// the error, so a comparison with the expected names fails and prints the reason. A processed
// count that differs from the number of callback calls is treated as a failure too.
QStringList listNames(const QString& archive)
{
    ZipComponent zip;
    zip.ZipFilename = archive;
    QStringList names;
    zip.OnListingFile = [&names](const QString& name) { names.append(name); };
    const ZipComponent::Result result = zip.ListZipContents();
    if (!result.ok || result.processed != names.size())
        return { QStringLiteral("<listing failed: %1>").arg(result.error) };
    return names;
}

// Shared sample with two folder entries and three files, one of them stored with a backslash as
// separator. The bare file names are all different, so extracting without paths causes no clash.
const QList<RawEntry> kLayout = {
    { "docs/", "" },
    { "docs/a.txt", "alpha" },
    { "docs\\b.txt", "beta" },
    { "empty/", "" },
    { "top.txt", "top" },
};

// Selects how existingFileSurvivesFailedEntry prepares an archive that must fail to extract.
enum class Failure {
    WrongPassword,
    CorruptedData,
    CorruptedCompressedData,
    InflatesPastDeclaredSize
};

} // namespace

// Makes Failure known to Qt's meta-type system, which test data columns go through. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class TestZipComponent : public QObject {
    Q_OBJECT

private:
    // Replaced by init before each row. Assigning a new directory destroys the old object, which
    // deletes its folder and contents.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    // The archive has a folder to itself, so a test can list that folder and notice temporary
    // files left next to the archive.
    QString archive() const { return path(QStringLiteral("archives/test.zip")); }
    // init does not create this folder. Tests that put nothing there beforehand rely on the
    // component to make it.
    QString out() const { return path(QStringLiteral("out")); }

    ZipComponent unzipper(bool preservePaths = true) const
    {
        ZipComponent zip;
        zip.ZipFilename = archive();
        zip.UnzipToFolder = out();
        zip.PreservePaths = preservePaths;
        return zip;
    }

private Q_SLOTS:
    // Qt Test calls this slot by name before every test function, and again before every data row,
    // so no row sees files from another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("archives"))));
    }

    void zipRoundTrip_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("preservePaths");
        QTest::newRow("stored, bare names") << 0 << false;
        QTest::newRow("stored, with paths") << 0 << true;
        QTest::newRow("deflate 9, bare names") << 9 << false;
        QTest::newRow("deflate 9, with paths") << 9 << true;
    }

    // Packs two files, checks the stored names and methods with libzip, then extracts and compares
    // the bytes. The third path does not exist: the call must still succeed and count only the two
    // real files.
    void zipRoundTrip()
    {
        QFETCH(int, level);
        QFETCH(bool, preservePaths);
        const QString one = path(QStringLiteral("src/one.txt"));
        const QString two = path(QStringLiteral("src/sub/two.txt"));
        const QByteArray oneData = "first";
        const QByteArray twoData = QByteArray("second ").repeated(500);
        QVERIFY(writeFile(one, oneData));
        QVERIFY(writeFile(two, twoData));

        ZipComponent zip;
        zip.ZipFilename = archive();
        zip.PreservePaths = preservePaths;
        zip.CompressionLevel = level;
        zip.FilesToProcess = { one, two, path(QStringLiteral("src/absent.txt")) };
        const ZipComponent::Result added = zip.Zip();
        QVERIFY2(added.ok, qPrintable(added.error));
        QCOMPARE(added.processed, 2);

        // Predicts the stored name. With paths it is the absolute path without its leading slash,
        // so "/tmp/x/src/one.txt" becomes "tmp/x/src/one.txt"; without paths it is the last
        // component alone.
        const auto stored = [preservePaths](const QString& file) {
            return preservePaths ? QDir::cleanPath(QFileInfo(file).absoluteFilePath()).mid(1)
                                 : QFileInfo(file).fileName();
        };
        const QStringList names = { stored(one), stored(two) };
        QCOMPARE(listNames(archive()), names);
        for (const QString& name : names) {
            zip_stat_t stat;
            QVERIFY(statEntry(archive(), name, stat));
            // libzip sets a bit in valid for each field it filled in, so comp_method means
            // something only when this bit is set.
            QVERIFY(stat.valid & ZIP_STAT_COMP_METHOD);
            // The method must follow the level even for the five bytes of one.txt, which deflate
            // cannot make smaller.
            QCOMPARE(stat.comp_method, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
        }

        ZipComponent extract = unzipper(preservePaths);
        const ZipComponent::Result extracted = extract.Unzip();
        QVERIFY2(extracted.ok, qPrintable(extracted.error));
        QCOMPARE(extracted.processed, 2);
        // names is in the order the files were added, which is also sorted order in both modes:
        // "one.txt" precedes "two.txt", and "src/one.txt" precedes "src/sub/two.txt".
        QCOMPARE(filesUnder(out()), QStringList({ names[0], names[1] }));
        QCOMPARE(readFile(out() + QLatin1Char('/') + names[0]), oneData);
        QCOMPARE(readFile(out() + QLatin1Char('/') + names[1]), twoData);
    }

    void zipReplacesEntryOfSameName()
    {
        QVERIFY(writeFile(path(QStringLiteral("old/a.txt")), "old"));
        QVERIFY(writeFile(path(QStringLiteral("old/b.txt")), "kept"));
        QVERIFY(writeFile(path(QStringLiteral("new/a.txt")), "new"));
        ZipComponent zip;
        zip.ZipFilename = archive();
        zip.PreservePaths = false;
        zip.FilesToProcess
            = { path(QStringLiteral("old/a.txt")), path(QStringLiteral("old/b.txt")) };
        QVERIFY(zip.Zip().ok);
        // Only the new a.txt is listed for the second call. That b.txt is still there afterwards
        // shows that Zip updates an existing archive rather than starting it afresh.
        zip.FilesToProcess = { path(QStringLiteral("new/a.txt")) };
        QVERIFY(zip.Zip().ok);

        // The names are compared in archive order, so the replaced entry must also keep its place
        // before b.txt and must not appear twice.
        QCOMPARE(listNames(archive()),
            QStringList({ QStringLiteral("a.txt"), QStringLiteral("b.txt") }));
        QByteArray data;
        QVERIFY(zip.ReadEntry(QStringLiteral("a.txt"), data).ok);
        QCOMPARE(data, QByteArray("new"));
        QVERIFY(zip.ReadEntry(QStringLiteral("b.txt"), data).ok);
        QCOMPARE(data, QByteArray("kept"));
    }

    void extractLayout_data()
    {
        QTest::addColumn<bool>("preservePaths");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("with paths")
            << true
            << QStringList { QStringLiteral("docs/a.txt"), QStringLiteral("docs/b.txt"),
                   QStringLiteral("top.txt") };
        QTest::newRow("flattened") << false
                                   << QStringList { QStringLiteral("a.txt"),
                                          QStringLiteral("b.txt"), QStringLiteral("top.txt") };
    }

    void extractLayout()
    {
        QFETCH(bool, preservePaths);
        QFETCH(QStringList, files);
        QVERIFY(writeRawArchive(archive(), kLayout));
        ZipComponent zip = unzipper(preservePaths);
        const ZipComponent::Result result = zip.Unzip();
        QVERIFY2(result.ok, qPrintable(result.error));
        // Only files are counted: the five entries of kLayout include two folders.
        QCOMPARE(result.processed, 3);
        QCOMPARE(filesUnder(out()), files);
        // An empty folder is recreated when paths are kept and left out when names are flattened.
        QCOMPARE(QFileInfo(out() + QStringLiteral("/empty")).isDir(), preservePaths);
        // files[1] is the entry stored as "docs\b.txt" in both rows. Its backslash must act as a
        // separator, giving docs/b.txt or plain b.txt.
        QCOMPARE(readFile(out() + QLatin1Char('/') + files[1]), QByteArray("beta"));
    }

    // A selection may give the full stored name or just the last component, and its order does not
    // matter. A selection that matches nothing is a success with no files, not an error.
    void extractSelection_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("stored name") << QStringList { QStringLiteral("docs/a.txt") }
                                     << QStringList { QStringLiteral("docs/a.txt") };
        QTest::newRow("bare name, backslash path") << QStringList { QStringLiteral("b.txt") }
                                                   << QStringList { QStringLiteral("docs/b.txt") };
        QTest::newRow("several") << QStringList {
            QStringLiteral("top.txt"), QStringLiteral("a.txt")
        } << QStringList { QStringLiteral("docs/a.txt"), QStringLiteral("top.txt") };
        QTest::newRow("no match") << QStringList { QStringLiteral("other.txt") } << QStringList {};
    }

    void extractSelection()
    {
        QFETCH(QStringList, selection);
        QFETCH(QStringList, files);
        QVERIFY(writeRawArchive(archive(), kLayout));
        ZipComponent zip = unzipper();
        // When extracting, FilesToProcess is a filter on entries, whereas for Zip it lists source
        // paths on disk. Left empty, it selects everything.
        zip.FilesToProcess = selection;
        const ZipComponent::Result result = zip.Unzip();
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.processed, files.size());
        QCOMPARE(filesUnder(out()), files);
    }

    void skipIfExisting_data()
    {
        QTest::addColumn<bool>("skipIfExisting");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("skip") << true << QByteArray("old");
        QTest::newRow("replace") << false << QByteArray("new");
    }

    void skipIfExisting()
    {
        QFETCH(bool, skipIfExisting);
        QFETCH(QByteArray, expected);
        QVERIFY(writeRawArchive(archive(), { { "card.vlm", "new" } }));
        QVERIFY(writeFile(out() + QStringLiteral("/card.vlm"), "old"));
        ZipComponent zip = unzipper();
        zip.SkipIfExisting = skipIfExisting;
        const ZipComponent::Result result = zip.Unzip();
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readFile(out() + QStringLiteral("/card.vlm")), expected);
        // Neither choice may leave a second copy or a temporary file beside the card.
        QCOMPARE(filesUnder(out()), QStringList { QStringLiteral("card.vlm") });
    }

    // Checks that the callback sees each entry's proposed destination, can redirect or skip it,
    // and has its say before SkipIfExisting is applied. Otherwise Card.vlm would be dropped as
    // already existing instead of being written under its new name.
    void callbackChoosesDestinationOrSkips()
    {
        QVERIFY(writeRawArchive(archive(),
            { { "Card.vlm", "new card" }, { "skip.txt", "x" }, { "docs/x.txt", "moved" } }));
        QVERIFY(writeFile(out() + QStringLiteral("/Card.vlm"), "old card"));
        const QString elsewhere = path(QStringLiteral("elsewhere/x.txt"));

        ZipComponent zip = unzipper();
        zip.SkipIfExisting = true; // a renamed destination no longer clashes
        QStringList seen;
        zip.OnUnzipPreprocessingFile = [&](const QString& stored, QString& destination,
                                           bool& skip) {
            seen.append(stored + QLatin1Char('>') + QDir(out()).relativeFilePath(destination));
            if (stored == QStringLiteral("skip.txt"))
                skip = true;
            else if (stored == QStringLiteral("docs/x.txt"))
                destination = elsewhere;
            else if (QFile::exists(destination))
                destination = out() + QStringLiteral("/Card(1).vlm");
        };
        const ZipComponent::Result result = zip.Unzip();
        QVERIFY2(result.ok, qPrintable(result.error));
        // Two of the three entries are written, since one skipped by the callback is not counted.
        QCOMPARE(result.processed, 2);
        QCOMPARE(seen,
            QStringList({ QStringLiteral("Card.vlm>Card.vlm"), QStringLiteral("skip.txt>skip.txt"),
                QStringLiteral("docs/x.txt>docs/x.txt") }));
        // x.txt is missing here because the callback sent it outside the extraction folder. Its
        // parent folder did not exist, so the component had to create it.
        QCOMPARE(filesUnder(out()),
            QStringList({ QStringLiteral("Card(1).vlm"), QStringLiteral("Card.vlm") }));
        QCOMPARE(readFile(out() + QStringLiteral("/Card.vlm")), QByteArray("old card"));
        QCOMPARE(readFile(out() + QStringLiteral("/Card(1).vlm")), QByteArray("new card"));
        QCOMPARE(readFile(elsewhere), QByteArray("moved"));
    }

    void commentDeliveredBeforeEntries_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::newRow("archive with entries") << true;
        QTest::newRow("new archive, no entries") << false;
    }

    void commentDeliveredBeforeEntries()
    {
        QFETCH(bool, withEntries);
        if (withEntries)
            QVERIFY(writeRawArchive(archive(), { { "a.txt", "a" }, { "b.txt", "b" } }));
        const QString comment = QStringLiteral("Gr\u00fc\u00dfe, pack 7");
        ZipComponent zip = unzipper();
        // In the row without entries there is no archive yet, so this call has to create one that
        // holds nothing but the comment.
        const ZipComponent::Result set = zip.SetArchiveComment(comment);
        QVERIFY2(set.ok, qPrintable(set.error));

        QStringList events;
        zip.OnZipComment
            = [&events](const QString& text) { events.append(QStringLiteral("comment:") + text); };
        zip.OnUnzipPreprocessingFile = [&events](const QString& stored, QString&, bool&) {
            events.append(QStringLiteral("entry:") + stored);
        };
        const ZipComponent::Result result = zip.Unzip();
        QVERIFY2(result.ok, qPrintable(result.error));
        QStringList expected { QStringLiteral("comment:") + comment };
        if (withEntries)
            expected << QStringLiteral("entry:a.txt") << QStringLiteral("entry:b.txt");
        // A single ordered list records both callbacks, so the comparison proves that the comment
        // arrives once and before the first entry.
        QCOMPARE(events, expected);
        // A failed listing returns one marker string, so its size of 1 differs from both expected
        // values.
        QCOMPARE(listNames(archive()).size(), withEntries ? 2 : 0);
    }

    void password_data()
    {
        QTest::addColumn<ZipComponent::Encryption>("method");
        QTest::addColumn<QString>("readPassword");
        QTest::addColumn<bool>("expectOk");
        const auto aes = ZipComponent::Encryption::Aes256;
        const auto trad = ZipComponent::Encryption::TraditionalPkware;
        QTest::newRow("AES, right") << aes << QStringLiteral("s3cret") << true;
        QTest::newRow("AES, wrong") << aes << QStringLiteral("guess") << false;
        QTest::newRow("AES, none") << aes << QString() << false;
        QTest::newRow("traditional, right") << trad << QStringLiteral("s3cret") << true;
        // The traditional scheme checks a password against a single byte, so roughly one wrong
        // guess in 256 passes that check and fails only later, on the data. The error must mention
        // the password in either case.
        QTest::newRow("traditional, wrong") << trad << QStringLiteral("guess") << false;
    }

    void password()
    {
        QFETCH(ZipComponent::Encryption, method);
        QFETCH(QString, readPassword);
        QFETCH(bool, expectOk);
        const QByteArray secret = QByteArray("private greeting ").repeated(50);
        QVERIFY(writeFile(path(QStringLiteral("src/note.txt")), secret));
        ZipComponent zip = unzipper();
        zip.EncryptionPassword = QStringLiteral("s3cret");
        zip.EncryptionMethod = method;
        zip.FilesToProcess = { path(QStringLiteral("src/note.txt")) };
        zip.PreservePaths = false;
        const ZipComponent::Result added = zip.Zip();
        QVERIFY2(added.ok, qPrintable(added.error));
        zip_stat_t stat;
        // The entry's metadata is not encrypted, so the method can be read without giving a
        // password.
        QVERIFY(statEntry(archive(), QStringLiteral("note.txt"), stat));
        QCOMPARE(stat.encryption_method,
            method == ZipComponent::Encryption::Aes256 ? zip_uint16_t(ZIP_EM_AES_256)
                                                       : zip_uint16_t(ZIP_EM_TRAD_PKWARE));

        zip.EncryptionPassword = readPassword;
        // The list still holds the source path used by Zip. It has to be emptied, or Unzip would
        // take it as a selection of entries.
        zip.FilesToProcess.clear();
        const ZipComponent::Result extracted = zip.Unzip();
        QByteArray data;
        const ZipComponent::Result read = zip.ReadEntry(QStringLiteral("note.txt"), data);
        QCOMPARE(extracted.ok, expectOk);
        QCOMPARE(read.ok, expectOk);
        if (expectOk) {
            QCOMPARE(readFile(out() + QStringLiteral("/note.txt")), secret);
            QCOMPARE(data, secret);
        } else {
            QVERIFY2(
                extracted.error.contains(QStringLiteral("password")), qPrintable(extracted.error));
            QVERIFY2(read.error.contains(QStringLiteral("password")), qPrintable(read.error));
            // A failed decryption must leave nothing in the output folder, not even a partial or
            // temporary file.
            QCOMPARE(filesUnder(out()), QStringList());
            QVERIFY(data.isEmpty());
        }
    }

    void existingFileSurvivesFailedEntry_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("wrong password") << Failure::WrongPassword;
        QTest::newRow("corrupted data") << Failure::CorruptedData;
        QTest::newRow("corrupted compressed data") << Failure::CorruptedCompressedData;
        QTest::newRow("inflates past declared size") << Failure::InflatesPastDeclaredSize;
    }

    // Each case prepares an archive whose keep.txt cannot be extracted. A good file of that name
    // is then put in the way, and Unzip must fail without altering it, which means the old file
    // may be given up only once the new content has proved complete.
    void existingFileSurvivesFailedEntry()
    {
        QFETCH(Failure, failure);
        const QByteArray payload = QByteArray("payload ").repeated(2000);
        ZipComponent zip = unzipper();
        switch (failure) {
        case Failure::WrongPassword:
            QVERIFY(writeFile(path(QStringLiteral("src/keep.txt")), payload));
            zip.FilesToProcess = { path(QStringLiteral("src/keep.txt")) };
            zip.PreservePaths = false;
            zip.EncryptionPassword = QStringLiteral("right");
            QVERIFY(zip.Zip().ok);
            // As in the password test, the source path must not remain as an extraction filter.
            zip.FilesToProcess.clear();
            zip.EncryptionPassword = QStringLiteral("wrong");
            break;
        case Failure::CorruptedData:
            QVERIFY(writeRawArchive(archive(), { { "keep.txt", payload } }));
            // The last 100 bytes of the repeating payload also occur near its start, from offset
            // 4. The byte changed is therefore the 'o' of the first "payload ", which becomes ':'
            // (0x6F ^ 0x55 = 0x3A).
            QVERIFY(corruptData(archive(), payload.right(100)));
            break;
        case Failure::CorruptedCompressedData: {
            QByteArray noise;
            for (int i = 0; i < 4000; ++i)
                noise.append(char((i * 7919) % 251));
            QVERIFY(writeRawArchive(archive(), { { "keep.txt", noise } }, ZIP_CM_DEFLATE));
            QByteArray bytes = readFile(archive());
            for (int i = 100; i < 400; i += 3)
                bytes[i] = char(bytes[i] ^ 0xA5);
            QVERIFY(writeFile(archive(), bytes));
            break;
        }
        case Failure::InflatesPastDeclaredSize:
            QVERIFY(writeRawArchive(archive(), { { "keep.txt", payload } }, ZIP_CM_DEFLATE));
            // The headers now promise 10 bytes while the data still inflates to 16000.
            QVERIFY(understateSize(archive(), 10));
            break;
        }
        // Written after the archive is ready and just before extraction, so anything else found in
        // out() later must come from Unzip.
        QVERIFY(writeFile(out() + QStringLiteral("/keep.txt"), "good"));

        const ZipComponent::Result result = zip.Unzip();
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // The reason is whole: libzip's words never end in a colon with nothing after it.
        QVERIFY2(!result.error.trimmed().endsWith(QLatin1Char(':')), qPrintable(result.error));
        QCOMPARE(result.processed, 0);
        QCOMPARE(readFile(out() + QStringLiteral("/keep.txt")), QByteArray("good"));
        QCOMPARE(filesUnder(out()), QStringList { QStringLiteral("keep.txt") });
    }

    void readEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QByteArray>("expected"); // empty: must fail
        QTest::newRow("stored name")
            << QStringLiteral("docs/a.txt") << qint64(100) << QByteArray("alpha");
        QTest::newRow("bare name") << QStringLiteral("b.txt") << qint64(100) << QByteArray("beta");
        // The limit is inclusive: "alpha" has five bytes, so a limit of 5 succeeds and a limit of
        // 4 fails.
        QTest::newRow("exactly the limit")
            << QStringLiteral("a.txt") << qint64(5) << QByteArray("alpha");
        QTest::newRow("over the limit") << QStringLiteral("a.txt") << qint64(4) << QByteArray();
        QTest::newRow("missing entry") << QStringLiteral("none.txt") << qint64(100) << QByteArray();
        QTest::newRow("directory") << QStringLiteral("docs/") << qint64(100) << QByteArray();
    }

    void readEntry()
    {
        QFETCH(QString, name);
        QFETCH(qint64, maxBytes);
        QFETCH(QByteArray, expected);
        QVERIFY(writeRawArchive(archive(), kLayout));
        ZipComponent zip = unzipper();
        // Starts with old content so that the failing rows prove that ReadEntry empties the buffer
        // rather than leaving it as it was.
        QByteArray data = "stale";
        const ZipComponent::Result result = zip.ReadEntry(name, data, maxBytes);
        QCOMPARE(result.ok, !expected.isEmpty());
        QCOMPARE(data, expected);
        // An error text must be present exactly when the call failed.
        QCOMPARE(result.error.isEmpty(), result.ok);
    }

    void readEntryAnywhereInALargeArchive()
    {
        // Entries before, between and after pieces larger than any read the reader keeps.
        QByteArray photo(400 * 1024, Qt::Uninitialized);
        QByteArray middle(70 * 1024, Qt::Uninitialized);
        for (QByteArray* bytes : { &photo, &middle })
            for (qsizetype i = 0; i < bytes->size(); ++i)
                (*bytes)[i] = char((i * 7919 + i / 251) % 256);
        const QList<RawEntry> entries { { "first.ini", QByteArray("[Main]\r\nArtist=Ann\r\n") },
            { "photo.jpg", photo }, { "middle.bin", middle },
            { "last.ini", QByteArray(3000, 'k') } };
        for (const zip_int32_t method : { ZIP_CM_STORE, ZIP_CM_DEFLATE }) {
            QVERIFY(writeRawArchive(archive(), entries, method));
            // One component serves all four reads of an archive, so anything it keeps between
            // calls must not spoil a later entry. A new one is made for each method because the
            // file is rewritten.
            ZipComponent zip = unzipper();
            for (const RawEntry& entry : entries) {
                QByteArray data;
                QVERIFY(zip.ReadEntry(QString::fromUtf8(entry.name), data).ok);
                QCOMPARE(data, entry.data);
            }
        }
    }

    // The entry really holds 100000 bytes but declares 10. ReadEntry must report an error rather
    // than hand back the first 10 bytes or the whole content.
    void readEntryStopsAtDeclaredSize()
    {
        QVERIFY(
            writeRawArchive(archive(), { { "big.txt", QByteArray(100000, 'a') } }, ZIP_CM_DEFLATE));
        QVERIFY(understateSize(archive(), 10));
        ZipComponent zip = unzipper();
        QByteArray data;
        const ZipComponent::Result result = zip.ReadEntry(QStringLiteral("big.txt"), data);
        QVERIFY(!result.ok);
        QVERIFY(data.isEmpty());
    }

    void badArchive_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QByteArray valid;
        {
            // Qt Test runs a data function before init is called for its rows, so m_dir may be
            // null or belong to an earlier test. The sample archive is therefore built in a
            // directory of its own.
            QTemporaryDir scratch;
            const QString file = scratch.filePath(QStringLiteral("v.zip"));
            QVERIFY(writeRawArchive(file, kLayout));
            valid = readFile(file);
        }
        QTest::newRow("not a zip") << QByteArray("Dear Aunt Mabel, happy birthday!\n").repeated(20);
        // The end record, through which an archive is opened, sits at the very end of the file, so
        // keeping the first half loses it.
        QTest::newRow("truncated") << valid.left(valid.size() / 2);
        QTest::newRow("missing") << QByteArray();
    }

    void badArchive()
    {
        QFETCH(QByteArray, content);
        // Only a null array means that no file is written, hence isNull rather than isEmpty.
        if (!content.isNull())
            QVERIFY(writeFile(archive(), content));
        const QString fileName = QFileInfo(archive()).fileName();
        ZipComponent zip = unzipper();
        QByteArray data;
        // Listing, extracting and reading each have to open the archive themselves, so all three
        // must fail and name the file in their error.
        const QList<ZipComponent::Result> results = { zip.ListZipContents(), zip.Unzip(),
            zip.ReadEntry(QStringLiteral("top.txt"), data) };
        for (const ZipComponent::Result& result : results) {
            QVERIFY(!result.ok);
            QVERIFY2(result.error.contains(fileName), qPrintable(result.error));
        }
        QCOMPARE(filesUnder(out()), QStringList());
    }

    void failedZipLeavesArchiveUnchanged_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: a valid archive
        QTest::newRow("garbage archive") << QByteArray("not an archive at all\n").repeated(10);
        QTest::newRow("a folder among the files") << QByteArray();
    }

    // Adding files is all or nothing. new.txt alone could be added, but the folder listed after it
    // makes the whole call fail, and the archive must then be byte for byte what it was. A missing
    // path is treated differently: zipRoundTrip expects it to be passed over.
    void failedZipLeavesArchiveUnchanged()
    {
        QFETCH(QByteArray, content);
        if (content.isNull())
            QVERIFY(writeRawArchive(archive(), { { "a.txt", "a" } }));
        else
            QVERIFY(writeFile(archive(), content));
        QVERIFY(writeFile(path(QStringLiteral("src/new.txt")), "new"));
        const QByteArray before = readFile(archive());

        ZipComponent zip;
        zip.ZipFilename = archive();
        zip.PreservePaths = false;
        zip.FilesToProcess = { path(QStringLiteral("src/new.txt")), path(QStringLiteral("src")) };
        const ZipComponent::Result result = zip.Zip();
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readFile(archive()), before);
        // No temporary file may remain beside the archive after the failure.
        QCOMPARE(filesUnder(path(QStringLiteral("archives"))),
            QStringList { QStringLiteral("test.zip") });
    }

    // The content of a link entry is the path it points to. ListEntries succeeds and only marks
    // such an entry as refused, while Unzip reports a failure naming it and still extracts the
    // ordinary file that follows.
    void symbolicLinkIsRefused()
    {
        RawEntry link { "link.txt", "/etc/passwd" };
        link.link = true;
        QVERIFY(writeRawArchive(archive(), { link, { "docs/", "" }, { "ok.txt", "fine" } }));
        ZipComponent zip = unzipper();
        QList<ZipComponent::EntryInfo> entries;
        QVERIFY(zip.ListEntries(entries).ok);
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries[0].refused);
        QVERIFY(entries[1].folder && !entries[1].refused);
        QCOMPARE(entries[2].declaredSize, qint64(4));
        QVERIFY(!entries[2].refused);

        const ZipComponent::Result result = zip.Unzip();
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("link.txt")), qPrintable(result.error));
        QCOMPARE(filesUnder(out()), QStringList { QStringLiteral("ok.txt") });
    }

    // The expected strings show that bytes which are not UTF-8 are to be read as Windows-1252:
    // 0x93 and 0x94 become curly quotes and 0x80 the euro sign. The literals are split after \xDF
    // because the following 'e' is a hex digit and would be taken into the escape.
    void eightBitNamesAndComment()
    {
        QVERIFY(writeRawArchive(archive(),
            { { "Gr\xFC\xDF"
                "e \x93Pack\x94.txt",
                "x" } }));
        // libzip writes only UTF-8 comments: the 8-bit one goes into the end record by hand.
        const QByteArray comment("Gr\xFC\xDF"
                                 "e Pack \x80");
        QByteArray bytes = readFile(archive());
        const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
        // An end record without a comment is exactly 22 bytes long. This confirms that nothing
        // follows it, so the new comment can simply be appended.
        QVERIFY(end >= 0 && bytes.size() == end + 22);
        // The comment length is a two-byte little-endian field at offset 20 of the end record. It
        // becomes 12 here and must match the bytes appended next.
        qToLittleEndian<quint16>(quint16(comment.size()), bytes.data() + end + 20);
        QVERIFY(writeFile(archive(), bytes + comment));

        QCOMPARE(listNames(archive()),
            QStringList { QStringLiteral("Gr\u00FC\u00DF"
                                         "e \u201CPack\u201D.txt") });
        ZipComponent unzip = unzipper();
        QString delivered;
        unzip.OnZipComment = [&delivered](const QString& text) { delivered = text; };
        QVERIFY(unzip.Unzip().ok);
        QCOMPARE(delivered,
            QStringLiteral("Gr\u00FC\u00DF"
                           "e Pack \u20AC"));
    }

    void pathTraversal_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent, slash") << QByteArray("../evil.txt");
        QTest::newRow("parent, backslash") << QByteArray("..\\evil.txt");
        QTest::newRow("absolute") << QByteArray("/abs.txt");
        QTest::newRow("absolute, backslash") << QByteArray("\\abs.txt");
        QTest::newRow("drive letter") << QByteArray("C:\\x.txt");
        QTest::newRow("climbs out of a folder") << QByteArray("a/../../x.txt");
        QTest::newRow("deep climb, mixed") << QByteArray("a\\..\\../../x.txt");
    }

    // Every name must be refused with an error that quotes it as stored, while ok.txt beside it is
    // still extracted. This holds without paths too, even though the last component alone would
    // stay inside the folder.
    void pathTraversal()
    {
        QFETCH(QByteArray, name);
        // Checked beforehand so that a file already at the root cannot be mistaken for one written
        // by this test.
        QVERIFY(!QFile::exists(QStringLiteral("/abs.txt")));
        QVERIFY(writeRawArchive(archive(), { { name, "evil" }, { "ok.txt", "fine" } }));
        const QString work = path(QStringLiteral("work"));
        for (const bool preservePaths : { true, false }) {
            ZipComponent zip = unzipper(preservePaths);
            // The output lies two levels below work, so the climbing names would land where
            // filesUnder can see them: "../evil.txt" in work/deep, and "a\..\../../x.txt", which
            // climbs two levels in all, in work itself.
            zip.UnzipToFolder = work + QStringLiteral("/deep/out");
            const ZipComponent::Result result = zip.Unzip();
            QVERIFY(!result.ok);
            QVERIFY2(result.error.contains(QString::fromUtf8(name)), qPrintable(result.error));
            QCOMPARE(result.processed, 1);
            QCOMPARE(filesUnder(work), QStringList { QStringLiteral("deep/out/ok.txt") });
            QVERIFY(!QFile::exists(QStringLiteral("/abs.txt")));
            // Clears the first pass's files, so the second pass cannot succeed on what was left
            // behind.
            QVERIFY(QDir(work).removeRecursively());
        }
    }
};

// Supplies a main function that needs no display. The include after it brings in the moc output,
// required because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_GUILESS_MAIN(TestZipComponent)
#include "tst_zipcomponent.moc"
