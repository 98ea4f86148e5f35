/*
 * Puts a folder through one change at a time and checks whether a mark taken before it still
 * stands. Each test takes a mark with markNow, alters the folder through the small file helpers,
 * then hands the same mark to unchangedSince. Doubt must count as a change: lost events, an ended
 * watch or a mark that was not valid may not be answered with "unchanged". init gives each test
 * and data row a fresh folder under one temporary root that they share.
 */
#include "platform/FolderChanges.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The filter given to each FolderChanges here, which decides whose events matter. It goes by the
// end of the name alone, so a.vlm passes and a.ini does not.
bool EndsInVlm(QByteArrayView name)
{
    return name.endsWith("vlm");
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Append creates a missing file and lengthens an existing one, so the same call can add a card
    // or edit it. The file closes on return, so the bytes have left its buffer before the caller
    // asks about the folder.
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
}

bool Touch(const QString& path)
{
    // Null times set both timestamps to now, so the attributes change while the contents stay as
    // they were.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0) == 0;
}

} // namespace

class FolderChangesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void changesThatMatterAreSeen_data();
    void changesThatMatterAreSeen();
    void folderReplacedUnderItsNameIsAChange();
    void lostEventsCountAsChanges();
    void manyFoldersEndTheWatchUsedLongestAgo();
    void folderThatCannotBeFollowedIsNeverUnchanged();

private:
    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    QTemporaryDir m_root;
    QString m_folder;
    // Counted up by init before each test and data row, giving cards1, cards2 and so on, so that
    // nothing left by one row reaches the next.
    int m_round = 0;
};

void FolderChangesTest::init()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("cards%1").arg(++m_round));
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(Write(path(QStringLiteral("a.vlm")), "card"));
    QVERIFY(Write(path(QStringLiteral("a.ini")), "working copy"));
}

// The number picks a case in the test's switch; 0 has none and leaves the folder alone. Following
// entries only, a watcher reports names that come and go, so it passes over a written card but not
// a renamed one.
void FolderChangesTest::changesThatMatterAreSeen_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("seenFollowingEntries"); // alone
    QTest::newRow("nothing") << 0 << false << false;
    QTest::newRow("card written") << 1 << true << false;
    QTest::newRow("card touched") << 2 << true << false;
    QTest::newRow("card renamed") << 3 << true << true;
    QTest::newRow("card deleted") << 4 << true << true;
    QTest::newRow("card added") << 5 << true << true;
    QTest::newRow("card moved in") << 6 << true << true;
    // Sub does not pass the filter, yet a new sub-folder must be reported by both watchers.
    QTest::newRow("sub-folder made") << 7 << true << true;
    QTest::newRow("folder's own attributes") << 8 << true << false;
    QTest::newRow("other file written, added and removed") << 9 << false << false;
}

void FolderChangesTest::changesThatMatterAreSeen()
{
    QFETCH(int, change);
    QFETCH(bool, seen);
    QFETCH(bool, seenFollowingEntries);
    FolderChanges changes(EndsInVlm);
    FolderChanges entryChanges(EndsInVlm, FolderChanges::Follows::EntriesOnly);
    const FolderChanges::Mark mark = changes.markNow(m_folder);
    const FolderChanges::Mark entryMark = entryChanges.markNow(m_folder);
    QVERIFY(mark.isValid());
    QVERIFY(entryMark.isValid());
    QVERIFY(changes.unchangedSince(m_folder, mark));
    const QString card = path(QStringLiteral("a.vlm"));
    // Lies beside the watched folder under the same root, so the rename in case 6 is a move, and
    // the folder sees a complete card arrive without any write inside it.
    const QString outside = m_root.filePath(QStringLiteral("outside%1.vlm").arg(m_round));
    switch (change) {
    case 1:
        QVERIFY(Write(card, "more"));
        break;
    case 2:
        QVERIFY(Touch(card));
        break;
    case 3:
        QVERIFY(QFile::rename(card, path(QStringLiteral("b.vlm"))));
        break;
    case 4:
        QVERIFY(QFile::remove(card));
        break;
    case 5:
        QVERIFY(Write(path(QStringLiteral("c.vlm")), "card"));
        break;
    case 6:
        QVERIFY(Write(outside, "card"));
        QVERIFY(QFile::rename(outside, path(QStringLiteral("d.vlm"))));
        break;
    case 7:
        QVERIFY(QDir(m_folder).mkdir(QStringLiteral("Sub")));
        break;
    case 8:
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0750) == 0);
        break;
    case 9:
        QVERIFY(Write(path(QStringLiteral("a.ini")), "edit"));
        QVERIFY(Write(path(QStringLiteral("a.jpg")), "picture"));
        QVERIFY(QFile::remove(path(QStringLiteral("a.jpg"))));
        break;
    }
    // The answer is turned round: unchangedSince says "unchanged", while the column says "seen".
    QCOMPARE(!changes.unchangedSince(m_folder, mark), seen);
    QCOMPARE(!entryChanges.unchangedSince(m_folder, entryMark), seenFollowingEntries);
    // A mark taken after the change stands again.
    QVERIFY(changes.unchangedSince(m_folder, changes.markNow(m_folder)));
}

void FolderChangesTest::folderReplacedUnderItsNameIsAChange()
{
    FolderChanges changes(EndsInVlm);
    const FolderChanges::Mark mark = changes.markNow(m_folder);
    QVERIFY(mark.isValid());
    // The folder moves away whole and another takes its name: the old one saw no card change.
    QVERIFY(QDir().rename(m_folder, m_folder + QStringLiteral("-old")));
    QVERIFY(QDir().mkpath(m_folder));
    // The path exists again but leads to another directory, so the name alone must not satisfy the
    // mark. The moved folder, asked for by its new name, may not use the mark either.
    QVERIFY(!changes.unchangedSince(m_folder, mark));
    QVERIFY(!changes.unchangedSince(m_folder + QStringLiteral("-old"), mark));
}

void FolderChangesTest::lostEventsCountAsChanges()
{
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    // A limit that cannot be read becomes 0, which skips the test just as a very long queue does.
    const int queued = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt() : 0;
    if (queued <= 0 || queued > 100'000)
        QSKIP("the kernel's event queue is too long to overflow here");
    FolderChanges changes(EndsInVlm);
    const FolderChanges::Mark mark = changes.markNow(m_folder);
    QVERIFY(mark.isValid());
    // Only writes to files that do not matter, but more than the queue holds; in turns, since
    // the kernel merges an event with the same one before it.
    QFile first(path(QStringLiteral("a.ini"))), second(path(QStringLiteral("b.ini")));
    // Unbuffered, so that each one-byte write reaches the kernel by itself; a buffer would gather
    // them into a few writes and the queue would not fill.
    QVERIFY(first.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(second.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (int i = 0; i <= queued; ++i)
        QCOMPARE((i % 2 ? first : second).write("x", 1), 1);
    // No card was touched, but with events dropped nobody can know that, so the mark must fall.
    QVERIFY(!changes.unchangedSince(m_folder, mark));
    // Followed afresh from a new mark: a card written then is seen.
    const FolderChanges::Mark again = changes.markNow(m_folder);
    QVERIFY(changes.unchangedSince(m_folder, again));
    QVERIFY(Write(path(QStringLiteral("a.vlm")), "more"));
    QVERIFY(!changes.unchangedSince(m_folder, again));
}

void FolderChangesTest::manyFoldersEndTheWatchUsedLongestAgo()
{
    // More folders than watches are kept: each new one still gets a mark that holds, and the
    // folder marked first, no longer watched, may have changed.
    FolderChanges changes(EndsInVlm);
    QList<std::pair<QString, FolderChanges::Mark>> marks;
    // Each folder is marked and asked about once, in order, so f0 is the one used longest ago when
    // room runs out.
    for (int i = 0; i < 2100; ++i) {
        const QString folder = path(QStringLiteral("f%1").arg(i));
        QVERIFY(QDir().mkpath(folder));
        marks.append({ folder, changes.markNow(folder) });
        QVERIFY(marks.last().second.isValid());
        QVERIFY(changes.unchangedSince(folder, marks.last().second));
    }
    // Nothing happened in f0 after its mark. It is refused only because its watch has ended and a
    // change could have gone unnoticed.
    QVERIFY(!changes.unchangedSince(marks.first().first, marks.first().second));
    QVERIFY(changes.unchangedSince(marks.last().first, marks.last().second));
    // Its new mark holds again, and still sees a change.
    const FolderChanges::Mark again = changes.markNow(marks.first().first);
    QVERIFY(changes.unchangedSince(marks.first().first, again));
    QVERIFY(Write(marks.first().first + QStringLiteral("/x.vlm"), "card"));
    QVERIFY(!changes.unchangedSince(marks.first().first, again));
}

void FolderChangesTest::folderThatCannotBeFollowedIsNeverUnchanged()
{
    FolderChanges changes(EndsInVlm);
    QVERIFY(!changes.markNow(path(QStringLiteral("missing"))).isValid());
    QVERIFY(!changes.markNow(path(QStringLiteral("a.vlm"))).isValid()); // no folder
    // A default-constructed mark was not taken from any folder, so it may not stand even for one
    // that exists and is quiet.
    QVERIFY(!changes.unchangedSince(m_folder, FolderChanges::Mark()));
    // /proc changes behind any notification.
    QVERIFY(!changes.markNow(QStringLiteral("/proc/self")).isValid());
}

QTEST_GUILESS_MAIN(FolderChangesTest)
#include "tst_folderchanges.moc"
