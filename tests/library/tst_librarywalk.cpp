/*
 * Checks folder listing, card order, size text, node paths and the folder tree, mostly against
 * real files. The tests that need files build them in sub-folders of their own under the shared
 * m_env, so their listings don't mix. Walk's order is not relied on, so its lists are sorted
 * before a comparison, while the cards of WalkInListOrder and the tree's kept cards must already
 * arrive in the order CardListOrder defines.
 */
#include "common/TestEnvironment.h"
#include "library/CardListOrder.h"
#include "library/FolderTree.h"
#include "library/LibraryWalk.h"
#include "library/NodePaths.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using CardListOrder::EntryKind;

class LibraryWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void judgesEntries();
    void unreadableFolderGivesNothing();
    void listOrder();
    void bigFolderSortsInTheListOrder();
    void sizeText_data();
    void sizeText();
    void nodePathMapsToFolder();
    void folderTreeCountsDepthFirst();

private:
    // The file's own name becomes its content. A failed QVERIFY returns only from this helper: the
    // test is marked as failed, but its body runs on.
    void touch(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(QFileInfo(path).fileName().toUtf8()) > 0);
    }
    TestEnvironment m_env;
};

void LibraryWalkTest::judgesEntries()
{
    const QString root = m_env.path(QStringLiteral("walk"));
    for (const char* folder : { "Birthday", ".hidden", "Thank You" })
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
    // The ending is matched by case, so Birthday.VLM is no card, and needs no dot, so oddvlm is
    // one. A leading dot hides a folder but not a card: .hidden is left out below, .secret.vlm
    // stays.
    for (const char* file :
        { "apple.vlm", "Zebra.vlm", "Birthday.VLM", "notes.txt", "oddvlm", ".secret.vlm" })
        touch(root + QLatin1Char('/') + QLatin1String(file));
    // A link to a folder is listed neither as a folder nor as a card; a link to a card file counts
    // as a card.
    QVERIFY(QFile::link(root + QStringLiteral("/Birthday"), root + QStringLiteral("/Loop")));
    QVERIFY(QFile::link(root + QStringLiteral("/apple.vlm"), root + QStringLiteral("/linked.vlm")));

    // The target is never created, yet the link is expected among the cards.
    QVERIFY(QFile::link(root + QStringLiteral("/gone"), root + QStringLiteral("/dangling.vlm")));

    LibraryWalk::Entries entries = LibraryWalk::Walk(root);
    LibraryWalk::Entries inListOrder = LibraryWalk::WalkInListOrder(root);
    entries.folders.sort();
    entries.cards.sort();
    // Only the folders are sorted here; the cards must come in order by themselves.
    inListOrder.folders.sort();
    const QStringList folders { QStringLiteral("Birthday"), QStringLiteral("Thank You") };
    QCOMPARE(entries.folders, folders);
    QCOMPARE(inListOrder.folders, folders);
    QStringList foldersAlone = LibraryWalk::Folders(root);
    foldersAlone.sort();
    QCOMPARE(foldersAlone, folders);
    QCOMPARE(entries.cards,
        (QStringList { QStringLiteral(".secret.vlm"), QStringLiteral("Zebra.vlm"),
            QStringLiteral("apple.vlm"), QStringLiteral("dangling.vlm"),
            QStringLiteral("linked.vlm"), QStringLiteral("oddvlm") }));
    QCOMPARE(inListOrder.cards, entries.cards); // these sort alike either way
}

void LibraryWalkTest::unreadableFolderGivesNothing()
{
    const QString missing = m_env.path(QStringLiteral("missing"));
    for (const LibraryWalk::Entries& entries :
        { LibraryWalk::Walk(missing), LibraryWalk::WalkInListOrder(missing) }) {
        QVERIFY(entries.folders.isEmpty());
        QVERIFY(entries.cards.isEmpty());
    }
    QVERIFY(LibraryWalk::Folders(m_env.path(QStringLiteral("missing"))).isEmpty());
}

void LibraryWalkTest::listOrder()
{
    struct Entry {
        EntryKind kind;
        QString caption;
    };
    QList<Entry> entries { { EntryKind::MoreCards, CardListOrder::MoreCards() },
        { EntryKind::Card, QStringLiteral("apple.vlm") },
        { EntryKind::ViewThumbnails, CardListOrder::ViewThumbnails() },
        { EntryKind::Card, QStringLiteral("Zebra.vlm") },
        { EntryKind::Card, QStringLiteral("_under.vlm") },
        { EntryKind::Card, QStringLiteral("\u00e9t\u00e9.vlm") },
        // Past U+FFFF after U+FF21, as their UTF-8 bytes sort, though UTF-16 puts it first.
        { EntryKind::Card, QStringLiteral("\U0001F600.vlm") },
        { EntryKind::Card, QStringLiteral("\uFF21.vlm") },
        { EntryKind::Card, QStringLiteral("Zebra2.vlm") } };
    // ViewThumbnails must end up first and MoreCards last, with the cards between them by name. Z
    // (0x5A) precedes _ (0x5F), which precedes a (0x61); Zebra.vlm precedes Zebra2.vlm because the
    // dot (0x2E) is below 2 (0x32).
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return CardListOrder::Before({ a.kind, a.caption }, { b.kind, b.caption });
    });
    QStringList captions;
    for (const Entry& entry : entries)
        captions << entry.caption;
    QCOMPARE(captions,
        (QStringList { CardListOrder::ViewThumbnails(), QStringLiteral("Zebra.vlm"),
            QStringLiteral("Zebra2.vlm"), QStringLiteral("_under.vlm"), QStringLiteral("apple.vlm"),
            QStringLiteral("\u00e9t\u00e9.vlm"), QStringLiteral("\uFF21.vlm"),
            QStringLiteral("\U0001F600.vlm"), CardListOrder::MoreCards() }));
}

void LibraryWalkTest::bigFolderSortsInTheListOrder()
{
    // Enough cards for several runs sorted apart, the last one short; many names share their
    // start, and a folder among them is no card.
    const QString root = m_env.path(QStringLiteral("big"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Zebra 1.vlm")));
    const QStringList stems { QStringLiteral("Zebra"), QStringLiteral("apple"),
        QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\U0001F600"), QStringLiteral("_") };
    // 7919 and 9001 share no factor, so all 9000 numbers differ and no file replaces another, yet
    // they come scattered: i = 0, 1, 2 give 0, 7919 and 6837 (15838 - 9001).
    for (int i = 0; i < 9000; ++i) {
        QFile card(root + QLatin1Char('/') + stems.at(i % stems.size())
            + QString::number((i * 7919) % 9001) + QStringLiteral(".vlm"));
        QVERIFY(card.open(QIODevice::WriteOnly));
    }
    // The unordered walk sorted with NameBefore serves as the reference. Its count shows first
    // that the folder was left out and no card was lost.
    QStringList expected = LibraryWalk::Walk(root).cards;
    QCOMPARE(expected.size(), 9000);
    std::sort(expected.begin(), expected.end(), CardListOrder::NameBefore);
    const LibraryWalk::Entries entries = LibraryWalk::WalkInListOrder(root);
    QCOMPARE(entries.cards, expected);
    QCOMPARE(entries.folders, QStringList { QStringLiteral("Zebra 1.vlm") });
}

void LibraryWalkTest::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // A kilobyte is 1000 bytes here and the rest is cut off, not rounded: 1234567 gives 1234.
    QTest::newRow("empty") << qint64(0) << QStringLiteral("<1KB");
    QTest::newRow("999") << qint64(999) << QStringLiteral("<1KB");
    QTest::newRow("1000") << qint64(1000) << QStringLiteral("1KB");
    QTest::newRow("1234567") << qint64(1234567) << QStringLiteral("1234KB");
}

void LibraryWalkTest::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(CardListOrder::SizeText(bytes), text);
}

void LibraryWalkTest::nodePathMapsToFolder()
{
    const QString program = m_env.programFolder();
    // The top node's name differs in case from its folder's, so it is mapped; the parts after it
    // keep their spelling and their backslashes become slashes.
    QCOMPARE(NodePaths::FolderOfNodePath(QStringLiteral("Cards and Stationery")),
        program + QStringLiteral("/Cards And Stationery"));
    QCOMPARE(NodePaths::FolderOfNodePath(QStringLiteral("Cards and Stationery\\Birthday\\Kids")),
        program + QStringLiteral("/Cards And Stationery/Birthday/Kids"));
    QCOMPARE(NodePaths::FolderOfNodePath(QString()), QString());
}

void LibraryWalkTest::folderTreeCountsDepthFirst()
{
    const QString root = m_env.path(QStringLiteral("tree"));
    // Made out of order: the tree lists each folder's sub-folders in collation order.
    for (const char* folder : { "b/y", "a/z", "a/x/deep", "c" })
        QVERIFY(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)));
    for (const char* card : { "a/x/two.vlm", "a/x/One.vlm", "a/x/three.vlm" })
        touch(root + QLatin1Char('/') + QLatin1String(card));
    // An index in this list is a position in the depth-first count: 0 is the root, 2 is a/x, and
    // a/z gets 4 because a/x/deep comes before it.
    const QStringList paths { QString(), QStringLiteral("a"), QStringLiteral("a/x"),
        QStringLiteral("a/x/deep"), QStringLiteral("a/z"), QStringLiteral("b"),
        QStringLiteral("b/y"), QStringLiteral("c") };
    const FolderTree tree = ListFolderTree(root, 2);
    QCOMPARE(qsizetype(tree.folders.size()), paths.size() - 1);
    // The tree leaves out the root, so entry i belongs to path i + 1. Depth is 1 right below the
    // root: a/x/deep has two slashes and depth 3.
    for (size_t i = 0; i < tree.folders.size(); ++i) {
        const QString path = paths.at(qsizetype(i) + 1);
        QCOMPARE(tree.folders.at(i).name, path.section(QLatin1Char('/'), -1));
        QCOMPARE(tree.folders.at(i).depth, int(path.count(QLatin1Char('/'))) + 1);
    }
    QCOMPARE(tree.keptFolder, root + QStringLiteral("/a/x"));
    // Comparing with a sorted copy shows that keptCards already came in list order: One, three,
    // two.
    QStringList cards = tree.keptCards;
    std::sort(cards.begin(), cards.end(), CardListOrder::NameBefore);
    QCOMPARE(tree.keptCards, cards);
    QCOMPARE(tree.keptCards.size(), 3);
    // Every position keeps its own folder; past the last, none.
    for (qsizetype position = 0; position < paths.size(); ++position)
        QCOMPARE(ListFolderTree(root, int(position)).keptFolder,
            QDir::cleanPath(root + QLatin1Char('/') + paths.at(position)));
    QVERIFY(ListFolderTree(root, int(paths.size())).keptFolder.isEmpty());
}

QTEST_GUILESS_MAIN(LibraryWalkTest)
#include "tst_librarywalk.moc"
