/*
 * Checks the store of sent cards on disk, without any window. Tests write entries with
 * SentCards::Record, sometimes damage or extend the index by hand, and then look at what Read,
 * Remove and the files themselves show. Lines of the index that are no entries have to survive,
 * and pictures may be deleted only inside the store's folder. init() gives the tests a new
 * temporary root, so they share nothing.
 */
#include "common/CardFixtures.h"
#include "mail/SentCardIndex.h"

#include <QTemporaryDir>
#include <QtTest>

// The record of sent cards: its index read back as written, whatever the fields hold, and
// names in the index that never reach outside its folder.
class SentCardIndexTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip_data();
    void roundTrip();
    void removeTakesOnlyItsOwnPictures();
    void unreadableIndexIsNeverOverwritten();

private:
    // Replacing the pointer deletes the previous test's directory with everything in it.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    QString m_picture;
};

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values follow the order in which the struct declares its fields. The picture name is left
// empty because Record chooses it.
SentCardEntry Entry(const QString& subject, const QDateTime& time)
{
    return { time, QStringLiteral("Balloons"), QStringLiteral("/cards/Birthday"),
        QStringLiteral("ann@example.com"), QString(), subject, QStringLiteral("Thunderbird"), {} };
}

} // namespace

void SentCardIndexTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Only the path is set; the folder is not created. Record has to create it on first use.
    m_folder = m_root->filePath(QStringLiteral("Sent Cards"));
    m_picture = m_root->filePath(QStringLiteral("Greeting.png"));
    WriteFile(m_picture, "picture bytes");
}

// Texts that would break a line-based JSON file if they were written without escaping, and an
// empty one.
void SentCardIndexTest::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and commas") << QStringLiteral("\"Hi\", it's Ann's, 'ok'");
    QTest::newRow("tabs and line breaks") << QStringLiteral("one\ttwo\nthree\r\nfour\rfive");
    QTest::newRow("backslashes and braces") << QStringLiteral("C:\\x\\\" {\"to\":\"eve\"}\\");
    QTest::newRow("other scripts") << QStringLiteral("С днём рождения! 生日快乐 🎂 مرحبا");
    QTest::newRow("empty") << QString();
}

void SentCardIndexTest::roundTrip()
{
    QFETCH(QString, text);
    const QDateTime time = QDateTime::currentDateTime();
    SentCardEntry entry = Entry(text, time);
    entry.cc = text;
    entry.card = text;
    // The earlier entry is recorded first, and since lines are added at the end, last() below is
    // the entry with the special text.
    QVERIFY(
        SentCards::Record(m_folder, Entry(QStringLiteral("first"), time.addSecs(-60)), m_picture));
    QVERIFY(SentCards::Record(m_folder, entry, m_picture));

    const auto index = SentCards::Read(m_folder);
    QVERIFY(index);
    QCOMPARE(index->entries.size(), 2);
    QCOMPARE(index->otherLines.size(), 0);
    const SentCardEntry& read = index->entries.last();
    QCOMPARE(read.subject, text);
    QCOMPARE(read.cc, text);
    QCOMPARE(read.card, text);
    QCOMPARE(read.to, entry.to);
    QCOMPARE(read.folder, entry.folder);
    QCOMPARE(read.program, entry.program);
    // Compares the full time, so the milliseconds have to survive being written as text.
    QCOMPARE(read.time, time);
    // One line per send, each with a picture of its own.
    QCOMPARE(Bytes(SentCards::IndexFile(m_folder)).count('\n'), 2);
    QVERIFY(read.picture != index->entries.first().picture);
    QCOMPARE(Bytes(SentCards::PicturePath(m_folder, read)), QByteArray("picture bytes"));
}

void SentCardIndexTest::removeTakesOnlyItsOwnPictures()
{
    const QDateTime time = QDateTime::currentDateTime();
    QVERIFY(SentCards::Record(m_folder, Entry(QStringLiteral("keep"), time), m_picture));
    QVERIFY(SentCards::Record(m_folder, Entry(QStringLiteral("drop"), time.addSecs(1)), m_picture));
    // Hand-edited lines: one naming a file outside the folder, one that is no entry at all.
    const QString outside = m_root->filePath(QStringLiteral("precious.txt"));
    WriteFile(outside, "keep me");
    QFile index(SentCards::IndexFile(m_folder));
    QVERIFY(index.open(QIODevice::Append));
    // Valid JSON, so it counts as an entry, but its picture name climbs out of the folder. The
    // other line cannot be parsed and goes to otherLines.
    const QByteArray stranger = "{\"time\":\"2020-01-01T10:00:00.000\",\"picture\":\"../"
                                "precious.txt\",\"subject\":\"x\"}\n";
    index.write(stranger + "not json, kept as it is\n");
    index.close();

    auto read = SentCards::Read(m_folder);
    QVERIFY(read);
    QCOMPARE(read->entries.size(), 3);
    // An empty path is the answer for a picture name that leads outside the folder, so callers
    // have nothing to open or delete.
    QCOMPARE(SentCards::PicturePath(m_folder, read->entries.last()), QString());
    // Copied, along with its picture path, because read is replaced after the removal.
    const SentCardEntry drop = read->entries.at(1);
    const QString dropPicture = SentCards::PicturePath(m_folder, drop);
    QVERIFY(QFile::exists(dropPicture));

    // Succeeds although one of the two entries has no picture to delete; its line is still taken
    // out of the index.
    QVERIFY(SentCards::Remove(m_folder, { drop, read->entries.last() }));

    read = SentCards::Read(m_folder);
    QVERIFY(read);
    QCOMPARE(read->entries.size(), 1);
    QCOMPARE(read->entries.first().subject, QStringLiteral("keep"));
    QVERIFY(QFile::exists(SentCards::PicturePath(m_folder, read->entries.first())));
    QVERIFY(!QFile::exists(dropPicture));
    QCOMPARE(Bytes(outside), QByteArray("keep me"));
    QCOMPARE(read->otherLines, QByteArrayList { "not json, kept as it is" });
}

void SentCardIndexTest::unreadableIndexIsNeverOverwritten()
{
    QVERIFY(QDir().mkpath(m_folder));
    const QString indexFile = SentCards::IndexFile(m_folder);
    QFile big(indexFile);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over the limit. resize() gives the file this length without any content having to
    // be written.
    QVERIFY(big.resize(SentCards::MaxIndexBytes + 1));
    big.close();

    QVERIFY(!SentCards::Read(m_folder));
    // Record refuses when the index cannot be read, since writing a new one would lose the entries
    // already there.
    QVERIFY(!SentCards::Record(
        m_folder, Entry(QStringLiteral("x"), QDateTime::currentDateTime()), m_picture));
    QCOMPARE(QFileInfo(indexFile).size(), SentCards::MaxIndexBytes + 1);
    // The picture must not be left behind either, as no index line would refer to it.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList { QStringLiteral("index.jsonl") });
}

// The store needs no windows, so the test runs with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(SentCardIndexTest)
#include "tst_sentcardindex.moc"
