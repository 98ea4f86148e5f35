/*
 * Exercises the browsing code without a window, on small card libraries written into a test
 * environment. The search tests share the library that initTestCase builds or make larger ones,
 * and compare hits written as "folder|file name". The other tests cover the results file, the grid
 * arithmetic and the thumbnail decoding, alone and through the loader's signals. Qt Test runs the
 * slots in the order they are declared, and some rely on it: the loader test uses cards that the
 * thumbnail test made.
 */
#include "browse/CardSearch.h"
#include "browse/FindResults.h"
#include "browse/ThumbGrid.h"
#include "browse/ThumbnailLoader.h"
#include "card/CardInfoCache.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/LibraryWalk.h"
#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using Hit = CardSearch::Hit;

// The search walk, the saved results, the grid arithmetic and the thumbnail decoding.
class BrowseCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void search_data();
    void search();
    void stopEndsTheWholeWalk();
    void manyFoldersComeInWalkOrder();
    void searchLeavesEveryFoldersCache();
    void searchAgainSeesTheCardsAsTheyAreNow();
    void resultsRoundTrip();
    void shorterListKeepsLaterKeys();
    void resultsFileQuirks();
    void columns_data();
    void columns();
    void cellPlacement();
    void thumbnailOfOneCard();
    void loaderDropsAnEarlierList();

private:
    QString lib() const { return m_env.path(QStringLiteral("lib")); }
    // Searches the shared library; the static overload below takes any root, for tests that build
    // a library of their own.
    QStringList run(const QString& text, CardSearch::Field field) const
    {
        return run(lib(), text, field);
    }
    static QStringList run(const QString& root, const QString& text, CardSearch::Field field);
    TestEnvironment m_env;
};

// The texts go into the INI as the bytes given, so letters beyond ASCII are passed as UTF-8:
// "\xc3\x84pfel" is "Äpfel". An empty text still writes its key, with nothing after the equals
// sign.
static QByteArray MainIni(const char* keywords, const char* artist)
{
    return QByteArray("[Main]\r\nKeywords=") + keywords + "\r\nArtist=" + artist + "\r\n";
}

// Runs once before the tests. The cards differ in one respect at a time, so that a wrong hit
// points to the rule that failed: a missing INI, a missing keywords field, an upper-case
// extension, a hidden folder, a file that is no archive, and a link to a folder. Adding a card
// here can change the expected hits of search and stopEndsTheWholeWalk.
void BrowseCoreTest::initTestCase()
{
    const QImage picture = SolidPicture(40, 30);
    MakeCard(
        lib() + QStringLiteral("/rootcard.vlm"), picture, MainIni("Birthday Wishes", "Ann Smith"));
    MakeCard(
        lib() + QStringLiteral("/Birthday/apple.vlm"), picture, MainIni("fruit, RedApple", "Bob"));
    MakeCard(lib() + QStringLiteral("/Birthday/Kids/kid.vlm"), picture,
        MainIni("applesauce", "\xc3\x84gnes"));
    MakeCard(lib() + QStringLiteral("/Birthday/umlaut.vlm"), picture, MainIni("\xc3\x84pfel", ""));
    MakeCard(lib() + QStringLiteral("/Birthday/noini.vlm"), picture, QByteArray());
    // "Apple" stands only in the artist field here, so a keyword search that looked into the wrong
    // field would return this card.
    MakeCard(lib() + QStringLiteral("/Birthday/nokey.vlm"), picture,
        QByteArray("[Main]\r\nArtist=Apple\r\n"));
    MakeCard(lib() + QStringLiteral("/Birthday/Loud.VLM"), picture, MainIni("apple", "apple"));
    MakeCard(lib() + QStringLiteral("/.hidden/hid.vlm"), picture, MainIni("apple", "apple"));
    WriteFile(lib() + QStringLiteral("/Birthday/broken.vlm"), "not a zip");
    // A walk that followed this link would meet the cards of Birthday a second time, under the
    // folder name Linkvlm.
    QVERIFY(QFile::link(lib() + QStringLiteral("/Birthday"), lib() + QStringLiteral("/Linkvlm")));
}

// Sorts the hits, so the expected lists need not follow the order of the walk; tests of the order
// itself must set up their own CardSearch. A card in the root has an empty folder, which gives
// "|rootcard.vlm".
QStringList BrowseCoreTest::run(const QString& root, const QString& text, CardSearch::Field field)
{
    QStringList hits;
    CardSearch search(root, text, field);
    search.OnHit
        = [&hits](const Hit& hit) { hits << hit.folder + QLatin1Char('|') + hit.fileName; };
    search.Run();
    hits.sort();
    return hits;
}

void BrowseCoreTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("artist");
    QTest::addColumn<QStringList>("hits"); // folder|file name
    // Matches inside "applesauce" and "RedApple". The expected rows are in sorted order: the
    // backslash in "Birthday\Kids" comes before the bar that ends "Birthday".
    QTest::newRow("inside words, any case")
        << QStringLiteral("APPLE") << false
        << QStringList { QStringLiteral("Birthday\\Kids|kid.vlm"),
               QStringLiteral("Birthday|apple.vlm") };
    QTest::newRow("blanks count") << QStringLiteral("y wish") << false
                                  << QStringList { QStringLiteral("|rootcard.vlm") };
    // The keywords hold "Birthday Wishes" with a blank, which must not be dropped in comparing.
    QTest::newRow("no word match") << QStringLiteral("birthdaywishes") << false << QStringList();
    QTest::newRow("artist in the root")
        << QStringLiteral("smith") << true << QStringList { QStringLiteral("|rootcard.vlm") };
    // Also shows that the artist "apple" of Loud.VLM and of the hidden card gives no hit.
    QTest::newRow("artist, not keywords")
        << QStringLiteral("apple") << true << QStringList { QStringLiteral("Birthday|nokey.vlm") };
    // The small letter must find the capital one in "Äpfel", so case is ignored beyond ASCII too.
    QTest::newRow("beyond ASCII") << QStringLiteral("\u00e4") << false
                                  << QStringList { QStringLiteral("Birthday|umlaut.vlm") };
}

// Hidden folders, linked folders, ".VLM" names, cards without INI or field are never hits.
void BrowseCoreTest::search()
{
    QFETCH(QString, text);
    QFETCH(bool, artist);
    QFETCH(QStringList, hits);
    QCOMPARE(run(text, artist ? CardSearch::Field::Artist : CardSearch::Field::Keywords), hits);
}

void BrowseCoreTest::stopEndsTheWholeWalk()
{
    // Stopped at the first hit, wherever it lies: no further entry of any folder is looked at.
    CardSearch search(lib(), QStringLiteral("a"), CardSearch::Field::Artist);
    int hits = 0;
    int entriesAfterStop = 0;
    search.OnHit = [&](const Hit&) {
        ++hits;
        search.Stop();
    };
    // Counts the calls made once the search has stopped. Folders still open up the walk may each
    // make one more before they notice.
    search.BetweenEntries = [&] { entriesAfterStop += search.IsStopped() ? 1 : 0; };
    search.Run();
    QCOMPARE(hits, 1);
    // The library is at most three folders deep: the root, Birthday and Kids.
    QVERIFY(entriesAfterStop <= 3); // one test per folder level still open
    // A new run clears the flag.
    search.OnHit = [&](const Hit&) { ++hits; };
    search.Run();
    // The count still holds 1 from the stopped run. The artists "Ann Smith" and "Apple" add two
    // more, which makes 3; a stop flag left set would end the second run early and leave fewer.
    QVERIFY(hits > 2);
}

// Walk order the slow way: each folder's entries as listed, sub-folders entered where met.
static void ListWalkOrder(const QString& folder, const QString& relative, QStringList& order)
{
    for (FolderListing listing(folder); listing.next();) {
        const QString name = listing.name();
        // What counts as a folder or a card is asked of LibraryWalk itself, so this list is a
        // reference for the order of the cards, not for how entries are classified.
        switch (LibraryWalk::KindOf(listing)) {
        case LibraryWalk::Kind::Folder:
            // Sub-folders are joined with a backslash, as in the folder of a Hit, while the path
            // on disk takes a slash.
            ListWalkOrder(folder + QLatin1Char('/') + name,
                relative.isEmpty() ? name : relative + QLatin1Char('\\') + name, order);
            break;
        case LibraryWalk::Kind::Card:
            order << relative + QLatin1Char('|') + name;
            break;
        case LibraryWalk::Kind::Other:
            break;
        }
    }
}

void BrowseCoreTest::manyFoldersComeInWalkOrder()
{
    // Small folders (read ahead from the end of the walk), nested ones, and one big enough
    // for a worker of its own; each card's keywords name it.
    const QString root = m_env.path(QStringLiteral("many"));
    const QImage picture = SolidPicture(8, 8);
    const auto make = [&](const QString& relative, int cards) {
        for (int i = 0; i < cards; ++i) {
            const QString name = QStringLiteral("c%1.vlm").arg(i);
            // The colon after the folder and the closing semicolon keep one tag from lying inside
            // another: "tag f1:c0.vlm;" is not part of "tag f11:c0.vlm;".
            const QString tag = QStringLiteral("tag %1:%2;").arg(relative, name);
            MakeCard(root + QLatin1Char('/') + relative + QLatin1Char('/') + name, picture,
                MainIni(tag.toUtf8().constData(), "Ann"));
        }
    };
    for (int f = 0; f < 12; ++f) {
        make(QStringLiteral("f%1").arg(f), 3);
        make(QStringLiteral("f%1/inner").arg(f), 2);
    }
    make(QStringLiteral("big"), 40);
    QStringList expected;
    ListWalkOrder(root, QString(), expected);
    // Twelve folders with 3 cards and 2 in their inner folder, and 40 in the big one, make 100.
    // This catches a reference list that is itself too short.
    QCOMPARE(expected.size(), 12 * 5 + 40);
    QStringList hits;
    CardSearch search(root, QStringLiteral("TAG "), CardSearch::Field::Keywords);
    search.OnHit
        = [&hits](const Hit& hit) { hits << hit.folder + QLatin1Char('|') + hit.fileName; };
    search.Run();
    // Compared unsorted on purpose: hits must arrive in walk order even where folders were read
    // ahead or by a worker.
    QCOMPARE(hits, expected);
    // Each card's own details: one hit for a text that only it holds.
    for (const QString& card : { expected.first(), expected.at(50), expected.last() }) {
        // Turns a hit back into its card's keyword: "f1\inner|c0.vlm" becomes "tag
        // f1/inner:c0.vlm;". The copy is needed because replace changes the string it is called
        // on.
        const QString tag
            = QStringLiteral("tag %1;").arg(QString(card)
                                                .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                                .replace(QLatin1Char('|'), QLatin1Char(':')));
        QStringList one;
        CardSearch single(root, tag, CardSearch::Field::Keywords);
        single.OnHit
            = [&one](const Hit& hit) { one << hit.folder + QLatin1Char('|') + hit.fileName; };
        single.Run();
        QCOMPARE(one, QStringList { card });
    }
}

void BrowseCoreTest::searchLeavesEveryFoldersCache()
{
    // Folders read ahead, and one too big for the read-ahead thread, which the walk shares with
    // a worker of its own.
    constexpr int BigFolderCards = 300;
    const QString root = m_env.path(QStringLiteral("cached"));
    const QStringList folders { QStringLiteral("a"), QStringLiteral("a/b"), QStringLiteral("c"),
        QStringLiteral("big") };
    // The artist names the folder, so details stored in another folder's cache would be noticed
    // below.
    for (const QString& folder : folders)
        for (int i = 0; i < (folder == QLatin1String("big") ? BigFolderCards : 2); ++i)
            MakeCard(QStringLiteral("%1/%2/c%3.vlm").arg(root, folder).arg(i), SolidPicture(4, 4),
                MainIni("k", QStringLiteral("Ann %1").arg(folder).toUtf8().constData()));
    QTest::qWait(2100); // older than the cache's "changed lately", so that it keeps them
    // No artist matches, so the caches must come from the walk itself and not from its hits.
    CardSearch search(root, QStringLiteral("nobody"), CardSearch::Field::Artist);
    search.Run();
    // Written off the search's way, once it is over.
    FolderCardInfo::WaitForWrites();
    for (const QString& folder : folders) {
        const FolderCardInfo cache(root + QLatin1Char('/') + folder);
        // Looks up the last card by number, c299 in the big folder and c1 in the others. The
        // lookup is tested before it is read, since an absent entry gives an empty optional.
        const std::optional<CardInfo> last = cache.cached(
            QStringLiteral("c%1.vlm").arg(folder == QLatin1String("big") ? BigFolderCards - 1 : 1));
        QVERIFY2(last, qPrintable(folder));
        QCOMPARE(last->Artist, QStringLiteral("Ann ") + folder);
    }
}

// The caches a search keeps for the next one never hide a change made since.
void BrowseCoreTest::searchAgainSeesTheCardsAsTheyAreNow()
{
    const QString root = m_env.path(QStringLiteral("again"));
    const auto cardIn = [&](const char* folder, int number) -> QString {
        return QStringLiteral("%1/%2/c%3.vlm").arg(root, QLatin1String(folder)).arg(number);
    };
    // One folder read ahead, one the walk shares with a worker.
    for (int i = 0; i < 300; ++i) {
        if (i < 2)
            MakeCard(cardIn("small", i), SolidPicture(4, 4), MainIni("k", "Ann"));
        MakeCard(cardIn("big", i), SolidPicture(4, 4), MainIni("k", "Ann"));
    }
    QTest::qWait(2100); // older than the cache's "changed lately", so that it keeps them
    const auto artists = [&](const char* text) {
        return run(root, QLatin1String(text), CardSearch::Field::Artist);
    };
    // 300 cards in the big folder and 2 in the small one.
    QCOMPARE(artists("Ann").size(), 302);
    QCOMPARE(artists("Ann").size(), 302); // from the caches kept
    // Written over in place, replaced, added.
    const QString scratch = m_env.path(QStringLiteral("scratch/c0.vlm"));
    // The new cards are made outside the searched root, so that they don't count as hits
    // themselves.
    MakeCard(scratch, SolidPicture(4, 4), MainIni("k", "Cy"));
    QFile made(scratch), card(cardIn("small", 0));
    // Truncating and rewriting keeps the same file under the same name; only its content changes.
    QVERIFY(
        made.open(QIODevice::ReadOnly) && card.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(card.write(made.readAll()) > 0);
    // Closing writes out what QFile still buffers; the search below must find the whole card on
    // disk.
    card.close();
    const QString replacement = m_env.path(QStringLiteral("scratch/c7.vlm"));
    MakeCard(replacement, SolidPicture(4, 4), MainIni("k", "Cy"));
    // QFile::rename does not replace an existing file, so the old card has to go first.
    QVERIFY(QFile::remove(cardIn("big", 7)));
    QVERIFY(QFile::rename(replacement, cardIn("big", 7)));
    MakeCard(cardIn("small", 2), SolidPicture(4, 4), MainIni("k", "Cy"));
    QCOMPARE(artists("Cy"),
        QStringList({ QStringLiteral("big|c7.vlm"), QStringLiteral("small|c0.vlm"),
            QStringLiteral("small|c2.vlm") }));
    // Of the 302 cards two now belong to "Cy", the rewritten one and the replaced one; the third
    // "Cy" card was added and takes nothing away.
    QCOMPARE(artists("Ann").size(), 300);
}

void BrowseCoreTest::resultsRoundTrip()
{
    const QString path = m_env.path(QStringLiteral("results1.txt"));
    // The rows cover a blank in the name, a card in the root with an empty folder, and a letter
    // beyond ASCII.
    const QList<Hit> rows { { QStringLiteral("a b.vlm"), QStringLiteral("Birthday\\Kids") },
        { QStringLiteral("root.vlm"), QString() },
        { QStringLiteral("\u00e4.vlm"), QStringLiteral("X") } };
    FindResults::Write(path, rows);
    const QList<Hit> back = FindResults::Read(path);
    QCOMPARE(back.size(), 3);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(back[n].fileName, rows[n].fileName);
        QCOMPARE(back[n].folder, rows[n].folder);
    }
    // The project's own INI reader sees the same keys.
    QCOMPARE(ReadIniString(path, QStringLiteral("Items"), QStringLiteral("Count"), QString()),
        QStringLiteral("3"));
    // Asks with other letter case than the file has, since sections and keys are matched without
    // regard to it.
    QCOMPARE(ReadIniString(path, QStringLiteral("items"), QStringLiteral("sub item 0"), QString()),
        QStringLiteral("Birthday\\Kids"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Pins the exact bytes at the head of the section: the count first, a blank inside "Item 0"
    // and CRLF line ends.
    QVERIFY(file.readAll().contains("[Items]\r\nCount=3\r\nItem 0=a b.vlm\r\n"));
}

void BrowseCoreTest::shorterListKeepsLaterKeys()
{
    const QString path = m_env.path(QStringLiteral("results2.txt"));
    // Starts from a file that already has another section and a count of 9, neither of which came
    // from Write.
    WriteFile(path, "[Other]\r\nKeep=1\r\n[Items]\r\nCount=9\r\n");
    FindResults::Write(path,
        { { QStringLiteral("a.vlm"), QStringLiteral("A") },
            { QStringLiteral("b.vlm"), QStringLiteral("B") } });
    // Count goes from 2 to 1 and row 0 is written over, including its folder, which must change
    // from "A" to empty. Item 1 stays in the file, but Read stops at the count and returns one
    // row.
    FindResults::Write(path, { { QStringLiteral("c.vlm"), QString() } });
    const QList<Hit> back = FindResults::Read(path);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].fileName, QStringLiteral("c.vlm"));
    QCOMPARE(back[0].folder, QString());
    QCOMPARE(ReadIniString(path, QStringLiteral("Items"), QStringLiteral("Item 1"), QString()),
        QStringLiteral("b.vlm"));
    QCOMPARE(ReadIniString(path, QStringLiteral("Other"), QStringLiteral("Keep"), QString()),
        QStringLiteral("1"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The count is changed in place; a second Count line would show that it had been appended.
    QCOMPARE(file.readAll().count("Count="), 1);
}

void BrowseCoreTest::resultsFileQuirks()
{
    QVERIFY(FindResults::Read(m_env.path(QStringLiteral("missing.txt"))).isEmpty());
    const QString noCount = m_env.path(QStringLiteral("results3.txt"));
    WriteFile(noCount, "[Items]\r\nItem 0=a.vlm\r\n");
    // Without a count there are no rows, even though Item 0 is there.
    QVERIFY(FindResults::Read(noCount).isEmpty());
    // Rows without a file name are passed over; keys and quotes as the INI dialect reads them.
    const QString gaps = m_env.path(QStringLiteral("results4.txt"));
    // Count is 3, but Item 0 is empty and drops out, which leaves two rows. Item 1 loses its
    // quotes and the blanks around it; Item 2 has no Sub Item and so gets an empty folder.
    WriteFile(gaps,
        "[ITEMS]\r\n count = 3\r\nItem 0=\r\nitem 1 = \"b.vlm\"\r\nSub Item 1=B\r\nItem "
        "2=c.vlm\r\n");
    const QList<Hit> back = FindResults::Read(gaps);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].fileName, QStringLiteral("b.vlm"));
    QCOMPARE(back[0].folder, QStringLiteral("B"));
    QCOMPARE(back[1].folder, QString());
}

void BrowseCoreTest::columns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // The widths show that 17 is taken off before whole columns of 203 are counted: 423 - 17 = 406
    // holds exactly two, while 625 - 17 = 608 is one pixel short of three. Widths too small for
    // one column still give 1, so callers can divide by the result.
    QTest::newRow("two") << 2 * 203 + 17 << 2;
    QTest::newRow("just short of three") << 3 * 203 + 16 << 2;
    QTest::newRow("one exactly") << 203 + 17 << 1;
    QTest::newRow("narrower than one") << 150 << 1;
    QTest::newRow("nothing") << 0 << 1;
}

void BrowseCoreTest::columns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(ThumbGrid::Columns(width, 17), columns);
}

void BrowseCoreTest::cellPlacement()
{
    // Both values are the first number divided by the columns, with the fraction dropped: 5 / 2 =
    // 2 and 5 / 1 = 5.
    QCOMPARE(ThumbGrid::ScrollMaximum(5, 2), 2);
    QCOMPARE(ThumbGrid::ScrollMaximum(5, 1), 5);
    // Cells are counted from 0, so 3 in two columns is 3 % 2 = 1 across and 3 / 2 = 1 down. Cells
    // lie 196 apart across and 116 down, starting at 8; the frame reaches 4 pixels past the
    // picture on each side.
    const ThumbGrid::Cell cell = ThumbGrid::CellAt(3, 2, 0); // column 1, row 1
    QCOMPARE(cell.picture, QRect(8 + 196, 8 + 116, 149, 81));
    QCOMPARE(cell.frame, QRect(8 + 196 - 4, 8 + 116 - 4, 157, 89));
    QCOMPARE(cell.label, QPoint(8 + 196, 8 + 116 + 81 + 6));
    // The last argument is the row shown at the top: with row 1 there, cell 3 moves up to y = 8
    // and cell 4, in row 2, takes the second place.
    QCOMPARE(ThumbGrid::CellAt(3, 2, 1).picture.topLeft(), QPoint(8 + 196, 8));
    QCOMPARE(ThumbGrid::CellAt(4, 2, 1).picture.topLeft(), QPoint(8, 8 + 116));
    // A 400-pixel panel shows rows whose top lies above its bottom: 4 rows of 2.
    QCOMPARE(ThumbGrid::LastVisibleCell(400, 2, 0, 50), 8);
    // One row further down adds two cells: 8 + 2 = 10.
    QCOMPARE(ThumbGrid::LastVisibleCell(400, 2, 1, 50), 10);
    // Rows 24 to 27 would reach cell 56, so the result is held to the 50 cells there are.
    QCOMPARE(ThumbGrid::LastVisibleCell(400, 2, 24, 50), 50);
}

void BrowseCoreTest::thumbnailOfOneCard()
{
    const QString big = m_env.path(QStringLiteral("thumbs/big.vlm"));
    MakeCardFromBytes(big, JpegBytes(SolidPicture(1600, 1200)), MainIni("", ""));
    QString error;
    // The picture keeps its proportions and the height decides: 1600 * 81 / 1200 = 108, narrower
    // than the 149 a cell offers.
    QCOMPARE(ThumbnailLoader::LoadCardThumbnail(big, ThumbGrid::PictureSize, &error).size(),
        QSize(108, 81));

    const QString noPicture = m_env.path(QStringLiteral("thumbs/nopicture.vlm"));
    // Puts the INI text where the other cards have their picture, under the ending ".ini". A card
    // without a picture gives a null image but no error, unlike the undecodable one below.
    MakeCardFromBytes(noPicture, MainIni("", ""), QByteArray(), QStringLiteral(".ini"));
    QVERIFY(ThumbnailLoader::LoadCardThumbnail(noPicture, ThumbGrid::PictureSize, &error).isNull());
    QVERIFY(error.isEmpty());

    const QString bad = m_env.path(QStringLiteral("thumbs/bad.vlm"));
    MakeCardFromBytes(bad, "not a picture", MainIni("", ""));
    QVERIFY(ThumbnailLoader::LoadCardThumbnail(bad, ThumbGrid::PictureSize, &error).isNull());
    QVERIFY(!error.isEmpty());
}

void BrowseCoreTest::loaderDropsAnEarlierList()
{
    QStringList first, second;
    // These cards go into the folder whose cards manyFoldersComeInWalkOrder counts exactly, so
    // this test must stay after that one.
    for (int i = 0; i < 40; ++i) {
        first << m_env.path(QStringLiteral("many/a%1.vlm").arg(i));
        MakeCardFromBytes(first.last(), JpegBytes(SolidPicture(800, 600)), QByteArray());
    }
    second << m_env.path(QStringLiteral("thumbs/big.vlm"))
           << m_env.path(QStringLiteral("thumbs/bad.vlm"));
    ThumbnailLoader loader;
    QSignalSpy loaded(&loader, &ThumbnailLoader::loaded);
    QSignalSpy finished(&loader, &ThumbnailLoader::finished);
    loader.Start(first, ThumbGrid::PictureSize);
    loader.Prefer(30);
    // Starts the second list at once, while the forty large pictures of the first are likely still
    // being decoded. Its indexes count from 0 again, so a late result of the first list could pass
    // for one of the second.
    loader.Start(second, ThumbGrid::PictureSize);
    QVERIFY(finished.wait(10000));
    // The undecodable card is reported as well, so both cards of the list give a signal.
    QCOMPARE(loaded.size(), 2);
    // A set, because the order of arrival is not checked; together with the count of 2 it proves
    // that both indexes came once.
    QSet<int> indexes;
    for (const QList<QVariant>& arguments : loaded)
        indexes << arguments[0].toInt();
    QCOMPARE(indexes, (QSet<int> { 0, 1 }));
    // Runs the event loop a little longer, so that signals still queued would be delivered and
    // counted.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 2); // nothing of the first list arrives late
    QVERIFY(!loader.IsLoading());
}

// Runs on a QCoreApplication, which needs no display; the tests create no widgets.
QTEST_GUILESS_MAIN(BrowseCoreTest)
#include "tst_browsecore.moc"
