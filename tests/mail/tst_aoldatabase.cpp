/*
 * Feeds AolDatabase with small record files (main.idx) and index files (main.ind) put together
 * byte by byte, and checks which record it answers from. The reader tries a remembered position
 * first, then the index, then a scan of the record file, and gives "0" when none of them leads to
 * a usable record. Many tests rely on a file whose index and scan lead to different versions, so
 * the text returned shows the route taken. The last test exercises the position cache by itself.
 */
#include "common/AolDatabaseFixture.h"
#include "mail/AolDatabase.h"
#include "mail/AolDatabaseFormat.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace AolDbFixture;

namespace {
const QByteArray VersionA = QByteArrayLiteral("A.0");
const QByteArray VersionB = QByteArrayLiteral("B.0");
constexpr quint32 Version = AolDb::VersionTextId;
} // namespace

// A record file with two version records: a scan finds "A.0" first, the index points at
// "B.0", so every answer tells which way the reader went.
struct TwoVersions {
    QByteArray idx;
    quint32 positionOfB;
    quint32 positionOfA;

    TwoVersions()
    {
        Database database;
        // A record with another id comes first, so both routes have to pass over or around
        // something that is not a version.
        database.add(0x14000001, QByteArray(40, 'n'));
        positionOfA = database.add(Version, VersionA + '\0');
        positionOfB = database.add(Version, VersionB + '\0');
        idx = database.idx();
    }
};

class AolDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBuildNumberAndVersionText_data();
    void readsBuildNumberAndVersionText();
    void indexBeforeScanAndRememberedPositionBeforeIndex();
    void flaggedRecordsArePassedOver();
    void indexWalkResynchronises_data();
    void indexWalkResynchronises();
    void badInputReadsAsUnavailable_data();
    void badInputReadsAsUnavailable();
    void brokenIndexEndsAndScanAnswers_data();
    void brokenIndexEndsAndScanAnswers();
    void cacheKeepsTenNewestPaths();

private:
    // Writes the files into a new folder; a null index writes no "main.ind".
    QString writeDatabase(const QByteArray& idx, const QByteArray& ind = QByteArray());
    QTemporaryDir m_dir;
    int m_folders = 0;
};

// Each call gets a folder of its own, so no index is left over from an earlier row and no path
// repeats. The reader is given only the path of main.idx; the index counts because it lies beside
// it. Null and empty differ here: an empty, non-null index would still be written.
QString AolDatabaseTest::writeDatabase(const QByteArray& idx, const QByteArray& ind)
{
    const QString folder = m_dir.filePath(QStringLiteral("db%1/idb").arg(++m_folders));
    WriteFile(folder + QStringLiteral("/main.idx"), idx);
    if (!ind.isNull())
        WriteFile(folder + QStringLiteral("/main.ind"), ind);
    return folder + QStringLiteral("/main.idx");
}

void AolDatabaseTest::readsBuildNumberAndVersionText_data()
{
    QTest::addColumn<QByteArray>("idx");
    QTest::addColumn<bool>("withIndex");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("version");
    const Database database = ClientDatabase(140, 5, "6.0");
    QTest::newRow("by index") << database.idx() << true << QStringLiteral("140.5")
                              << QStringLiteral("6.0");
    QTest::newRow("by scan") << database.idx() << false << QStringLiteral("140.5")
                             << QStringLiteral("6.0");
    // The signature is compared without regard to case, while one with another number makes both
    // answers "0", even with an index present.
    QByteArray lower = database.idx();
    lower.replace(0, 8, "aoldb-25");
    QTest::newRow("lower-case signature")
        << lower << false << QStringLiteral("140.5") << QStringLiteral("6.0");
    QByteArray other = database.idx();
    other.replace(0, 8, "AOLDB-26");
    QTest::newRow("other signature") << other << true << QStringLiteral("0") << QStringLiteral("0");

    // Version text without its zero byte ends with the record, not in the next one.
    Database unterminated;
    unterminated.add(Version, "7.0");
    unterminated.add(0x14000001, "-next record");
    unterminated.add(
        AolDb::BuildNumberId, QByteArray("\x01\xa2", 2)); // too short for a build number
    QTest::newRow("unterminated text, short build")
        << unterminated.idx() << false << QStringLiteral("0") << QStringLiteral("7.0");
    Database zeroInside;
    // The length is given because the text holds a zero byte: 3 + 1 + 4 = 8. Without it the array
    // would end at 5.0 and the row would test nothing past the zero.
    zeroInside.add(Version, QByteArray("5.0\0junk", 8));
    // The second byte, 0xff, must read as 255 and not as -1; the last byte, 7, has no part in the
    // answer.
    zeroInside.add(AolDb::BuildNumberId, QByteArray("\x00\xff\x00\x07", 4));
    QTest::newRow("text up to zero, bytes unsigned")
        << zeroInside.idx() << true << QStringLiteral("255.0") << QStringLiteral("5.0");
}

void AolDatabaseTest::readsBuildNumberAndVersionText()
{
    QFETCH(QByteArray, idx);
    QFETCH(bool, withIndex);
    QFETCH(QString, build);
    QFETCH(QString, version);
    Database indexed = ClientDatabase(140, 5, "6.0");
    // The index is that of the client database in each row that has one, even where the record
    // file is another. The expected answers must hold all the same.
    const QString path = writeDatabase(idx, withIndex ? indexed.ind() : QByteArray());
    AolDatabase database;
    QCOMPARE(database.ReadAolBuildNumber(path), build);
    QCOMPARE(database.ReadAolVersionText(path), version);
}

void AolDatabaseTest::indexBeforeScanAndRememberedPositionBeforeIndex()
{
    const TwoVersions file;
    const QString path = writeDatabase(
        file.idx, IndexFileHeader() + IndexBlock({ Version }, { file.positionOfB }));
    AolDatabase database;
    // This read must come before the index is removed, since it stores the position of B. The
    // lookup with an upper-case path shows that the cache ignores case.
    QCOMPARE(database.ReadAolVersionText(path), QString::fromLatin1(VersionB));
    QCOMPARE(database.cache().position(path.toUpper(), AolRecordKind::VersionText).value_or(0),
        file.positionOfB);

    // Without the index the remembered position still leads to B; a fresh reader scans to A.
    QVERIFY(QFile::remove(QFileInfo(path).dir().filePath(QStringLiteral("main.ind"))));
    QCOMPARE(database.ReadAolVersionText(path), QString::fromLatin1(VersionB));
    QCOMPARE(AolDatabase().ReadAolVersionText(path), QString::fromLatin1(VersionA));
    QVERIFY(!database.cache().position(path, AolRecordKind::BuildNumber));
}

void AolDatabaseTest::flaggedRecordsArePassedOver()
{
    Database records;
    // The flag 0x0200 bars a record, while 0x00FF, with all the low bits set, does not. The index
    // leads to the barred one, so the answer has to come from the scan, and the position
    // remembered must be that of Y.0.
    const quint32 flagged = records.add(Version, "X.0", 0x0200);
    records.add(0x14000001, "other");
    const quint32 readable = records.add(Version, "Y.0", 0x00FF);
    // The index points at the flagged record; the scan passes it over.
    const QString path
        = writeDatabase(records.idx(), IndexFileHeader() + IndexBlock({ Version }, { flagged }));
    AolDatabase database;
    QCOMPARE(database.ReadAolVersionText(path), QStringLiteral("Y.0"));
    QCOMPARE(database.cache().position(path, AolRecordKind::VersionText).value_or(0), readable);
}

void AolDatabaseTest::indexWalkResynchronises_data()
{
    QTest::addColumn<QByteArray>("blocks"); // after the index header; %B stands for B's position
    const TwoVersions file;
    const quint32 b = file.positionOfB;
    // A block holds a count, its ids and then their positions in the same order: Version is the
    // second id, so its position is the second one, b. The other pair only takes up the first
    // place.
    const QByteArray found = IndexBlock({ 0x14000001, Version }, { 25, b });
    QTest::newRow("second block") << IndexBlock({ 0x14000001, 0x14000002 }, { 25, 30 }) + found;
    // Zero words and 0xFFFFFFFF between the ids and the positions are skipped; taking the first
    // word after the ids as the position would give 0.
    QTest::newRow("zero words before the positions")
        << U16(1) + U32(Version) + U32(0) + U32(0) + U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + U32(b);
    // A count above 100 is not believed, and the walk looks for the next 0xFFFF instead. A second
    // 0xFFFF right after it must not be taken for a count either.
    QTest::newRow("count 150 resynchronises at the next 0xFFFF")
        << U16(150) + U32(0x12345678) + U16(0xFFFF) + U16(0xFFFF) + found;
    QTest::newRow("count over 100 after 0xFFFF searches on")
        << U16(0) + U16(0xFFFF) + U16(500) + U32(7) + U16(0xFFFF) + found;
    QTest::newRow("count 0") << U16(0) + U32(1) + U16(0xFFFF) + found;
    // The block's id list holds 0xFFFFFFFF: the search starts again at its id list.
    QTest::newRow("id 0xFFFFFFFF ends the block")
        << U16(3) + U32(0x14000001) + U32(0xFFFFFFFF) + found;
}

void AolDatabaseTest::indexWalkResynchronises()
{
    QFETCH(QByteArray, blocks);
    // The same records are built here as for the rows, so the position of B written into the
    // blocks fits this file. A walk that gave up would show as A, from the scan.
    const TwoVersions file;
    const QString path = writeDatabase(file.idx, IndexFileHeader() + blocks);
    QCOMPARE(AolDatabase().ReadAolVersionText(path), QString::fromLatin1(VersionB));
}

void AolDatabaseTest::badInputReadsAsUnavailable_data()
{
    QTest::addColumn<QByteArray>("idx");
    QTest::addColumn<QByteArray>("ind");
    const QByteArray header = RecordFileHeader();
    QByteArray huge = header + Record(Version, "1.0");
    // The first record starts at 25 and its length field lies 8 bytes in. The file is then filled
    // up to 1024 bytes, so there is data after the record, but far less than the length claims.
    huge.replace(25 + 8, 4, U32(0xFFFFFFFF)); // a 4 GB length field in a tiny file
    huge += QByteArray(1024 - huge.size(), 'z');
    const QByteArray pointAtHuge = IndexFileHeader() + IndexBlock({ Version }, { 25 });
    QTest::newRow("4 GB length") << huge << pointAtHuge;
    QByteArray cut = header + Record(Version, "1234567890");
    cut.chop(3);
    QTest::newRow("record cut short") << cut << pointAtHuge;
    QTest::newRow("empty file") << QByteArray("") << QByteArray();
    QTest::newRow("header only") << header << QByteArray();
    QTest::newRow("other tag") << header + Record(Version, "1.0", 0, 25, 0x44324432) << pointAtHuge;
    // The position is so near the top of 32 bits that adding just 16 to it wraps round to 0, so a
    // bounds check made in 32 bits could pass. The only record has another id, which leaves the
    // scan nothing to find.
    QTest::newRow("position past the end") << header
            + Record(0x1, "1.0") << IndexFileHeader() + IndexBlock({ Version }, { 0xFFFFFFF0 });
    QTest::newRow("header cut") << header + Record(Version, "1.0").left(20) << QByteArray();
}

void AolDatabaseTest::badInputReadsAsUnavailable()
{
    QFETCH(QByteArray, idx);
    QFETCH(QByteArray, ind);
    const QString path = writeDatabase(idx, ind);
    AolDatabase database;
    QCOMPARE(database.ReadAolVersionText(path), QStringLiteral("0"));
    QCOMPARE(database.ReadAolBuildNumber(path), QStringLiteral("0"));
    // A failed read must leave no position behind, or later reads would start from it.
    QVERIFY(!database.cache().position(path, AolRecordKind::VersionText));
}

void AolDatabaseTest::brokenIndexEndsAndScanAnswers_data()
{
    QTest::addColumn<QByteArray>("ind");
    QByteArray allFFFF(1024, '\xff');
    QTest::newRow("all 0xFFFF words") << IndexFileHeader() + allFFFF;
    QByteArray counts;
    // The words run from 101 to 612: each is too large for a count and none is 0xFFFF, so there is
    // no place to start again and the walk must stop at the end of the data.
    for (int i = 0; i < 512; ++i)
        counts += U16(quint16(101 + i));
    QTest::newRow("every count over 100") << IndexFileHeader() + counts;
    QByteArray resyncs;
    // After each 0xFFFF comes a count that is refused, 0 or 1000 in turn, so the search starts
    // again 512 times without reaching a block.
    for (int i = 0; i < 256; ++i)
        resyncs += U16(0xFFFF) + U16(0) + U16(0xFFFF) + U16(1000);
    QTest::newRow("0xFFFF then bad counts") << IndexFileHeader() + resyncs;
    QTest::newRow("ids then only zero words")
        << IndexFileHeader() + U16(1) + U32(Version) + QByteArray(512, '\0');
    QTest::newRow("other signature")
        << QByteArray("AOLINDEY") + QByteArray(8, '\0') + IndexBlock({ Version }, { 60 });
    QByteArray wild = IndexFileHeader();
    // Each block claims one id and ends at it, so the walk must still move forward from block to
    // block.
    for (int i = 0; i < 64; ++i)
        wild += U16(0xFFFF) + U16(1) + U32(0xFFFFFFFF);
    QTest::newRow("every block ends early") << wild;
}

void AolDatabaseTest::brokenIndexEndsAndScanAnswers()
{
    QFETCH(QByteArray, ind);
    const TwoVersions file;
    const QString path = writeDatabase(file.idx, ind);
    QElapsedTimer timer;
    timer.start();
    // Answer A proves that the index gave nothing and the scan took over. The time limit catches a
    // walk that ends but goes over the same bytes again and again.
    QCOMPARE(AolDatabase().ReadAolVersionText(path), QString::fromLatin1(VersionA));
    QVERIFY(timer.elapsed() < 1000);
}

void AolDatabaseTest::cacheKeepsTenNewestPaths()
{
    RecordPositionCache cache;
    const auto path = [](int i) { return QStringLiteral("/aol/%1/idb/main.idx").arg(i); };
    for (int i = 1; i <= RecordPositionCache::Capacity; ++i)
        cache.remember(path(i), AolRecordKind::BuildNumber, quint32(i));
    // Adding a second kind to a known path must not use up a place: the cache is full, so a new
    // entry would push out path 1, which the next line still finds.
    cache.remember(path(3).toUpper(), AolRecordKind::VersionText, 33); // same entry, other kind
    QCOMPARE(cache.position(path(1), AolRecordKind::BuildNumber).value_or(0), 1u);

    // The eleventh path pushes out the oldest. Path 1 was read just before and goes all the same,
    // so a lookup does not renew an entry; path 2 goes the same way when path 12 arrives. The
    // numbers 11 and 12 assume a Capacity of 10.
    cache.remember(path(11), AolRecordKind::BuildNumber, 11);
    QVERIFY(!cache.position(path(1), AolRecordKind::BuildNumber));
    QCOMPARE(cache.position(path(2), AolRecordKind::BuildNumber).value_or(0), 2u);
    QCOMPARE(cache.position(path(3), AolRecordKind::BuildNumber).value_or(0), 3u);
    QCOMPARE(cache.position(path(3), AolRecordKind::VersionText).value_or(0), 33u);
    QCOMPARE(cache.position(path(11), AolRecordKind::BuildNumber).value_or(0), 11u);
    QVERIFY(!cache.position(path(11), AolRecordKind::VersionText));
    cache.remember(path(12), AolRecordKind::BuildNumber, 12);
    QVERIFY(!cache.position(path(2), AolRecordKind::BuildNumber));
}

QTEST_GUILESS_MAIN(AolDatabaseTest)
#include "tst_aoldatabase.moc"
