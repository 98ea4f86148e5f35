/*
 * Opens thumbnail windows through the main window's commands and follows a chosen folder to its
 * cells and pictures, and a clicked name back to the card opened in the main window. Loading goes
 * on after a folder is chosen, so tests wait for it with waitLoaded() or the QTRY macros before
 * they count pictures. openThumbs() returns only when the new window has made its own first choice
 * of folder. The windows are held by QPointer, which turns null when a closed window is deleted,
 * and the tests use that to see it go.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "browse/Tfrm_Thumb.h"
#include "browse/ThumbPanel.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "platform/PictureControl.h"
#include "settings/Settings.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeWidget>
#include <QtTest>

// Thumbnail windows over a small library, opened from the main window.
class ThumbsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTheMainWindowsFolder();
    void emptyFolderShowsNothing();
    void gridLayout();
    void switchingFoldersWhileLoading();
    void clickingANameOpensThatCard_data();
    void clickingANameOpensThatCard();
    void paneWidthComesBack();

private:
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    QPointer<Tfrm_Thumb> openThumbs(const char* command = "mnu_ViewThumbnails");
    void showMainFolder(const QString& caption);
    void choose(Tfrm_Thumb& thumbs, const QString& caption);
    static bool waitLoaded(Tfrm_Thumb& thumbs);
    static QStringList shownNames(const ThumbPanel& panel);

    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
};

// Alphabetical order without regard to case; in byte order Banana and Date would come first. Entry
// 3, Date.vlm, is the card that init() gives unreadable bytes, hence the special place of index 3
// in the tests.
static const QStringList Fruit { QStringLiteral("apple.vlm"), QStringLiteral("Banana.vlm"),
    QStringLiteral("cherry.vlm"), QStringLiteral("Date.vlm"), QStringLiteral("elder.vlm") };

void ThumbsTest::initTestCase()
{
    // Fixes the locale for the whole run, so that the expected name order does not hang on the
    // machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void ThumbsTest::init()
{
    m_env.reset();
    const QByteArray picture = JpegBytes(SolidPicture(1600, 1200));
    const QByteArray ini("[Main]\r\nArtist=Ann\r\n");
    for (const QString& name : Fruit)
        MakeCardFromBytes(root() + QStringLiteral("/Birthday/") + name,
            name == Fruit[3] ? "broken" : picture, ini);
    // The 120 large pictures, big000 to big119, keep the loader busy long enough for a test to act
    // in the middle of it.
    for (int i = 0; i < 120; ++i)
        MakeCardFromBytes(root() + QStringLiteral("/Big/big%1.vlm").arg(i, 3, 10, QLatin1Char('0')),
            picture, ini);
    QDir().mkpath(root() + QStringLiteral("/Empty"));
    m_window = std::make_unique<Tfrm_VLMMain>();
    QSignalSpy finished(m_window.get(), &Tfrm_VLMMain::startupFinished);
    m_window->show();
    QVERIFY(finished.wait(3000));
}

void ThumbsTest::cleanup()
{
    // Thumbnail windows still open are children of the main window and go with it.
    m_window.reset();
}

// Finds the new window as the one child that was not there before the command, since others may be
// open already. Returns null when none appeared or when it selected no folder in time.
QPointer<Tfrm_Thumb> ThumbsTest::openThumbs(const char* command)
{
    const QList<Tfrm_Thumb*> before = m_window->findChildren<Tfrm_Thumb*>();
    m_window->commands()->action(QLatin1String(command))->trigger();
    QPointer<Tfrm_Thumb> opened;
    for (Tfrm_Thumb* thumbs : m_window->findChildren<Tfrm_Thumb*>())
        if (!before.contains(thumbs))
            opened = thumbs;
    // The start-up timer chooses the main window's folder; choices in a test come after it.
    if (opened
        && !QTest::qWaitFor([&opened] { return !opened->tree()->selectedItems().isEmpty(); }))
        return nullptr;
    return opened;
}

// Moving the current item is not enough for the main window: TreeView1Click() then does what a
// click would. A caption that is not in the tree yields a null item.
void ThumbsTest::showMainFolder(const QString& caption)
{
    QTreeWidget* tree = m_window->library()->tree();
    tree->setCurrentItem(tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    m_window->library()->TreeView1Click();
}

// In the thumbnail window the change of current item alone starts loading; no click handler has to
// be called.
void ThumbsTest::choose(Tfrm_Thumb& thumbs, const QString& caption)
{
    thumbs.tree()->setCurrentItem(
        thumbs.tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
}

// Returns at once when nothing is loading, so the folder must be chosen first. False means that
// ten seconds were not enough.
bool ThumbsTest::waitLoaded(Tfrm_Thumb& thumbs)
{
    return QTest::qWaitFor([&thumbs] { return !thumbs.isLoading(); }, 10000);
}

// Lists only cards that have a cell at the moment. Those scrolled out of view have none, so there
// can be fewer names than cards.
QStringList ThumbsTest::shownNames(const ThumbPanel& panel)
{
    QStringList names;
    for (const ThumbCell* cell : panel.findChildren<ThumbCell*>())
        names << cell->fileName();
    return names;
}

void ThumbsTest::opensOnTheMainWindowsFolder()
{
    showMainFolder(QStringLiteral("Birthday"));
    QPointer<Tfrm_Thumb> thumbs = openThumbs();
    QVERIFY(thumbs);
    QCOMPARE(thumbs->size(), Tfrm_Thumb::DesignedSize);
    QTreeWidgetItem* rootNode = thumbs->tree()->topLevelItem(0);
    QCOMPARE(rootNode->text(0), QStringLiteral("Cards and Stationery"));
    QVERIFY(rootNode->isExpanded());
    QCOMPARE(rootNode->childCount(), 3);
    // The start-up timer chose the main window's folder.
    QCOMPARE(LibraryPane::NodePath(thumbs->tree()->currentItem()),
        QStringLiteral("Cards and Stationery\\Birthday"));

    // Birthday is already current, and choosing it again would change nothing. Going by way of
    // Empty starts a new load, whose state is checked before any event is processed.
    choose(*thumbs, QStringLiteral("Empty"));
    choose(*thumbs, QStringLiteral("Birthday"));
    QVERIFY(thumbs->isLoading());
    QCOMPARE(thumbs->panel()->caption(), Tfrm_Thumb::LoadingCaption());
    QVERIFY(waitLoaded(*thumbs));
    QCOMPARE(thumbs->panel()->caption(), QString());

    ThumbPanel* panel = thumbs->panel();
    QCOMPARE(panel->cardCount(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(panel->fileName(i), Fruit[i]); // locale order, not the card list's byte order
    QCOMPARE(thumbs->loadedCount(), 5);
    ThumbCell* cell = panel->cellOf(0);
    QVERIFY(cell && cell->isVisible());
    QCOMPARE(cell->picture()->image().size(), QSize(108, 81));
    QVERIFY(cell->link()->text().contains(QStringLiteral("apple.vlm")));
    // A picture that cannot be read leaves its cell empty, with the reason in it.
    ThumbCell* broken = panel->cellOf(3);
    QVERIFY(broken->picture()->image().isNull());
    QVERIFY(!broken->picture()->errorText().isEmpty());

    // The card list's entry opens another window of its own.
    QTreeWidget* list = m_window->library()->list();
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    m_window->opener()->ListView1Click();
    QCOMPARE(m_window->findChildren<Tfrm_Thumb*>().size(), 2);
}

void ThumbsTest::emptyFolderShowsNothing()
{
    QPointer<Tfrm_Thumb> thumbs = openThumbs();
    // Birthday is left at once, with its load under way, so the empty folder has to drop both the
    // pending work and the cells. Nothing is waited for: the window must be idle straight away.
    choose(*thumbs, QStringLiteral("Birthday"));
    choose(*thumbs, QStringLiteral("Empty"));
    QVERIFY(!thumbs->isLoading());
    QCOMPARE(thumbs->panel()->cardCount(), 0);
    QCOMPARE(thumbs->panel()->caption(), QString());
    QVERIFY(thumbs->panel()->findChildren<ThumbCell*>().isEmpty());
    QCOMPARE(thumbs->panel()->scrollBar()->maximum(), 0);
}

void ThumbsTest::gridLayout()
{
    QPointer<Tfrm_Thumb> thumbs = openThumbs();
    thumbs->splitter()->setSizes({ 160, 500 });
    ThumbPanel* panel = thumbs->panel();
    const int bar = panel->scrollBar()->width();
    // A column counts as 203 pixels wide, so a free width of 406 to 608 makes two columns, which
    // the positions below rely on.
    QVERIFY(panel->width() - bar >= 2 * 203 && panel->width() - bar < 3 * 203);
    QCOMPARE(panel->scrollBar()->geometry(), QRect(panel->width() - bar, 0, bar, panel->height()));
    choose(*thumbs, QStringLiteral("Birthday"));
    QVERIFY(waitLoaded(*thumbs));

    // Two columns: five cards fill three rows, and the scroll bar reaches 2.
    QCOMPARE(panel->scrollBar()->maximum(), 2);
    QCOMPARE(panel->scrollBar()->pageStep(), 6);
    // Card 3 sits in the second column of the second row, at x = 8 + 196 = 204 and y = 8 + 116 =
    // 124. Card 4 starts the third row, and its link lies 6 pixels below the 81-pixel picture.
    QCOMPARE(panel->cellOf(3)->picture()->mapTo(panel, QPoint(0, 0)), QPoint(8 + 196, 8 + 116));
    QCOMPARE(panel->cellOf(4)->link()->mapTo(panel, QPoint(0, 0)), QPoint(8, 8 + 2 * 116 + 81 + 6));
    // One step scrolls one row, here two cards: card 1 loses its cell and card 2 moves to the top
    // left.
    panel->scrollBar()->setValue(1);
    QVERIFY(!panel->cellOf(1));
    QCOMPARE(panel->cellOf(2)->picture()->mapTo(panel, QPoint(0, 0)), QPoint(8, 8));
    QCOMPARE(panel->cellOf(2)->fileName(), Fruit[2]);

    // Narrower than one column: one column all the same.
    thumbs->splitter()->setSizes({ 600, 120 });
    QVERIFY(panel->width() < 203 + bar);
    panel->scrollBar()->setValue(0);
    // Both maxima equal cards divided by columns with the remainder dropped: 5 / 1 = 5 here, 5 / 2
    // = 2 above.
    QCOMPARE(panel->scrollBar()->maximum(), 5);
    QCOMPARE(panel->cellOf(1)->picture()->mapTo(panel, QPoint(0, 0)), QPoint(8, 8 + 116));
}

void ThumbsTest::switchingFoldersWhileLoading()
{
    QPointer<Tfrm_Thumb> thumbs = openThumbs();
    choose(*thumbs, QStringLiteral("Big"));
    QVERIFY(thumbs->isLoading());
    // Waits for the first picture, so that the switch comes while the loader is at work and not
    // before it has begun.
    QTRY_VERIFY(thumbs->panel()->hasPicture(0));
    choose(*thumbs, QStringLiteral("Birthday"));
    QVERIFY(waitLoaded(*thumbs));
    QTest::qWait(100); // anything of the first folder still on its way would arrive now
    QCOMPARE(thumbs->panel()->cardCount(), 5);
    // The unreadable card counts as loaded although it has no picture, which is why the count is 5
    // while hasPicture(3) is false.
    QCOMPARE(thumbs->loadedCount(), 5);
    const QStringList names = shownNames(*thumbs->panel());
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QVERIFY2(Fruit.contains(name), qPrintable(name));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(thumbs->panel()->hasPicture(i), i != 3);
}

void ThumbsTest::clickingANameOpensThatCard_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("whileLoading");
    QTest::newRow("small letter") << QStringLiteral("Birthday") << QStringLiteral("apple.vlm")
                                  << false;
    QTest::newRow("capital letter")
        << QStringLiteral("Birthday") << QStringLiteral("Banana.vlm") << false;
    // Clicks the first card of the big folder as soon as its own picture is there, without waiting
    // for the other 119.
    QTest::newRow("while loading") << QStringLiteral("Big") << QStringLiteral("big000.vlm") << true;
}

void ThumbsTest::clickingANameOpensThatCard()
{
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(bool, whileLoading);
    // The main window starts on a folder that holds none of the cards, so the right node at the
    // end can only come from the click.
    showMainFolder(QStringLiteral("Empty"));
    QPointer<Tfrm_Thumb> thumbs = openThumbs("mnu_ViewThumbnails");
    choose(*thumbs, folder);
    ThumbPanel* panel = thumbs->panel();
    // The search has no other end than a match, so the data rows must name a card that is in the
    // folder.
    int index = 0;
    while (panel->fileName(index) != fileName)
        ++index;
    if (whileLoading)
        QTRY_VERIFY(panel->hasPicture(index));
    else
        QVERIFY(waitLoaded(*thumbs));
    QLabel* link = panel->cellOf(index)->link();
    // A label reacts only where its link text is. The click is aimed near the left edge because a
    // short name might not reach the middle.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));

    QCOMPARE(LibraryPane::NodePath(m_window->library()->tree()->currentItem()),
        QStringLiteral("Cards and Stationery\\") + folder);
    QCOMPARE(m_window->state().OpenCard.CardFile,
        root() + QLatin1Char('/') + folder + QLatin1Char('/') + fileName);
    const QList<QTreeWidgetItem*> selected = m_window->library()->list()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->text(0), fileName);
    // The window closes itself after opening the card. Its deletion may need another turn of the
    // event loop, hence the wait.
    QTRY_VERIFY(!thumbs);
}

void ThumbsTest::paneWidthComesBack()
{
    QPointer<Tfrm_Thumb> thumbs = openThumbs();
    thumbs->splitter()->setSizes({ 230, 380 });
    // The splitter may adjust the sizes it is asked for, so the width it really took is the one
    // compared later.
    const int width = thumbs->splitter()->sizes().first();
    thumbs->move(40, 50);
    thumbs->close();
    // Waiting until the first window is deleted makes sure that its position and width are carried
    // over by what was saved, not by the window itself.
    QTRY_VERIFY(!thumbs);
    QCOMPARE(Settings::ThumbPaneAWidth.read(), QString::number(width));

    QPointer<Tfrm_Thumb> again = openThumbs();
    QCOMPARE(again->splitter()->sizes().first(), width);
    QCOMPARE(again->pos(), QPoint(40, 50));
}

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    ThumbsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_thumbs_ui.moc"
