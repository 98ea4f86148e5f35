#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "card/CardLock.h"
#include "card/CardRecovery.h"
#include "card/IniFile.h"
#include "card/OpenCards.h"
#include "common/CardFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Not an image at all: the tests compare bytes, and opening a card is expected to work without
// decoding the picture.
const QByteArray Picture("picture bytes");
const QByteArray RoseIni("[Main]\r\nArtist=Ann\r\n");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder with its bytes, to show that nothing in it changed.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are listed too, so a leftover dot file would show. Subfolders are not looked
    // into.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, bytesOf(folder + QLatin1Char('/') + name));
    return files;
}

QString artistIn(const QString& card)
{
    // Reads the INI inside the card file, not the working copy beside it, so it shows what was
    // really written back.
    return ReadIniStringFromData(EntryOf(card, s("Rose.ini")), s("Main"), s("Artist"), QString());
}

} // namespace

class TestOpenCards : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString library() const { return m_dir.filePath(s("library")); }
    QString card() const { return library() + s("/Rose.vlm"); }
    OpenCardJournal journal() const
    {
        return OpenCardJournal(m_dir.filePath(s("state/open-cards")));
    }
    QString locks() const { return m_dir.filePath(s("state/locks")); }
    std::unique_ptr<OpenCards> program() const
    {
        return std::make_unique<OpenCards>(journal(), locks());
    }

private Q_SLOTS:
    void init();
    void cardFromStrangers_data();
    void cardFromStrangers();
    void openEditClose();
    void failedWriteBackKeepsEditsUntilItSucceeds();
    void cardOpenInAnotherCopyIsReadOnly();
    void renameMovesRecordAndLock();
    void lockHeldElsewhereUntilItsProcessEnds();
    void recovery_data();
    void recovery();
    void recoverySkipsCardsOfRunningCopies();
};

void TestOpenCards::init()
{
    // Runs before each test and each data row. The folder goes with everything in it, records and
    // locks included, and mkpath then makes it again together with the library.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(library()));
}

void TestOpenCards::cardFromStrangers_data()
{
    QTest::addColumn<QList<QPair<QString, QByteArray>>>("entries");
    QTest::addColumn<QStringList>("existing"); // files already beside the card
    QTest::addColumn<bool>("deflate");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("inTheWay"); // a file of the user the card would write over

    using E = QList<QPair<QString, QByteArray>>;
    // One byte past the bound. The rows that use such sizes deflate their entries, and repeated
    // bytes pack very small, so the size of the archive gives no hint.
    const QByteArray big(CardBounds::MaxPictureBytes + 1, '\0');
    // The card has a picture and an INI of its own, so it opens, but the user's Tree.vlm must keep
    // its bytes.
    QTest::newRow("an extra entry named as a sibling card is ignored")
        << E { { s("Tree.vlm"), "25 bytes of someone else" }, { s("Rose.jpg"), Picture },
               { s("Rose.ini"), RoseIni } }
        << QStringList { s("Tree.vlm") } << false << true << QString();
    // The entry is refused for its name, whatever its content; extracting it would write over
    // another card of the user.
    QTest::newRow("picture entry named as a card")
        << E { { s("Eggs.vlm"), Picture } } << QStringList { s("Eggs.vlm") } << false << false
        << QString();
    QTest::newRow("picture entry with a folder part")
        << E { { s("sub/Rose.jpg"), Picture } } << QStringList() << false << false << QString();
    // Windows takes the backslash as a folder separator, so a check for the forward slash alone
    // would let this name leave the library.
    QTest::newRow("picture entry climbing out")
        << E { { s("..\\Rose.jpg"), Picture } } << QStringList() << false << false << QString();
    QTest::newRow("hidden picture name")
        << E { { s(".jpg"), Picture } } << QStringList() << false << false << QString();
    E many;
    // Counts up to and including the bound, which is one INI too many even before the picture is
    // added.
    for (int i = 0; i <= CardBounds::MaxEntries; ++i)
        many.append({ QStringLiteral("x%1.ini").arg(i), "x" });
    many.append({ s("Rose.jpg"), Picture });
    QTest::newRow("too many entries") << many << QStringList() << false << false << QString();
    QTest::newRow("picture lands on a file of the user")
        << E { { s("Rose.jpg"), Picture } } << QStringList { s("Rose.jpg") } << false << false
        << s("Rose.jpg");
    // The picture has a free place but the INI does not. The card must be refused as a whole, with
    // no picture left behind.
    QTest::newRow("INI lands on a file of the user")
        << E { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } }
        << QStringList { s("Rose.ini") } << false << false << s("Rose.ini");
    QTest::newRow("picture inflating past the bound")
        << E { { s("Rose.jpg"), big } } << QStringList() << true << false << QString();
    QTest::newRow("INI past the bound") << E { { s("Rose.jpg"), Picture },
        { s("Rose.ini"), QByteArray(CardBounds::MaxIniBytes + 1, ';') } }
                                        << QStringList() << true << false << QString();
}

void TestOpenCards::cardFromStrangers()
{
    // QFETCH compares type names at run time, so ArchiveEntries has to be the same type as the
    // column.
    QFETCH(ArchiveEntries, entries);
    QFETCH(QStringList, existing);
    QFETCH(bool, deflate);
    QFETCH(bool, opens);
    QFETCH(QString, inTheWay);

    MakeArchive(card(), entries, deflate);
    for (const QString& name : existing)
        WriteFile(library() + QLatin1Char('/') + name, "the user's own " + name.toUtf8());
    // Taken after the user's files and the card are in place, so it covers both.
    const QMap<QString, QByteArray> before = snapshot(library());

    auto cards = program();
    const OpenCards::OpenResult opened = cards->open(card());
    QMap<QString, QByteArray> after = snapshot(library());
    if (!opens) {
        // A file in the way is named, for the user to move; anything else is a damaged card.
        QCOMPARE(opened.outcome,
            inTheWay.isEmpty() ? OpenCards::Opening::Damaged : OpenCards::Opening::NotWritten);
        // An empty name is contained in any text, so this has force only in the rows with a file
        // in the way.
        QVERIFY2(opened.reason.contains(inTheWay), qPrintable(opened.reason));
        QCOMPARE(after, before);
        // A refused card must leave no record, or a later recovery would look for working copies
        // that do not exist.
        QVERIFY(journal().records().isEmpty());
        return;
    }
    QCOMPARE(opened.outcome, OpenCards::Opening::Opened);
    // take() removes the working copies from the map, so what remains must equal the folder as it
    // was before opening.
    QCOMPARE(after.take(s("Rose.jpg")), Picture);
    QCOMPARE(after.take(s("Rose.ini")), RoseIni);
    QCOMPARE(after, before);
    QVERIFY(cards->close(opened.card));
    // Names alone are compared: the working copies are gone and the user's files remain, whatever
    // closing did to the bytes of the card.
    QCOMPARE(snapshot(library()).keys(), before.keys());
}

void TestOpenCards::openEditClose()
{
    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    auto cards = program();
    const OpenCards::OpenResult opened = cards->open(card());
    QCOMPARE(opened.outcome, OpenCards::Opening::Opened);
    QVERIFY(opened.fresh);
    const std::optional<JournalRecord> record = journal().find(card());
    QVERIFY(record);
    QCOMPARE(record->pictureFile, opened.card.PictureFile);
    // The stamp is that of the card file as it was opened; the recovery rows below turn on whether
    // the card has changed since.
    QCOMPARE(record->stamp, StampOf(card()));
    QVERIFY(journal().ownsWorkingCopy(opened.card.IniFile));

    WriteIniString(opened.card.IniFile, s("Main"), s("Artist"), s("Bo"));
    QVERIFY(cards->close(opened.card));
    QCOMPARE(artistIn(card()), s("Bo"));
    // Closing removes both working copies once their content is in the card, and the record goes
    // with them.
    QCOMPARE(snapshot(library()).keys(), QStringList { s("Rose.vlm") });
    QVERIFY(journal().records().isEmpty());
}

void TestOpenCards::failedWriteBackKeepsEditsUntilItSucceeds()
{
    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    // Kept in memory because the card file itself is about to be deleted.
    const QByteArray good = bytesOf(card());
    auto cards = program();
    const TOpenCard open = cards->open(card()).card;
    WriteIniString(open.IniFile, s("Main"), s("Artist"), s("Bo"));

    // The card cannot be written at this moment (a folder stands in its place).
    QVERIFY(QFile::remove(card()));
    // A folder under the card's name makes the write fail on any system, without a change of
    // permissions.
    QVERIFY(QDir().mkpath(card()));
    const WriteBackResult failed = cards->close(open);
    QVERIFY(!failed);
    QVERIFY(!failed.reason.isEmpty());
    // After a failed close the card stays owed, its record stays in the journal and the edited INI
    // stays on disk. The three belong together: without the INI there would be nothing left to
    // write.
    QVERIFY(cards->owes(card()));
    QVERIFY(journal().find(card()));
    QCOMPARE(ReadIniString(open.IniFile, s("Main"), s("Artist"), QString()), s("Bo"));

    // Opened again, the kept copies are used as they are, never extracted over.
    QVERIFY(QDir(card()).removeRecursively());
    // The restored card still says Ann, so the Bo read below can come only from the kept INI.
    WriteFile(card(), good);
    const OpenCards::OpenResult again = cards->open(card());
    QCOMPARE(again.outcome, OpenCards::Opening::Opened);
    QVERIFY(!again.fresh);
    QCOMPARE(ReadIniString(again.card.IniFile, s("Main"), s("Artist"), QString()), s("Bo"));
    QVERIFY(cards->close(again.card));
    QCOMPARE(artistIn(card()), s("Bo"));
    QVERIFY(!cards->owes(card()));

    // An owed card is written at the end when the program closes.
    const TOpenCard third = cards->open(card()).card;
    WriteIniString(third.IniFile, s("Main"), s("Artist"), s("Cy"));
    QCOMPARE(cards->closeOwed().size(), 0);
    QCOMPARE(artistIn(card()), s("Cy"));
}

void TestOpenCards::cardOpenInAnotherCopyIsReadOnly()
{
    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    auto first = program();
    const TOpenCard open = first->open(card()).card;
    WriteIniString(open.IniFile, s("Main"), s("Artist"), s("First"));
    // Holds the first copy's working files with the edit in them, so any touch by the second copy
    // will show.
    const QMap<QString, QByteArray> before = snapshot(library());

    auto second = program();
    const OpenCards::OpenResult shown = second->open(card());
    QCOMPARE(shown.outcome, OpenCards::Opening::ReadOnly);
    QVERIFY(shown.card.ReadOnly);
    // The second copy's files must lie outside the library, where the first copy's files already
    // have those names.
    QVERIFY(!shown.card.PictureFile.startsWith(library()));
    QCOMPARE(bytesOf(shown.card.PictureFile), Picture);
    // The second copy sees the card file, not the first copy's unsaved working copy.
    QCOMPARE(ReadIniString(shown.card.IniFile, s("Main"), s("Artist"), QString()), s("Ann"));
    WriteIniString(shown.card.IniFile, s("Main"), s("Artist"), s("Second"));
    QVERIFY(second->close(shown.card));
    // The edit went into the second copy's own INI and closing drops it: neither the card nor the
    // first copy's files change.
    QCOMPARE(snapshot(library()), before);

    QVERIFY(first->close(open));
    QCOMPARE(artistIn(card()), s("First"));
}

void TestOpenCards::renameMovesRecordAndLock()
{
    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    auto cards = program();
    TOpenCard open = cards->open(card()).card;
    const QString tulip = library() + s("/Tulip.vlm");
    QVERIFY(QFile::rename(card(), tulip));
    // The card file has already been moved by now; this call brings the record and the lock after
    // it. The recorded picture name follows the card, from Rose.jpg to Tulip.jpg.
    QVERIFY(cards->rename(open, tulip));
    QVERIFY(!journal().find(card()));
    const std::optional<JournalRecord> record = journal().find(tulip);
    QVERIFY(record);
    QCOMPARE(record->pictureFile, library() + s("/Tulip.jpg"));
    CardLock other(tulip, locks());
    // A second lock on the new name must be refused, which shows that the open card is still
    // guarded after the rename.
    QVERIFY(!other.tryLock());
    QVERIFY(cards->close(open));
    QVERIFY(journal().records().isEmpty());
}

void TestOpenCards::lockHeldElsewhereUntilItsProcessEnds()
{
    CardLock lock(card(), locks());
    // Another process holds the kernel's lock on the same file, as another copy would.
    QProcess holder;
    holder.start(s("flock"), { lock.lockFile(), s("-c"), s("echo held; read line") });
    QVERIFY(holder.waitForReadyRead(5000));
    QVERIFY(!lock.tryLock());
    QVERIFY(!lock.isLocked());
    holder.closeWriteChannel(); // it ends without letting go of the lock itself
    QVERIFY(holder.waitForFinished(5000));
    // Its file is left behind, and free.
    QVERIFY(QFile::exists(lock.lockFile()));
    QVERIFY(lock.tryLock());
    CardLock again(card(), locks());
    QVERIFY(!again.tryLock());
    lock.unlock();
    QVERIFY(!QFile::exists(lock.lockFile()));
    QVERIFY(again.tryLock());
}

void TestOpenCards::recovery_data()
{
    QTest::addColumn<QString>("cardState"); // as the next start finds the card file
    QTest::addColumn<bool>("pictureKept"); // false: the picture working copy is gone
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("kind"); // RecoveredCard::Kind, or -1 for no report

    using K = RecoveredCard::Kind;
    QTest::newRow("unchanged, complete") << s("unchanged") << true << true << int(K::SavedIntoCard);
    // The card still holds its picture, so the INI alone is enough to save the edit.
    QTest::newRow("unchanged, INI only")
        << s("unchanged") << false << true << int(K::SavedIntoCard);
    // There is nothing to save, so the copies and the record go without a report.
    QTest::newRow("unchanged, not edited") << s("unchanged") << true << false << -1;
    // The edits belong to an older state of the card. Writing them into it would destroy the newer
    // content, so they go into a card of their own.
    QTest::newRow("changed, complete") << s("changed") << true << true << int(K::SavedAsNewCard);
    QTest::newRow("missing, complete") << s("missing") << true << true << int(K::SavedAsNewCard);
    // A new card needs a picture and the changed one may not be written, so the edits stay where
    // they are.
    QTest::newRow("changed, INI only") << s("changed") << false << true << int(K::NotSaved);
}

void TestOpenCards::recovery()
{
    QFETCH(QString, cardState);
    QFETCH(bool, pictureKept);
    QFETCH(bool, edited);
    QFETCH(int, kind);

    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    // No record names this file, so recovery must leave it alone although it lies among the
    // working copies.
    WriteFile(library() + s("/Notes.txt"), "a stray file of the user");
    auto crashed = program();
    const TOpenCard open = crashed->open(card()).card;
    if (edited)
        WriteIniString(open.IniFile, s("Main"), s("Artist"), s("Bo"));
    crashed.reset(); // the program ends without writing back: its locks go, the rest stays
    if (!pictureKept)
        QVERIFY(QFile::remove(open.PictureFile));
    const QByteArray changedCard = "PK not the card it was";
    if (cardState == s("changed"))
        WriteFile(card(), changedCard);
    else if (cardState == s("missing"))
        QVERIFY(QFile::remove(card()));

    const QList<RecoveredCard> recovered = RecoverAbandonedCards(journal(), locks());
    QCOMPARE(bytesOf(library() + s("/Notes.txt")), QByteArray("a stray file of the user"));
    if (kind < 0) {
        QVERIFY(recovered.isEmpty());
    } else {
        QCOMPARE(recovered.size(), 1);
        QCOMPARE(int(recovered[0].kind), kind);
    }
    const bool kept = kind == int(RecoveredCard::Kind::NotSaved);
    // The INI outlives recovery only when its edits found no other place. The record stays with
    // it, as the next check shows.
    QCOMPARE(QFile::exists(open.IniFile), kept && edited);
    QCOMPARE(journal().records().isEmpty(), !kept);
    if (kind == int(RecoveredCard::Kind::SavedIntoCard))
        QCOMPARE(artistIn(card()), s("Bo"));
    if (kind == int(RecoveredCard::Kind::SavedAsNewCard)) {
        // The new card stands beside the old one and takes its name from it: Rose.vlm gives Rose
        // (recovered).vlm.
        QCOMPARE(recovered[0].newCardFile, library() + s("/Rose (recovered).vlm"));
        QCOMPARE(artistIn(recovered[0].newCardFile), s("Bo"));
        QCOMPARE(EntryOf(recovered[0].newCardFile, s("Rose.jpg")), Picture);
        if (cardState == s("changed"))
            QCOMPARE(bytesOf(card()), changedCard);
    }
}

void TestOpenCards::recoverySkipsCardsOfRunningCopies()
{
    MakeArchive(card(), { { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } });
    auto running = program();
    const TOpenCard open = running->open(card()).card;
    WriteIniString(open.IniFile, s("Main"), s("Artist"), s("Bo"));
    // The record looks just like one left by a crash; the lock that the running copy still holds
    // is what keeps recovery away.
    QVERIFY(RecoverAbandonedCards(journal(), locks()).isEmpty());
    QVERIFY(QFile::exists(open.IniFile));
    QCOMPARE(artistIn(card()), s("Ann"));
    // The working copies were left in place, so the running copy can still write its edit back.
    QVERIFY(running->close(open));
}

QTEST_GUILESS_MAIN(TestOpenCards)
#include "tst_opencards.moc"
