/*
 * Drives the card library through the main window, or through a LibraryPane or CardCanvas standing
 * alone, and checks both what is shown and what ends up in files and settings. init() lays out the
 * same small library on disk before each test; startWindow() shows a window and waits for its
 * start-up, and clickFolder() and clickEntry() select an item and call its click handler. A folder
 * click also opens the folder's first card, whose INI file and picture lie beside the archive
 * while it is open; opening something else packs the edits back and removes them. Node and row
 * numbers count from 0 and depend on the files init() makes, so a folder or card added there
 * shifts the numbers in the tests.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "base/ProgramState.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/KeywordsPanel.h"
#include "library/CardListOrder.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// A library with a few folders and cards, the main window over it.
class LibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void treeFollowsTheWalkRules();
    void firstRunSelectsNodeThreeAndOpensEntryOne();
    void detailAndListViews();
    void openingAnotherCardWritesTheFirstBack();
    void moreCardsWritesBackAndShowsAdvert();
    void canvasBuildsBoxesByNumber();
    void badNumberShowsOpenErrorKeepingWhatWasBuilt();
    void keywordsFieldWritesTheIni();
    void lastFolderAndCardComeBack();
    void lastFolderNotANumber();
    void cardAddedAfterTheListingAheadHasItsRow();
    void firstRowsShowTheirCardsAsTheyAreAfterTheListingAhead_data();
    void firstRowsShowTheirCardsAsTheyAreAfterTheListingAhead();
    void layoutFollowsScrollPosition();
    void newPictureCentredInTheWholePane_data();
    void newPictureCentredInTheWholePane();
    void cardThatCannotBeShownChangesNothing_data();
    void cardThatCannotBeShownChangesNothing();
    void failedWriteBackIsToldAndKept();
    void keysAfterStartUpLeaveTheCardAlone();

private:
    // The folder on disk is spelled "And", while the tree's caption and the paths NodePath()
    // builds say "and". Use this one for files only.
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    std::unique_ptr<Tfrm_VLMMain> startWindow();
    void clickFolder(Tfrm_VLMMain& window, const QString& caption);
    void clickEntry(Tfrm_VLMMain& window, const QString& caption);
    QStringList listCaptions(const Tfrm_VLMMain& window) const;

    // One environment for the whole run. Its hives outlive a single test, so init() has to reset
    // it or a LastFolder stored by one test would steer the start-up of the next.
    TestEnvironment m_env;
};

static QByteArray Ini(const char* text)
{
    return QByteArray(text);
}

// Qt Test calls this before each test function and again for each data row. Birthday then lists as
// row 0 "View Thumbnails", 1 Zebra.vlm, 2 apple.vlm, 3 broken.vlm, 4 "More Cards and Stationery".
// The tree's nodes are 0 root, 1 Anniversary, 2 Birthday, 3 Kids.
void LibraryTest::init()
{
    m_env.reset();
    // The sizes and INI values are checked elsewhere: 300 x 200 tells apple's picture from
    // Zebra's, and Zebra's height of 400 gives the scroll range in the layout test.
    MakeCard(root() + QStringLiteral("/Birthday/apple.vlm"), SolidPicture(300, 200),
        Ini("[Main]\r\nArtist=Ann\r\nKeywords=fruit, "
            "red\r\n[Textbox1]\r\nVisible=Yes\r\nText=Hello\r\n"));
    MakeCard(root() + QStringLiteral("/Birthday/Zebra.vlm"), SolidPicture(200, 400),
        Ini("[Main]\r\nArtist=Zed\r\n"));
    // Expected to be missing from the list, because its extension is in capitals.
    WriteFile(root() + QStringLiteral("/Birthday/Loud.VLM"), "x");
    WriteFile(root() + QStringLiteral("/Birthday/broken.vlm"), "not a zip");
    QDir().mkpath(root() + QStringLiteral("/Anniversary"));
    QDir().mkpath(root() + QStringLiteral("/Birthday/Kids"));
    // Neither this folder nor the link below may appear in the tree. The link leads to Birthday,
    // so a walk that followed it would show Birthday's content twice and shift the node numbers.
    QDir().mkpath(root() + QStringLiteral("/.hidden"));
    QFile::link(root() + QStringLiteral("/Birthday"), root() + QStringLiteral("/Loop"));
}

// Prompts shown during start-up come before this returns, so a test that expects one makes its
// ScriptedPrompts first.
std::unique_ptr<Tfrm_VLMMain> LibraryTest::startWindow()
{
    auto window = std::make_unique<Tfrm_VLMMain>();
    // The spy has to exist before show(), or a signal sent from within show() would be missed.
    // wait() counts only signals still to come, hence the test for one that has already arrived:
    // without it such a start-up would cost the full three seconds.
    QSignalSpy finished(window.get(), &Tfrm_VLMMain::startupFinished);
    window->show();
    if (finished.isEmpty())
        finished.wait(3000);
    return window;
}

// Sets the current item and calls the handler itself, so no mouse position or scrolling is
// involved. The search goes through all levels and takes the first match, so captions used here
// should be unique in the tree.
void LibraryTest::clickFolder(Tfrm_VLMMain& window, const QString& caption)
{
    QTreeWidget* tree = window.library()->tree();
    const QList<QTreeWidgetItem*> found
        = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    window.library()->TreeView1Click();
}

void LibraryTest::clickEntry(Tfrm_VLMMain& window, const QString& caption)
{
    QTreeWidget* list = window.library()->list();
    const QList<QTreeWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // The old selection is cleared first so that the handler finds just the wanted row selected.
    list->clearSelection();
    found.first()->setSelected(true);
    window.opener()->ListView1Click();
}

QStringList LibraryTest::listCaptions(const Tfrm_VLMMain& window) const
{
    QStringList captions;
    QTreeWidget* list = window.library()->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        captions << list->topLevelItem(i)->text(0);
    return captions;
}

void LibraryTest::treeFollowsTheWalkRules()
{
    auto window = startWindow();
    QTreeWidget* tree = window->library()->tree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* rootNode = tree->topLevelItem(0);
    QCOMPARE(rootNode->text(0), QStringLiteral("Cards and Stationery"));
    QStringList children;
    for (int i = 0; i < rootNode->childCount(); ++i)
        children << rootNode->child(i)->text(0);
    // The hidden folder and the link are left out, and the remaining folders come in alphabetical
    // order. The numbers stored in LastFolder count along this order.
    QCOMPARE(children, (QStringList { QStringLiteral("Anniversary"), QStringLiteral("Birthday") }));
    QCOMPARE(LibraryPane::NodePath(rootNode->child(1)->child(0)),
        QStringLiteral("Cards and Stationery\\Birthday\\Kids"));
}

// The hives are empty after the reset, so no folder or card is remembered and the defaults apply:
// node 3 and row 1.
void LibraryTest::firstRunSelectsNodeThreeAndOpensEntryOne()
{
    auto window = startWindow();
    // Nodes in depth-first order: root, Anniversary, Birthday, Kids.
    QCOMPARE(window->library()->tree()->currentItem()->text(0), QStringLiteral("Kids"));
    QCOMPARE(window->state().CurrentFolder, root() + QStringLiteral("/Birthday/Kids"));
    // Entry 1 of an empty folder is the advert.
    QCOMPARE(listCaptions(*window),
        (QStringList {
            QStringLiteral("View Thumbnails"), QStringLiteral("More Cards and Stationery") }));
    // The advert is a picture without a card: the canvas shows it while OpenCard stays closed.
    QVERIFY(!window->state().OpenCard.isOpen());
    QVERIFY(window->canvas()->picture()->isVisibleTo(window->canvas()));
    QVERIFY(!window->library()->isReportView());
}

void LibraryTest::detailAndListViews()
{
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    // Capitals sort before small letters, so Zebra comes ahead of apple. The two fixed rows stay
    // at the ends whatever the cards are called.
    QCOMPARE(listCaptions(*window),
        (QStringList { QStringLiteral("View Thumbnails"), QStringLiteral("Zebra.vlm"),
            QStringLiteral("apple.vlm"), QStringLiteral("broken.vlm"),
            QStringLiteral("More Cards and Stationery") }));
    QTreeWidget* list = window->library()->list();
    // The list view neither reads nor examines a card: its columns are hidden.
    QCOMPARE(list->topLevelItem(3)->text(1), QString());
    QCOMPARE(list->topLevelItem(2)->text(2), QString());
    // The rows were listed without details, so the switch itself has to fill them in, and has to
    // be done with these rows when trigger() returns: the checks below do not wait.
    window->commands()->action(QStringLiteral("btn_DetailView"))->trigger();
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsReport"));
    // broken.vlm holds 9 bytes. Its size comes from the file and is shown even though the archive
    // cannot be read.
    QCOMPARE(list->topLevelItem(3)->text(1), QStringLiteral("<1KB"));
    QCOMPARE(list->topLevelItem(2)->text(1),
        CardListOrder::SizeText(QFileInfo(root() + QStringLiteral("/Birthday/apple.vlm")).size()));
    QCOMPARE(list->topLevelItem(2)->text(2), QStringLiteral("Ann"));
    QCOMPARE(list->topLevelItem(2)->text(3), QStringLiteral("fruit, red"));
    QCOMPARE(list->topLevelItem(3)->text(2), QString()); // not a ZIP: empty details
    QVERIFY(!list->isColumnHidden(2));
    window->commands()->action(QStringLiteral("btn_ListView"))->trigger();
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsList"));
    QVERIFY(list->isColumnHidden(2));
    // Reading the details never writes into the folder (Zebra.vlm is the open card).
    QVERIFY(!QFile::exists(root() + QStringLiteral("/Birthday/apple.ini")));
    QVERIFY(!QFile::exists(root() + QStringLiteral("/Birthday/broken.ini")));
}

// Follows one edit from the INI file beside the card into the archive, and checks that the files
// beside the card go once it is packed.
void LibraryTest::openingAnotherCardWritesTheFirstBack()
{
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    // The folder click opened its first card.
    const QString zebraIni = root() + QStringLiteral("/Birthday/Zebra.ini");
    QCOMPARE(window->state().OpenCard.CardFile, root() + QStringLiteral("/Birthday/Zebra.vlm"));
    QVERIFY(QFile::exists(zebraIni));
    QVERIFY(QFile::exists(root() + QStringLiteral("/Birthday/Zebra.jpg")));
    // The edit is made in the file, past the window's fields, so the write-back has to take what
    // the INI file holds at that moment and not a copy read when the card was opened.
    WriteIniString(
        zebraIni, QStringLiteral("Main"), QStringLiteral("Keywords"), QStringLiteral("stripes"));
    clickEntry(*window, QStringLiteral("apple.vlm"));
    QVERIFY(!QFile::exists(zebraIni));
    QVERIFY(!QFile::exists(root() + QStringLiteral("/Birthday/Zebra.jpg")));
    QVERIFY(EntryOf(root() + QStringLiteral("/Birthday/Zebra.vlm"), QStringLiteral("Zebra.ini"))
                .contains("Keywords=stripes"));
    QCOMPARE(window->state().OpenCard.IniFile, root() + QStringLiteral("/Birthday/apple.ini"));
    QCOMPARE(window->canvas()->picture()->size(), QSize(300, 200));
}

void LibraryTest::moreCardsWritesBackAndShowsAdvert()
{
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    clickEntry(*window, QStringLiteral("More Cards and Stationery"));
    QVERIFY(!window->state().OpenCard.isOpen());
    // The advert counts as leaving the card: Zebra's INI file is packed and removed as it would be
    // for another card.
    QVERIFY(!QFile::exists(root() + QStringLiteral("/Birthday/Zebra.ini")));
    QVERIFY(!window->canvas()->keywordsPanel()->isVisibleTo(window->canvas()));
    QVERIFY(!window->canvas()->pictureFrame()->isVisibleTo(window->canvas()));
    // A text box that was never built and one that is hidden are both fine. The first half also
    // keeps the label from being used when there is no box.
    QVERIFY(!window->canvas()->textBox(1)
        || !window->canvas()->textBox(1).label->isVisibleTo(window->canvas()->picture()));
}

// Box numbers may have gaps. Of the four text boxes in the INI file two are built: 4 and 9. Box 7
// says "yes" and not "Yes", and 21 is beyond the numbers the canvas takes.
void LibraryTest::canvasBuildsBoxesByNumber()
{
    MakeCard(root() + QStringLiteral("/Anniversary/boxes.vlm"), SolidPicture(400, 300),
        Ini("[Textbox4]\r\nVisible=Yes\r\nLeft=10\r\nTop=20\r\nWidth=150\r\nHeight=60\r\nFont "
            "Size=20\r\n"
            "Font Bold=No\r\nAlignment=2\r\nText=Line one|r|nLine two\r\n"
            "[Textbox7]\r\nVisible=yes\r\n[Textbox9]\r\nVisible=Yes\r\n"
            "[Picturebox3]\r\nVisible=Yes\r\nLeft=100\r\nTop=100\r\nWidth=120\r\nHeight=80\r\n"
            "[Textbox21]\r\nVisible=Yes\r\n"));
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Anniversary"));
    CardCanvas* canvas = window->canvas();
    QCOMPARE(canvas->state().textBoxCount, 2);
    QCOMPARE(canvas->state().pictureBoxCount, 1);
    // Box 4, the lower of the two, becomes the current one. That is why it has the red outline and
    // visible handles below, while box 9 is black and has its handles hidden.
    QCOMPARE(canvas->state().currentTextBox, 4);
    QCOMPARE(canvas->state().currentPictureBox, 3);
    const TextBoxGroup four = canvas->textBox(4);
    QVERIFY(four);
    QCOMPARE(four.label->geometry(), QRect(10, 20, 150, 60));
    // The INI file keeps a text on one line, with |r|n for a line break; the canvas turns it back
    // into CR and LF.
    QCOMPARE(four.label->text(), QStringLiteral("Line one\r\nLine two"));
    QCOMPARE(four.label->alignment(), Qt::AlignHCenter);
    QVERIFY(!four.label->font().bold());
    QCOMPARE(four.shape->penColor(), QColor(Qt::red));
    // Each handle sits on the middle of its edge, moved 4 pixels left and up. For the box at 10,20
    // of 150 x 60 the width handle is at 156,46 and the height handle at 81,76.
    QCOMPARE(four.widthHandle->pos(), QPoint(10 + 150 - 4, 20 + 30 - 4));
    QCOMPARE(four.heightHandle->pos(), QPoint(10 + 75 - 4, 20 + 60 - 4));
    QVERIFY(four.widthHandle->isVisibleTo(canvas->picture()));
    const TextBoxGroup nine = canvas->textBox(9);
    // Box 9 gives nothing but Visible, so its text and bold font are the defaults.
    QCOMPARE(nine.label->text(), QStringLiteral("Click Here to create your own message."));
    QVERIFY(nine.label->font().bold());
    QCOMPARE(nine.shape->penColor(), QColor(Qt::black));
    QVERIFY(!nine.widthHandle->isVisibleTo(canvas->picture()));
    QVERIFY(!canvas->textBox(7));
    QVERIFY(!canvas->textBox(21));
    const PictureBoxGroup three = canvas->pictureBox(3);
    QVERIFY(three);
    QCOMPARE(three.box->geometry(), QRect(100, 100, 120, 80));
    // The move button lies in the box's bottom right corner, 16 pixels in from both edges: 204,164
    // here.
    QCOMPARE(three.moveButton->pos(), QPoint(100 + 120 - 16, 100 + 80 - 16));
    // The toolbar takes the current box's values: Font Size 20, and Alignment 2 as centred.
    QCOMPARE(window->commands()->fontSizeBox()->currentText(), QStringLiteral("20"));
    QVERIFY(window->commands()->action(QStringLiteral("btn_CAlign"))->isChecked());

    // Another card: nothing of this one survives.
    clickFolder(*window, QStringLiteral("Birthday"));
    QVERIFY(!canvas->textBox(4));
    QVERIFY(!canvas->pictureBox(3));
}

// The boxes are built in turn, so the bad Left of box 2 stops the work when the picture and box 1
// are already there. Both stay on show, and the user gets a single message.
void LibraryTest::badNumberShowsOpenErrorKeepingWhatWasBuilt()
{
    MakeCard(root() + QStringLiteral("/Anniversary/bad.vlm"), SolidPicture(320, 240),
        Ini("[Textbox1]\r\nVisible=Yes\r\n[Textbox2]\r\nVisible=Yes\r\nLeft=abc\r\n"));
    ScriptedPrompts prompts;
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Anniversary"));
    QCOMPARE(prompts.texts(), QStringList { CardOpener::OpenErrorText() });
    QCOMPARE(prompts.messages.first().style, MessageButtons::Ok);
    QVERIFY(window->canvas()->picture()->isVisibleTo(window->canvas()));
    QCOMPARE(window->canvas()->picture()->size(), QSize(320, 240));
    QVERIFY(window->canvas()->textBox(1).label->isVisibleTo(window->canvas()->picture()));
}

void LibraryTest::keywordsFieldWritesTheIni()
{
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    clickEntry(*window, QStringLiteral("apple.vlm"));
    QLineEdit* keywords = window->canvas()->keywordsPanel()->keywordsField();
    QCOMPARE(keywords->text(), QStringLiteral("fruit, red"));
    // The INI file is read while the field still has the focus, so the text has to be written as
    // it is typed and not when the field is left.
    QTest::keyClicks(keywords, QStringLiteral(", sweet"));
    const QString ini = window->state().OpenCard.IniFile;
    QCOMPARE(ReadIniString(ini, QStringLiteral("Main"), QStringLiteral("Keywords"), QString()),
        QStringLiteral("fruit, red, sweet"));
    // setText() emits textChanged but not textEdited, so the panel has to save on changes made by
    // code as well.
    window->canvas()->keywordsPanel()->artistField()->setText(QStringLiteral("Bea"));
    QCOMPARE(ReadIniString(ini, QStringLiteral("Main"), QStringLiteral("Artist"), QString()),
        QStringLiteral("Bea"));
}

void LibraryTest::lastFolderAndCardComeBack()
{
    QStringList clickedRows;
    {
        auto window = startWindow();
        clickFolder(*window, QStringLiteral("Birthday"));
        clickedRows = listCaptions(*window);
        clickEntry(*window, QStringLiteral("apple.vlm"));
        window->close();
    }
    // Node 2 is Birthday and row 2 is apple.vlm, both stored as positions and not as names.
    QCOMPARE(Settings::LastFolder.value.read(), QStringLiteral("2"));
    QCOMPARE(Settings::LastVlm.value.read(), QStringLiteral("2"));
    QVERIFY(!QFile::exists(root() + QStringLiteral("/Birthday/apple.ini")));
    auto window = startWindow();
    QCOMPARE(window->library()->tree()->currentItem()->text(0), QStringLiteral("Birthday"));
    // Start-up makes the folder's rows ahead, on two threads: the same rows as a click makes.
    QCOMPARE(listCaptions(*window), clickedRows);
    QCOMPARE(window->state().OpenCard.CardFile, root() + QStringLiteral("/Birthday/apple.vlm"));
}

void LibraryTest::lastFolderNotANumber()
{
    // Goes through .value to store raw text, since the setting's own write() takes a number.
    Settings::LastFolder.value.write(QStringLiteral("x"));
    ScriptedPrompts prompts;
    auto window = startWindow();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("'x' is not a valid integer value") });
    // The bad number stops the choice of a folder and nothing else: the tree is filled, no folder
    // is current, and the window no longer counts as loading.
    QCOMPARE(window->library()->tree()->topLevelItemCount(), 1);
    QVERIFY(window->state().CurrentFolder.isEmpty());
    QVERIFY(!window->isLoading());
}

// The rows made ahead may be out of date when the pane takes them over. A card that arrived in
// between must still get its row.
void LibraryTest::cardAddedAfterTheListingAheadHasItsRow()
{
    Settings::LastFolder.value.write(QStringLiteral("2")); // Birthday
    LibraryPane::TreeAhead ahead = LibraryPane::ListFolderTreeAhead();
    // Without the wait the new card might be written before the folder is read, and the test would
    // pass without trying the late case.
    ahead.listed.wait();
    MakeCard(root() + QStringLiteral("/Birthday/new.vlm"), SolidPicture(20, 20), Ini("[Main]\r\n"));
    ProgramState state;
    LibraryPane pane(state);
    // A pane without a window does not delete its tree and list, so the test does. Declared after
    // the pane, they go before it.
    const std::unique_ptr<QTreeWidget> tree(pane.tree()), list(pane.list()); // the window's
    // The listing is handed over by move and has to be in place before LoadLibraryTree(), which
    // uses it. ahead is not to be used after this.
    pane.useTreeAhead(std::move(ahead));
    pane.LoadLibraryTree();
    QCOMPARE(state.CurrentFolder, root() + QStringLiteral("/Birthday"));
    QVERIFY(!list->findItems(QStringLiteral("new.vlm"), Qt::MatchExactly).isEmpty());
}

// Both artists have three letters, which lets the rewritten card keep its size. A check by file
// size alone would go on showing "Ann" in the second row.
void LibraryTest::firstRowsShowTheirCardsAsTheyAreAfterTheListingAhead_data()
{
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("artist");
    QTest::newRow("as read ahead") << false << QStringLiteral("Ann");
    QTest::newRow("rewritten since") << true << QStringLiteral("Bea");
}

void LibraryTest::firstRowsShowTheirCardsAsTheyAreAfterTheListingAhead()
{
    QFETCH(bool, rewritten);
    QFETCH(QString, artist);
    Settings::LastFolder.value.write(QStringLiteral("2")); // Birthday
    Settings::ListView.write(QStringLiteral("vsReport"));
    LibraryPane::TreeAhead ahead = LibraryPane::ListFolderTreeAhead();
    ahead.listed.wait();
    if (rewritten) // the same size, so only the change of its contents tells
        MakeCard(root() + QStringLiteral("/Birthday/apple.vlm"), SolidPicture(300, 200),
            Ini("[Main]\r\nArtist=Bea\r\nKeywords=fruit, "
                "red\r\n[Textbox1]\r\nVisible=Yes\r\nText=Hello\r\n"));
    ProgramState state;
    LibraryPane pane(state);
    const std::unique_ptr<QTreeWidget> tree(pane.tree()), list(pane.list()); // the window's
    pane.setReportView(true);
    pane.useTreeAhead(std::move(ahead));
    pane.LoadLibraryTree();
    // Filled at once, before any event is handled.
    const QList<QTreeWidgetItem*> apple
        = list->findItems(QStringLiteral("apple.vlm"), Qt::MatchExactly);
    QCOMPARE(apple.size(), 1);
    QCOMPARE(apple.first()->text(CardListItem::DesignedBy), artist);
    QCOMPARE(apple.first()->text(CardListItem::Keywords), QStringLiteral("fruit, red"));
    const QList<QTreeWidgetItem*> zebra
        = list->findItems(QStringLiteral("Zebra.vlm"), Qt::MatchExactly);
    // Zebra.vlm is untouched in both data rows, so its details are right whether they were read
    // ahead or again.
    QCOMPARE(zebra.first()->text(CardListItem::DesignedBy), QStringLiteral("Zed"));
}

void LibraryTest::layoutFollowsScrollPosition()
{
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    CardCanvas* canvas = window->canvas();
    // The canvas has a border, so positions are counted from the contents rectangle and not from
    // 0,0.
    const QRect client = canvas->contentsRect();
    // Zebra's picture is 200 wide and is centred in what the 16 pixels of the scroll bar leave.
    QCOMPARE(canvas->picture()->x(), client.left() + (client.width() - 16 - 200) / 2);
    QCOMPARE(canvas->picture()->y(), client.top() + 4);
    QCOMPARE(
        canvas->pictureFrame()->geometry(), canvas->picture()->geometry().adjusted(-2, -2, 2, 2));
    canvas->scrollBar()->setValue(canvas->scrollBar()->maximum());
    // The range equals the picture's height. At 400 the picture starts at client.top() + 4 - 400,
    // so its lower edge has come to where its upper edge was, and it is scrolled just out of view.
    QCOMPARE(canvas->scrollBar()->value(), 400);
    QCOMPARE(canvas->picture()->y() + canvas->picture()->height(), client.top() + 4);
}

// QTEST_MAIN would create a plain QApplication; the windows here run under VellomaApplication. It
// is made before the test object and outlives it, as widgets need an application.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    LibraryTest test;
    return QTest::qExec(&test, argc, argv);
}
// In a contents width of 606 the 201 pixel picture would start at 405 / 2 = 202; with the scroll
// bar's 16 pixels taken off it would be 389 / 2 = 194. The two rules therefore give different
// positions.
void LibraryTest::newPictureCentredInTheWholePane_data()
{
    QTest::addColumn<int>("paneWidth");
    QTest::newRow("wide pane") << 1200;
    QTest::newRow("narrow pane") << 606;
}

void LibraryTest::newPictureCentredInTheWholePane()
{
    QFETCH(int, paneWidth);
    const QString picture = m_env.path(QStringLiteral("advert.bmp"));
    QVERIFY(SolidPicture(201, 80).save(picture));
    // Card, history and canvas are declared in the order they depend on each other, so the canvas
    // goes first and its references stay valid to the end.
    TOpenCard card;
    CardHistory history(card);
    CardCanvas canvas(card, history);
    canvas.resize(paneWidth, 400);
    QVERIFY(canvas.loadPicture(picture, Qt::PointingHandCursor));
    // The scroll bar is not left out when a picture is first shown, only in later layouts.
    QCOMPARE(canvas.picture()->x(), (canvas.contentsRect().width() - 201) / 2);
}

#include "tst_library_ui.moc"

// Three ways for a card to fail: its picture entry has the name of another card, its picture is no
// image, or its picture would replace a file that is already there. Only the last fills inTheWay.
void LibraryTest::cardThatCannotBeShownChangesNothing_data()
{
    QTest::addColumn<ArchiveEntries>("entries");
    QTest::addColumn<QString>("inTheWay"); // a file of the user the card would write over
    QTest::newRow("picture entry named as another card")
        << ArchiveEntries { { QStringLiteral("Other.vlm"), "bytes" } } << QString();
    QTest::newRow("picture that cannot be decoded")
        << ArchiveEntries { { QStringLiteral("bad.jpg"), "no JPEG at all" },
               { QStringLiteral("bad.ini"), "[Textbox1]\r\nVisible=Yes\r\n" } }
        << QString();
    QTest::newRow("picture would land on a file of the user")
        << ArchiveEntries { { QStringLiteral("bad.jpg"), "bytes" } } << QStringLiteral("bad.jpg");
}

void LibraryTest::cardThatCannotBeShownChangesNothing()
{
    QFETCH(ArchiveEntries, entries);
    QFETCH(QString, inTheWay);
    const QString folder = root() + QStringLiteral("/Anniversary");
    MakeArchive(folder + QStringLiteral("/bad.vlm"), entries);
    // Other.vlm is there in each data row, so a card that unpacks over it is noticed.
    QMap<QString, QByteArray> usersFiles { { QStringLiteral("Other.vlm"), "a card of the user" } };
    if (!inTheWay.isEmpty())
        usersFiles.insert(inTheWay, "a file of the user");
    for (auto file = usersFiles.cbegin(); file != usersFiles.cend(); ++file)
        WriteFile(folder + QLatin1Char('/') + file.key(), file.value());
    // Taken after the user's files are written and before the window starts, so a file left behind
    // by the failed opening shows up as a difference.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    const QByteArray other = EntryOf(folder + QStringLiteral("/bad.vlm"), entries[0].first);
    ScriptedPrompts prompts;
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Anniversary"));
    clickEntry(*window, QStringLiteral("bad.vlm"));

    // One message for the folder click and the entry click together.
    QCOMPARE(prompts.texts().size(), 1);
    // A file in the way is named, for the user to move.
    QVERIFY(prompts.texts().first().startsWith(CardOpener::OpenErrorText()));
    // Checked both ways: "bad.jpg" in quotes has to be in the message of the third data row, and
    // the other two may not contain an empty pair of quotes in its place.
    QCOMPARE(prompts.texts().first().contains(QLatin1Char('"') + inTheWay + QLatin1Char('"')),
        !inTheWay.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    // A file written over keeps its name, so the list of names alone would not show it. The
    // contents are compared too.
    for (auto file = usersFiles.cbegin(); file != usersFiles.cend(); ++file) {
        QFile kept(folder + QLatin1Char('/') + file.key());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), file.value());
    }
    QVERIFY(!window->state().OpenCard.isOpen());
    CardCanvas* canvas = window->canvas();
    QVERIFY(!canvas->picture()->isVisibleTo(canvas));
    QVERIFY(!canvas->keywordsPanel()->isVisibleTo(canvas));
    QVERIFY(!canvas->pictureFrame()->isVisibleTo(canvas));
    QVERIFY(!canvas->textBox(1) || !canvas->textBox(1).label->isVisibleTo(canvas->picture()));
    // The archive itself must not be repacked after a failed opening either.
    QCOMPARE(EntryOf(folder + QStringLiteral("/bad.vlm"), entries[0].first), other);
}

// Leaves a card that cannot be saved, then makes saving possible again. The edit has to survive in
// between, and the user is told once.
void LibraryTest::failedWriteBackIsToldAndKept()
{
    const QString apple = root() + QStringLiteral("/Birthday/apple.vlm");
    ScriptedPrompts prompts;
    auto window = startWindow();
    clickFolder(*window, QStringLiteral("Birthday"));
    clickEntry(*window, QStringLiteral("apple.vlm"));
    QTest::keyClicks(window->canvas()->keywordsPanel()->keywordsField(), QStringLiteral(", sweet"));

    // The card cannot be written at this moment: a folder stands where it was.
    QVERIFY(QFile::rename(apple, apple + QStringLiteral(".away")));
    QVERIFY(QDir().mkpath(apple));
    // Leaving apple.vlm starts the write-back, which fails here. The message names the card by its
    // path below the library folder; the reason after the colon depends on the system, so only the
    // start is compared.
    clickEntry(*window, QStringLiteral("Zebra.vlm"));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages[0].text.startsWith(
                 QStringLiteral("Velloma could not save your changes to \"Birthday/apple.vlm\": ")),
        qPrintable(prompts.messages[0].text));
    QCOMPARE(prompts.messages[0].style, MessageButtons::Ok | MessageIcon::Warning);

    // Writable again: the card opens with the kept edit, and leaving it saves it.
    QVERIFY(QDir(apple).removeRecursively());
    QVERIFY(QFile::rename(apple + QStringLiteral(".away"), apple));
    clickEntry(*window, QStringLiteral("apple.vlm"));
    // The archive still says "fruit, red", so the longer text can only come from the edit that was
    // kept.
    QCOMPARE(window->canvas()->keywordsPanel()->keywordsField()->text(),
        QStringLiteral("fruit, red, sweet"));
    clickEntry(*window, QStringLiteral("Zebra.vlm"));
    QVERIFY(EntryOf(apple, QStringLiteral("apple.ini")).contains("Keywords=fruit, red, sweet"));
    // Still the one message from before: the second write-back went through without a word.
    QCOMPARE(prompts.messages.size(), 1);
}

// Keys pressed right after start-up must not change the card that was opened by itself. A key that
// reached the font box would set a new font and write it to the INI file.
void LibraryTest::keysAfterStartUpLeaveTheCardAlone()
{
    Settings::LastFolder.write(2); // Birthday, with apple.vlm as its card
    Settings::LastVlm.write(2);
    auto window = startWindow();
    QVERIFY(window->state().OpenCard.isOpen());
    const QString ini = window->state().OpenCard.IniFile;
    QFile before(ini);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();

    // Start-up has to leave the focus in the list or the tree, where keys only move the selection
    // and do not edit the card.
    QWidget* focus = window->focusWidget();
    QVERIFY(focus == window->library()->list() || focus == window->library()->tree());
    // Down in a closed font box steps through nothing.
    auto* fontName = window->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    const QString shownFont = fontName->currentText();
    // An editable combo box can get the key itself or through its line edit, so both ways are
    // tried.
    QTest::keyClick(fontName, Qt::Key_Down);
    QTest::keyClick(fontName->lineEdit(), Qt::Key_Down);
    QCOMPARE(fontName->currentText(), shownFont);
    // An INI file that has gone is compared as empty and so differs from apple.vlm's, which has
    // content.
    QFile after(ini);
    QVERIFY(!after.exists() || after.open(QIODevice::ReadOnly));
    QCOMPARE(after.exists() ? after.readAll() : QByteArray(), bytes);
}
