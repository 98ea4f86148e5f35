/*
 * Drives the main window's folder and card commands against a small library on disk, then compares
 * the files, the captions in the tree and list, and the program state. Before a test runs, init()
 * drops the previous window and lays out the folders. The test may add files of its own, then
 * calls startWindow(), which also sets the tree and list pointers the helpers depend on, and
 * usually clickFolder() to fill the list and open a card. ScriptedPrompts stands in for the
 * message boxes: it records their texts and hands out queued answers. An edit made in the open
 * card's working copy serves as a marker that shows whether the card was written back before its
 * file was moved, renamed or deleted.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "base/Clock.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "library/CardOperations.h"
#include "library/DragDrop.h"
#include "library/FolderOperations.h"
#include "library/LibraryPane.h"
#include "platform/ShellFileOp.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Time stands still unless a test sets it or waitMs() is called, and waitMs() advances it without
// sleeping. Delays can therefore be checked to the millisecond, however slow the machine.
class TestClock : public Clock {
public:
    qint64 now = 0;
    qint64 nowMs() const override { return now; }
    void waitMs(int ms) override { now += ms; }
};

// Lists one level only: the direct children of the parent, or the top-level items when it is null,
// in the order shown. Grandchildren need a second call with the child as parent.
QStringList Captions(const QTreeWidget* view, const QTreeWidgetItem* parent = nullptr)
{
    QStringList captions;
    const int count = parent ? parent->childCount() : view->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        captions << (parent ? parent->child(i) : view->topLevelItem(i))->text(0);
    return captions;
}

// Sub-folders are left out, so Kids does not count among the files of Birthday. The sort is
// case-sensitive, which puts Zebra.vlm before apple.vlm in the expected lists. A folder that does
// not exist also gives an empty list.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Folder and card commands of the library pane over a small library, the main window on top.
// Birthday holds Zebra.vlm (opened by a click on the folder), apple.vlm and cherry.vlm.
class FileOpsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function, and before each data row of the data-driven
    // ones, so a rename in one row cannot influence the next.
    void init();
    void newFolderTakesNextFreeNameAndEditsAtOnce();
    void renameFolder_data();
    void renameFolder();
    void rootCannotBeEditedOrDeleted();
    void renamingTheOpenCardsFolderWritesItBack();
    void renameCard_data();
    void renameCard();
    void renamingTheOpenCardKeepsItOpen();
    void renamingTheOpenCardNeverReplacesAFile();
    void deleteFolderWithConfirmation();
    void deleteCardsSkipsFixedEntries();
    void moveCardsThroughTheDropMenu();
    void copyCardsLeavesListAndCanvas();
    void movingCardsOntoTheirOwnFolderIsRefused();
    void dropBesideEveryNodeChoosesNoTarget();
    void moveFolderByDrop();
    void folderDropTargets();
    void dragsStartFromRecordedPresses();
    void progressWindowAppearsAfterDelay();

private:
    // The folder behind the tree's only top-level node; the other folders hang below it.
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    void startWindow();
    QTreeWidgetItem* node(const QString& caption) const;
    void clickFolder(const QString& caption);
    void selectEntries(const QStringList& captions);
    QTreeWidgetItem* entry(const QString& caption) const;
    void editOpenCard();
    bool openCardEditWrittenTo(const QString& cardFile) const;
    QPoint onCaption(const QString& caption) const;
    void dropCardsAndChoose(const QString& nodeCaption, const QString& action);

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window must not outlive the folders it works on.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
    // Borrowed from the window: set by startWindow() and no longer valid once init() resets the
    // window for the next test.
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_list = nullptr;
};

void FileOpsTest::init()
{
    // The window goes before the folders are reset, so no open card or listing of the previous
    // test is still alive when they change.
    m_window.reset();
    m_env.reset();
    // The INI texts differ on purpose. Tests compare them to tell whether a card kept its own
    // content or was overwritten by another.
    MakeCard(at(QStringLiteral("Birthday/Zebra.vlm")), SolidPicture(200, 100),
        "[Main]\r\nArtist=Zed\r\n");
    MakeCard(at(QStringLiteral("Birthday/apple.vlm")), SolidPicture(200, 100),
        "[Main]\r\nArtist=Ann\r\n");
    MakeCard(at(QStringLiteral("Birthday/cherry.vlm")), SolidPicture(200, 100), "[Main]\r\n");
    // Both folders start empty: Kids as a target below the cards' own folder, Anniversary as one
    // beside it.
    QDir().mkpath(at(QStringLiteral("Birthday/Kids")));
    QDir().mkpath(at(QStringLiteral("Anniversary")));
}

// Called by the tests and not by init(), so that a test can first create the files and folders the
// window is to find at startup.
void FileOpsTest::startWindow()
{
    m_window = std::make_unique<Tfrm_VLMMain>();
    // The spy is connected before show(), as the signal may come while the window is being shown.
    // wait() only counts a new emission, so it is skipped when one has been recorded; otherwise it
    // would run out its 3 seconds and fail.
    QSignalSpy finished(m_window.get(), &Tfrm_VLMMain::startupFinished);
    m_window->show();
    if (finished.isEmpty())
        QVERIFY(finished.wait(3000));
    // Fixed sizes give the tree enough width and height for the pointer positions computed later,
    // such as one 40 pixels to the right of a caption. The events are processed so that the layout
    // is in place before cell rectangles are read.
    m_window->resize(1000, 800);
    m_window->splitter()->setSizes({ 500, 300 });
    m_window->upperSplitter()->setSizes({ 400, 600 });
    QCoreApplication::processEvents();
    m_tree = m_window->library()->tree();
    m_list = m_window->library()->list();
}

// Searches all levels for the exact caption and returns the first match, or null. Tests also use
// the null result to prove that a folder has left the tree.
QTreeWidgetItem* FileOpsTest::node(const QString& caption) const
{
    const QList<QTreeWidgetItem*> found
        = m_tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// No mouse event is sent. The click handler takes no argument, so the folder has to be made the
// current item before it is called.
void FileOpsTest::clickFolder(const QString& caption)
{
    QTreeWidgetItem* folder = node(caption);
    QVERIFY(folder);
    m_tree->setCurrentItem(folder);
    m_window->library()->TreeView1Click();
}

// Looks at the caption column and also finds the fixed entries, such as "View Thumbnails". Null
// means that the list has no such entry.
QTreeWidgetItem* FileOpsTest::entry(const QString& caption) const
{
    const QList<QTreeWidgetItem*> found = m_list->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Replaces the selection instead of adding to it. A missing caption fails the test with its name
// and ends the loop, leaving the remaining captions unselected.
void FileOpsTest::selectEntries(const QStringList& captions)
{
    m_list->clearSelection();
    for (const QString& caption : captions) {
        QVERIFY2(entry(caption), qPrintable(caption));
        entry(caption)->setSelected(true);
    }
}

// An edit of the open card that only its working copy holds so far.
void FileOpsTest::editOpenCard()
{
    // A card must be open, which a click on Birthday brings about by opening Zebra.vlm.
    QVERIFY(m_window->state().OpenCard.isOpen());
    // This goes straight into the INI file on disk, past the window's controls.
    // openCardEditWrittenTo() looks for the same key and value inside the archive.
    WriteIniString(m_window->state().OpenCard.IniFile, QStringLiteral("Main"),
        QStringLiteral("Keywords"), QStringLiteral("edited"));
}

// The INI entry is named after the card file: for Birthdays/Zebra.vlm it is Zebra.ini. The check
// therefore fits a card whose folder was moved or renamed, as its base name stays the same.
bool FileOpsTest::openCardEditWrittenTo(const QString& cardFile) const
{
    const QString entryName = QFileInfo(cardFile).completeBaseName() + QStringLiteral(".ini");
    return EntryOf(cardFile, entryName).contains("Keywords=edited");
}

// Gives a point in viewport coordinates, 12 pixels past the icon and halfway down the row. With a
// cell starting at 40 and a 16-pixel icon, x is 40 + 16 + 12 = 68. The node must be in view, as a
// hidden one has no cell.
QPoint FileOpsTest::onCaption(const QString& caption) const
{
    const QRect cell = m_tree->visualItemRect(node(caption));
    return QPoint(cell.left() + m_tree->iconSize().width() + 12, cell.center().y());
}

// Plays a drop of the selected cards in two steps. The drop records the target folder and opens
// the menu without waiting for a choice; the action triggered afterwards works on that recorded
// target.
void FileOpsTest::dropCardsAndChoose(const QString& nodeCaption, const QString& action)
{
    QMenu* popDrop = m_window->commands()->popup(QStringLiteral("pop_Drop"));
    m_window->dragDrop()->TreeView1DragDrop(m_list, onCaption(nodeCaption));
    QVERIFY(popDrop->isVisible());
    QCOMPARE(m_window->cardOperations()->dropTarget(), LibraryPane::NodePath(node(nodeCaption)));
    // Triggering the action directly bypasses the menu, which would stay open, so it is closed by
    // hand.
    m_window->commands()->action(action)->trigger();
    popDrop->close();
}

void FileOpsTest::newFolderTakesNextFreeNameAndEditsAtOnce()
{
    // Both names must be taken before the command runs: with "New Folder" and "New Folder(1)"
    // present, the next free one is "New Folder(2)".
    QDir().mkpath(at(QStringLiteral("Anniversary/New Folder")));
    QDir().mkpath(at(QStringLiteral("Anniversary/New Folder(1)")));
    startWindow();
    clickFolder(QStringLiteral("Anniversary"));
    m_window->commands()->action(QStringLiteral("mnu_NewFolder1"))->trigger();

    QVERIFY(QFileInfo(at(QStringLiteral("Anniversary/New Folder(2)"))).isDir());
    QTreeWidgetItem* added = m_tree->currentItem();
    QCOMPARE(added->text(0), QStringLiteral("New Folder(2)"));
    QCOMPARE(added->parent(), node(QStringLiteral("Anniversary")));
    QVERIFY(added->parent()->isExpanded());
    // The new folder has become the current one as well, and being empty it lists just the two
    // fixed entries.
    QCOMPARE(m_window->state().CurrentFolder, at(QStringLiteral("Anniversary/New Folder(2)")));
    QCOMPARE(Captions(m_list),
        (QStringList {
            QStringLiteral("View Thumbnails"), QStringLiteral("More Cards and Stationery") }));

    // The caption is in edit mode at once; finishing the edit renames the folder.
    auto* editor = m_tree->viewport()->findChild<QLineEdit*>();
    // Item views create their editor as a child of the viewport, which is how it is found here.
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("New Folder(2)"));
    editor->setText(QStringLiteral("Party"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view's delegate commits the text from the event loop after Return, not within the key
    // press, so the rename has to be waited for.
    QTRY_VERIFY(QFileInfo(at(QStringLiteral("Anniversary/Party"))).isDir());
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("Anniversary/New Folder(2)"))));
    // The pointer taken before the edit is still good: the rename changes the item's caption and
    // does not rebuild the node.
    QCOMPARE(added->text(0), QStringLiteral("Party"));
    QCOMPARE(m_window->state().CurrentFolder, at(QStringLiteral("Anniversary/Party")));
}

// Each row gives a new caption for Anniversary and whether the rename must go through.
void FileOpsTest::renameFolder_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("new name") << QStringLiteral("Weddings") << true;
    QTest::newRow("case only") << QStringLiteral("anniversary") << true;
    QTest::newRow("existing folder") << QStringLiteral("Birthday") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    // Birthday/Kids exists, so a plain rename to this path would succeed and move the folder
    // there. A caption holding a separator has to be refused before the file system sees it.
    QTest::newRow("into another folder") << QStringLiteral("Birthday/Kids/Deeper") << false;
    QTest::newRow("out of the library") << QStringLiteral("../Escaped") << false;
    QTest::newRow("backslash, the node path separator") << QStringLiteral("a\\b") << false;
}

// Hands the new caption to the edit handler directly, as if an editor had just been closed with
// it, so captions of any kind can be tried.
void FileOpsTest::renameFolder()
{
    QFETCH(QString, caption);
    QFETCH(bool, renamed);
    startWindow();
    ScriptedPrompts prompts;
    clickFolder(QStringLiteral("Anniversary"));
    QTreeWidgetItem* folder = node(QStringLiteral("Anniversary"));
    m_window->folderOperations()->TreeView1Edited(folder, caption);

    // A refusal shows exactly one message, a success none.
    QCOMPARE(prompts.texts(),
        renamed ? QStringList() : QStringList { FolderOperations::RenameFailedText() });
    if (!renamed)
        QCOMPARE(prompts.messages.first().style, MessageButtons::Ok | MessageIcon::Information);
    // Nothing here sets the item's text, so the handler must put the new caption in itself, and
    // must leave the old one when it refuses.
    QCOMPARE(folder->text(0), renamed ? caption : QStringLiteral("Anniversary"));
    // In the "case only" row the old spelling must be gone, which can only be seen on a file
    // system that tells upper and lower case apart.
    QCOMPARE(QFileInfo(at(QStringLiteral("Anniversary"))).isDir(), !renamed);
    QCOMPARE(
        m_window->state().CurrentFolder, at(renamed ? caption : QStringLiteral("Anniversary")));
    // Nothing else moved.
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))).size(), 3);
    QVERIFY(QFileInfo(at(QStringLiteral("Birthday/Kids"))).isDir());
    // Still two folders directly below the root, Birthday and the one under test, so no row has
    // left a stray folder behind.
    QCOMPARE(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    // Where "../Escaped" would land: one level above the library's root.
    QVERIFY(!QFileInfo::exists(m_env.programFolder() + QStringLiteral("/Escaped")));
}

void FileOpsTest::rootCannotBeEditedOrDeleted()
{
    startWindow();
    ScriptedPrompts prompts;
    QTreeWidgetItem* rootNode = m_tree->topLevelItem(0);
    QVERIFY(!m_window->folderOperations()->TreeView1Editing(rootNode));
    m_tree->setCurrentItem(rootNode);
    m_window->commands()->action(QStringLiteral("mnu_EditFolder"))->trigger();
    // No line edit in the viewport means that the edit command did not open an editor on the root.
    QVERIFY(!m_tree->viewport()->findChild<QLineEdit*>());
    // The Delete key is acted on when released, so the release alone is sent. No answer is queued,
    // because not even a question may appear.
    QTest::keyRelease(m_tree, Qt::Key_Delete);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_tree->topLevelItemCount(), 1);
    QVERIFY(QFileInfo(root()).isDir());
}

// Unlike the rename of an open card, renaming its folder closes the card. The edit must have been
// written into the archive first, or it would be lost with the working copy.
void FileOpsTest::renamingTheOpenCardsFolderWritesItBack()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    editOpenCard();
    m_window->folderOperations()->TreeView1Edited(
        node(QStringLiteral("Birthday")), QStringLiteral("Birthdays"));
    QVERIFY(!m_window->state().OpenCard.isOpen());
    // Exactly the three cards: the working copies Zebra.ini and Zebra.jpg are gone.
    QCOMPARE(FilesIn(at(QStringLiteral("Birthdays"))),
        (QStringList { QStringLiteral("Zebra.vlm"), QStringLiteral("apple.vlm"),
            QStringLiteral("cherry.vlm") }));
    QVERIFY(openCardEditWrittenTo(at(QStringLiteral("Birthdays/Zebra.vlm"))));
    QCOMPARE(m_window->state().CurrentFolder, at(QStringLiteral("Birthdays")));
}

// Two refusals are told apart. A name that does not end in lower-case ".vlm", the empty one
// included, gets the extension text; a name with the right ending that is taken or holds a
// separator gets the general failure text.
void FileOpsTest::renameCard_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message"); // empty: renamed
    QTest::newRow("new name") << QStringLiteral("Party.vlm") << QString();
    QTest::newRow("upper-case extension")
        << QStringLiteral("Party.VLM") << CardOperations::ExtensionText();
    QTest::newRow("other extension")
        << QStringLiteral("Party.txt") << CardOperations::ExtensionText();
    QTest::newRow("empty") << QString() << CardOperations::ExtensionText();
    QTest::newRow("another card's name")
        << QStringLiteral("cherry.vlm") << CardOperations::RenameFailedText();
    // Kids exists and holds no apple.vlm, so only the check for separators keeps this from moving
    // the card into the sub-folder.
    QTest::newRow("into a sub-folder")
        << QStringLiteral("Kids/apple.vlm") << CardOperations::RenameFailedText();
    QTest::newRow("out of the folder")
        << QStringLiteral("../apple.vlm") << CardOperations::RenameFailedText();
    QTest::newRow("backslash") << QStringLiteral("Kids\\apple.vlm")
                               << CardOperations::RenameFailedText();
}

void FileOpsTest::renameCard()
{
    QFETCH(QString, caption);
    QFETCH(QString, message);
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    ScriptedPrompts prompts;
    // Read before the rename, to compare with the same entry afterwards.
    const QByteArray before
        = EntryOf(at(QStringLiteral("Birthday/apple.vlm")), QStringLiteral("apple.ini"));
    // apple.vlm is not the open card (Zebra.vlm is).
    m_window->cardOperations()->ListView1Edited(entry(QStringLiteral("apple.vlm")), caption);

    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    // The name the card must have afterwards, whether renamed or refused.
    const QString now = message.isEmpty() ? caption : QStringLiteral("apple.vlm");
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))).contains(QStringLiteral("apple.vlm")),
        !message.isEmpty());
    // The entry is still called apple.ini even after a rename to Party.vlm: for a card that is not
    // open only the file name changes. An open card gets its entries renamed too.
    QCOMPARE(EntryOf(at(QStringLiteral("Birthday/") + now), QStringLiteral("apple.ini")), before);
    // The places where "Kids/apple.vlm" and "../apple.vlm" would have put the card.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("Birthday/Kids/apple.vlm"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("apple.vlm"))));
    // In the row that picks cherry.vlm's name, apple's INI text with its artist would show up here
    // if cherry had been replaced.
    QCOMPARE(EntryOf(at(QStringLiteral("Birthday/cherry.vlm")), QStringLiteral("cherry.ini")),
        QByteArray("[Main]\r\n"));
    // The list shows the new name in its place in the order.
    QStringList expected { QStringLiteral("View Thumbnails"), QStringLiteral("Zebra.vlm"), now,
        QStringLiteral("cherry.vlm"), QStringLiteral("More Cards and Stationery") };
    // The fixed first and last entries stay out of the sort. The order is by character code, upper
    // case first: Party.vlm, Zebra.vlm, cherry.vlm after a rename, Zebra.vlm, apple.vlm,
    // cherry.vlm after a refusal.
    std::sort(expected.begin() + 1, expected.end() - 1);
    QCOMPARE(Captions(m_list), expected);
}

// Renaming the open card has to carry four things along together: the card file, its two working
// copies, the paths in the program state and the entry names inside the archive.
void FileOpsTest::renamingTheOpenCardKeepsItOpen()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    QCOMPARE(m_window->state().OpenCard.CardFile, at(QStringLiteral("Birthday/Zebra.vlm")));
    editOpenCard();
    m_window->cardOperations()->ListView1Edited(
        entry(QStringLiteral("Zebra.vlm")), QStringLiteral("Party.vlm"));

    const TOpenCard& card = m_window->state().OpenCard;
    QCOMPARE(card.CardFile, at(QStringLiteral("Birthday/Party.vlm")));
    QCOMPARE(card.IniFile, at(QStringLiteral("Birthday/Party.ini")));
    QCOMPARE(card.PictureFile, at(QStringLiteral("Birthday/Party.jpg")));
    // Three cards and the two working copies under their new name, with nothing left under Zebra.
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))),
        (QStringList { QStringLiteral("Party.ini"), QStringLiteral("Party.jpg"),
            QStringLiteral("Party.vlm"), QStringLiteral("apple.vlm"),
            QStringLiteral("cherry.vlm") }));
    // The edit is still in the working copy, and the card file holds the entries under the new
    // name.
    QCOMPARE(
        ReadIniString(card.IniFile, QStringLiteral("Main"), QStringLiteral("Keywords"), QString()),
        QStringLiteral("edited"));
    QVERIFY(!EntryOf(card.CardFile, QStringLiteral("Party.jpg")).isEmpty());
    // Place 0 is "View Thumbnails". Party.vlm comes next, as upper case sorts before apple.vlm and
    // cherry.vlm.
    QCOMPARE(Captions(m_list).mid(1, 1), QStringList { QStringLiteral("Party.vlm") });
}

void FileOpsTest::renamingTheOpenCardNeverReplacesAFile()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    // Party.vlm itself is free, but the working copy Zebra.ini would have to become Party.ini,
    // which is now taken. The whole rename must be refused, not just that one part.
    WriteFile(at(QStringLiteral("Birthday/Party.ini")), "stray");
    ScriptedPrompts prompts;
    m_window->cardOperations()->ListView1Edited(
        entry(QStringLiteral("Zebra.vlm")), QStringLiteral("Party.vlm"));
    QCOMPARE(prompts.texts(), QStringList { CardOperations::RenameFailedText() });
    QCOMPARE(m_window->state().OpenCard.CardFile, at(QStringLiteral("Birthday/Zebra.vlm")));
    QVERIFY(QFileInfo::exists(at(QStringLiteral("Birthday/Zebra.vlm"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("Birthday/Party.vlm"))));
    QFile stray(at(QStringLiteral("Birthday/Party.ini")));
    QVERIFY(stray.open(QIODevice::ReadOnly));
    // The file in the way has kept its content.
    QCOMPARE(stray.readAll(), QByteArray("stray"));
}

void FileOpsTest::deleteFolderWithConfirmation()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    editOpenCard();
    ScriptedPrompts prompts;
    // Used up in order: No for the Delete key, Yes for the menu command further down.
    prompts.answers << DialogAnswer::No << DialogAnswer::Yes;
    QTest::keyRelease(m_tree, Qt::Key_Delete);
    // Refused: the folder stays, but the open card was written back before the question.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.texts().first().contains(QStringLiteral("'Birthday'")));
    QVERIFY(QFileInfo(at(QStringLiteral("Birthday"))).isDir());
    QVERIFY(node(QStringLiteral("Birthday")));
    QVERIFY(!m_window->state().OpenCard.isOpen());
    QVERIFY(openCardEditWrittenTo(at(QStringLiteral("Birthday/Zebra.vlm"))));

    m_window->commands()->action(QStringLiteral("mnu_DeleteFolder"))->trigger();
    QCOMPARE(prompts.messages.size(), 2);
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("Birthday"))));
    QVERIFY(!node(QStringLiteral("Birthday")));
    // Its sub-folder's node has gone along with it.
    QVERIFY(!node(QStringLiteral("Kids")));
    // The list keeps its entries until the next folder click.
    QVERIFY(entry(QStringLiteral("apple.vlm")));
}

void FileOpsTest::deleteCardsSkipsFixedEntries()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    editOpenCard();
    ScriptedPrompts prompts;
    prompts.answers << DialogAnswer::No << DialogAnswer::Yes;
    // The fixed entry is selected too, yet the question must speak of 2 items and not 3.
    selectEntries({ QStringLiteral("View Thumbnails"), QStringLiteral("apple.vlm"),
        QStringLiteral("cherry.vlm") });
    const QStringList before = Captions(m_list);

    QTest::keyRelease(m_list, Qt::Key_Delete);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.texts().first().startsWith(
        QStringLiteral("Are you sure you want to delete these 2 items?")));
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))).size(), 5); // three cards, two working copies
    QCOMPARE(Captions(m_list), before);
    QVERIFY(m_window->state().OpenCard.isOpen()); // not among the selection

    m_window->commands()->action(QStringLiteral("mnu_DeleteGreeting1"))->trigger();
    QCOMPARE(prompts.messages.size(), 2);
    // Two files fewer than the deleted cards account for: Zebra's working copies went when the
    // open card was closed, leaving one file out of five.
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))), QStringList { QStringLiteral("Zebra.vlm") });
    QCOMPARE(Captions(m_list),
        (QStringList { QStringLiteral("View Thumbnails"), QStringLiteral("Zebra.vlm"),
            QStringLiteral("More Cards and Stationery") }));
    // The canvas is emptied all the same, the open card written back first.
    QVERIFY(!m_window->state().OpenCard.isOpen());
    QVERIFY(openCardEditWrittenTo(at(QStringLiteral("Birthday/Zebra.vlm"))));
}

void FileOpsTest::moveCardsThroughTheDropMenu()
{
    // Files sharing apple's base name go with it; another card whose name starts alike stays.
    WriteFile(at(QStringLiteral("Birthday/apple.ini")), "[Main]\r\n");
    // The base name is what precedes the last dot. apple.ini and apple.txt share "apple" with the
    // card, while apple.old.vlm has "apple.old" and stays.
    WriteFile(at(QStringLiteral("Birthday/apple.txt")), "notes");
    MakeCard(at(QStringLiteral("Birthday/apple.old.vlm")), SolidPicture(10, 10), "[Main]\r\n");
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    editOpenCard();
    ScriptedPrompts prompts;
    selectEntries({ QStringLiteral("Zebra.vlm"), QStringLiteral("apple.vlm") });
    dropCardsAndChoose(QStringLiteral("Anniversary"), QStringLiteral("mnu_MoveListItems"));

    QVERIFY(prompts.messages.isEmpty());
    // Zebra arrives as a single file: the open card was written back and closed first, so no
    // working copies were left to travel with it.
    QCOMPARE(FilesIn(at(QStringLiteral("Anniversary"))),
        (QStringList { QStringLiteral("Zebra.vlm"), QStringLiteral("apple.ini"),
            QStringLiteral("apple.txt"), QStringLiteral("apple.vlm") }));
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))),
        (QStringList { QStringLiteral("apple.old.vlm"), QStringLiteral("cherry.vlm") }));
    QVERIFY(openCardEditWrittenTo(at(QStringLiteral("Anniversary/Zebra.vlm"))));
    QVERIFY(!m_window->state().OpenCard.isOpen());
    QCOMPARE(Captions(m_list),
        (QStringList { QStringLiteral("View Thumbnails"), QStringLiteral("apple.old.vlm"),
            QStringLiteral("cherry.vlm"), QStringLiteral("More Cards and Stationery") }));
}

void FileOpsTest::copyCardsLeavesListAndCanvas()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    ScriptedPrompts prompts;
    const QStringList before = Captions(m_list);
    selectEntries({ QStringLiteral("apple.vlm"), QStringLiteral("cherry.vlm") });
    dropCardsAndChoose(QStringLiteral("Kids"), QStringLiteral("mnu_CopyListItems"));

    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday/Kids"))),
        (QStringList { QStringLiteral("apple.vlm"), QStringLiteral("cherry.vlm") }));
    // Both are read from the archives, so this compares the copied content and not merely the file
    // names.
    QCOMPARE(EntryOf(at(QStringLiteral("Birthday/Kids/apple.vlm")), QStringLiteral("apple.ini")),
        EntryOf(at(QStringLiteral("Birthday/apple.vlm")), QStringLiteral("apple.ini")));
    QCOMPARE(Captions(m_list), before);
    // Copying leaves the open card alone, where moving closes it.
    QCOMPARE(m_window->state().OpenCard.CardFile, at(QStringLiteral("Birthday/Zebra.vlm")));
}

void FileOpsTest::movingCardsOntoTheirOwnFolderIsRefused()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    ScriptedPrompts prompts;
    const QStringList before = Captions(m_list);
    selectEntries({ QStringLiteral("apple.vlm"), QStringLiteral("cherry.vlm") });
    dropCardsAndChoose(QStringLiteral("Birthday"), QStringLiteral("mnu_MoveListItems"));

    QCOMPARE(prompts.messages.size(), 1); // the shell's refusal
    QCOMPARE(prompts.messages.first().style.icon, MessageIcon::Error);
    // Three cards and the two working copies of Zebra.vlm, which is still open because the refused
    // move changed nothing.
    QCOMPARE(FilesIn(at(QStringLiteral("Birthday"))).size(), 5);
    QCOMPARE(Captions(m_list), before);
    QVERIFY(m_window->state().OpenCard.isOpen());
}

void FileOpsTest::dropBesideEveryNodeChoosesNoTarget()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    selectEntries({ QStringLiteral("apple.vlm") });
    const QPoint below(
        20, m_tree->visualItemRect(node(QStringLiteral("Anniversary"))).bottom() + 40);
    // Row heights depend on the style, so make sure that the point really lies on no node.
    QVERIFY(!m_tree->itemAt(below));
    // A target left from before is planted first. Without it, the empty target checked below would
    // not prove that the drop cleared it.
    m_window->cardOperations()->setDropTarget(LibraryPane::NodePath(node(QStringLiteral("Kids"))));
    m_window->dragDrop()->TreeView1DragDrop(m_list, below);
    QCoreApplication::processEvents();
    QVERIFY(!m_window->commands()->popup(QStringLiteral("pop_Drop"))->isVisible());
    QVERIFY(m_window->cardOperations()->dropTarget().isEmpty());
    // With no target recorded, the move command must do nothing, even with a card selected.
    m_window->commands()->action(QStringLiteral("mnu_MoveListItems"))->trigger();
    QVERIFY(QFileInfo::exists(at(QStringLiteral("Birthday/apple.vlm"))));
    QVERIFY(FilesIn(at(QStringLiteral("Birthday/Kids"))).isEmpty());
}

void FileOpsTest::moveFolderByDrop()
{
    startWindow();
    clickFolder(QStringLiteral("Birthday"));
    editOpenCard();
    ScriptedPrompts prompts;
    DragDrop* drag = m_window->dragDrop();

    // Onto its own sub-folder: the shell refuses and the tree stays.
    drag->TreeView1DragDrop(m_tree, onCaption(QStringLiteral("Kids")));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.texts().first().contains(QStringLiteral("subfolder")));
    QCOMPARE(node(QStringLiteral("Birthday"))->parent(), m_tree->topLevelItem(0));
    QVERIFY(QFileInfo(at(QStringLiteral("Birthday/Kids"))).isDir());

    // Onto empty space: nothing.
    drag->TreeView1DragDrop(m_tree, QPoint(20, m_tree->viewport()->height() - 5));
    // The count is still 1, so the drop on empty space has neither asked nor complained.
    QCOMPARE(prompts.messages.size(), 1);

    drag->TreeView1DragDrop(m_tree, onCaption(QStringLiteral("Anniversary")));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(QFileInfo(at(QStringLiteral("Anniversary/Birthday/Kids"))).isDir());
    QVERIFY(openCardEditWrittenTo(at(QStringLiteral("Anniversary/Birthday/Zebra.vlm"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("Birthday"))));
    QTreeWidgetItem* anniversary = node(QStringLiteral("Anniversary"));
    QCOMPARE(Captions(m_tree, anniversary), QStringList { QStringLiteral("Birthday") });
    QCOMPARE(Captions(m_tree, anniversary->child(0)), QStringList { QStringLiteral("Kids") });
    // Birthday now hangs below Anniversary and no longer directly below the root: the node was
    // moved, not copied.
    QCOMPARE(
        Captions(m_tree, m_tree->topLevelItem(0)), QStringList { QStringLiteral("Anniversary") });
    // Left as it was until the next folder click.
    QCOMPARE(m_window->state().CurrentFolder, at(QStringLiteral("Birthday")));
}

void FileOpsTest::folderDropTargets()
{
    startWindow();
    DragDrop* drag = m_window->dragDrop();
    QTreeWidgetItem* birthday = node(QStringLiteral("Birthday"));
    QTreeWidgetItem* kids = node(QStringLiteral("Kids"));
    const QRect birthdayCell = m_tree->visualItemRect(birthday);
    const QRect kidsCell = m_tree->visualItemRect(kids);
    // Roughly where the caption ends, from the same 12-pixel offset as onCaption() plus the width
    // of the text. With a cell at 40, a 16-pixel icon and 50 pixels of text it is 118, and the
    // point beside it is 158.
    const int captionEnd = birthdayCell.left() + m_tree->iconSize().width() + 12
        + m_tree->fontMetrics().horizontalAdvance(birthday->text(0));
    QCOMPARE(drag->folderTargetAt(onCaption(QStringLiteral("Birthday"))), birthday);
    QCOMPARE(drag->folderTargetAt(QPoint(birthdayCell.left() + 4, birthdayCell.center().y())),
        birthday); // icon
    // The blank indent at the far left of a row counts as its folder, but the expand button does
    // not. Birthday has a child and thus a button, half an indentation left of its cell.
    QCOMPARE(drag->folderTargetAt(QPoint(2, kidsCell.center().y())), kids); // indent
    QCOMPARE(drag->folderTargetAt(QPoint(
                 birthdayCell.left() - m_tree->indentation() / 2, birthdayCell.center().y())),
        nullptr); // expand button
    // The point must lie inside the viewport, or the null result would say nothing about the space
    // beside a caption.
    QVERIFY(captionEnd + 40 < m_tree->viewport()->width());
    QCOMPARE(drag->folderTargetAt(QPoint(captionEnd + 40, birthdayCell.center().y())),
        nullptr); // beside
    QCOMPARE(
        drag->folderTargetAt(QPoint(20, m_tree->viewport()->height() - 5)), nullptr); // empty space
}

void FileOpsTest::dragsStartFromRecordedPresses()
{
    startWindow();
    DragDrop* drag = m_window->dragDrop();
    QList<QWidget*> started;
    // Replaces the real drag, which would run its own event loop and wait for a drop, by a note of
    // the widget it would start from.
    drag->setDragStarter([&started](QWidget* source) { started << source; });

    // The list: 11 pixels either way; a press on the edge (coordinate 0) is no press.
    drag->ListView1MouseDown(Qt::LeftButton, QPoint(20, 20));
    // The distance counts per axis, not as a sum: 10 right and 10 down is too little, while 11
    // down alone is enough.
    QVERIFY(!drag->ListView1MouseMove(Qt::LeftButton, QPoint(30, 30)));
    QVERIFY(drag->ListView1MouseMove(Qt::LeftButton, QPoint(20, 31)));
    QVERIFY(!drag->ListView1MouseMove(Qt::LeftButton, QPoint(80, 80))); // the press was used up
    for (const QPoint edge : { QPoint(0, 20), QPoint(20, 0) }) {
        drag->ListView1MouseDown(Qt::LeftButton, edge);
        QVERIFY(!drag->ListView1MouseMove(Qt::LeftButton, QPoint(60, 60)));
    }
    drag->ListView1MouseDown(Qt::LeftButton, QPoint(20, 20));
    // Releasing the button discards the press, so even a move of 40 pixels starts nothing.
    drag->ListView1MouseUp();
    QVERIFY(!drag->ListView1MouseMove(Qt::LeftButton, QPoint(60, 60)));
    // Of all the moves so far, just one has started a drag.
    QCOMPARE(started, QList<QWidget*> { m_list });

    // The tree: 4 pixels, never with the root selected.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    drag->TreeView1MouseDown(Qt::LeftButton, QPoint(20, 5));
    QVERIFY(!drag->TreeView1MouseMove(Qt::LeftButton, QPoint(40, 40)));
    m_tree->setCurrentItem(node(QStringLiteral("Kids")));
    drag->TreeView1MouseDown(Qt::LeftButton, QPoint(20, 5));
    // Again per axis: 3 and 3 is too little, 4 in one direction is enough.
    QVERIFY(!drag->TreeView1MouseMove(Qt::LeftButton, QPoint(23, 8)));
    QVERIFY(drag->TreeView1MouseMove(Qt::LeftButton, QPoint(24, 5)));
    QCOMPARE(started.last(), m_tree);

    // The same through the list's own mouse events.
    const QPoint press = m_list->visualItemRect(m_list->topLevelItem(0)).center();
    QTest::mousePress(m_list->viewport(), Qt::LeftButton, {}, press);
    // A move event has no button of its own; the held left button is passed as the button state.
    // At 12 pixels down the move is beyond the list's 11.
    QMouseEvent move(QEvent::MouseMove, press + QPoint(0, 12),
        m_list->viewport()->mapToGlobal(press + QPoint(0, 12)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(m_list->viewport(), &move);
    QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, press + QPoint(0, 12));
    // One start each from the direct calls on the list and the tree, and one from these events.
    QCOMPARE(started.size(), 3);
    QCOMPARE(started.last(), m_list);
}

void FileOpsTest::progressWindowAppearsAfterDelay()
{
    startWindow();
    TestClock clock;
    ScriptedPrompts prompts;
    // Constructed with the clock at 0, not silent and with a delay of 1000 ms, so a progress call
    // at 999 must not yet show the window.
    ShellFileOpDialogs dialogs(m_window.get(), clock, false, 1000);
    clock.now = 999;
    QVERIFY(dialogs.progress(1, 10, QStringLiteral("Moving 'a.vlm'")));
    QVERIFY(!dialogs.progressDialog());
    // Time spent answering a question does not count.
    clock.now = 1500;
    dialogs.ask(QStringLiteral("Replace?"), MessageButtons::YesNoCancel);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Replace?") });
    // Time 1500 is past 1000 as counted from the start, yet no window appears: the delay runs
    // afresh from the question. It is due at 1500 + 1000 = 2500, the time of the next call.
    QVERIFY(dialogs.progress(2, 10, QStringLiteral("Moving 'b.vlm'")));
    QVERIFY(!dialogs.progressDialog());
    clock.now = 2500;
    QVERIFY(dialogs.progress(3, 10, QStringLiteral("Moving 'c.vlm'")));
    QVERIFY(dialogs.progressDialog() && dialogs.progressDialog()->isVisible());
    QCOMPARE(dialogs.progressDialog()->value(), 3);
    QCOMPARE(dialogs.progressDialog()->labelText(), QStringLiteral("Moving 'c.vlm'"));
    dialogs.progressDialog()->cancel();
    // Once cancelled, progress() returns false, which is how the caller learns that it should
    // stop.
    QVERIFY(!dialogs.progress(4, 10, QStringLiteral("Moving 'd.vlm'")));

    // Silent and without any delay: even at 100000 ms no window may appear, and the operation is
    // told to go on.
    ShellFileOpDialogs silent(m_window.get(), clock, true, 0);
    clock.now = 100000;
    QVERIFY(silent.progress(1, 10, QString()));
    QVERIFY(!silent.progressDialog());
}

// Written out instead of QTEST_MAIN because the window is to run under VellomaApplication. The
// application is created first and so destroyed last: the window of the final test lives in the
// test object and goes before it.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    FileOpsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fileops_ui.moc"
