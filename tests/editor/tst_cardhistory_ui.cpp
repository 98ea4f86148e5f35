/*
 * Drives the main window as a user would and checks that each kind of change on a card is one
 * named step that undo and redo carry back and forth. init() builds a fresh program folder with
 * two cards, opens a window and the first card; make() then performs a change through mouse, keys
 * or menu actions. The tests compare two snapshots: keys() for what is stored in the card's INI,
 * and shown() for what the canvas displays. Both read the card that is open at the time, so a
 * snapshot has to be taken before the next action.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/HistoryCommands.h"
#include "editor/KeywordsPanel.h"
#include "editor/PictureBoxes.h"
#include "editor/TextBoxes.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "platform/PictureIO.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// Undo and redo of the changes made on a card open in the main window. The card's picture is
// 400 by 300 pixels; text box 1 sits at 20,20, picture box 1 (with a photo) at 250,150 and
// picture box 2 (empty) at 250,20.
class CardHistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyChangeIsUndoneAndRedone_data();
    void everyChangeIsUndoneAndRedone();
    void stepsGoBackAndForthInOrder();
    void keywordTypingIsOneChangePerVisit();
    void openEditorKeepsItsOwnUndoKeys();
    void reopenedCardStartsWithoutHistory();
    void renamedCardKeepsItsHistory();
    void revertAsksAndCanBeUndone();

public:
    // The changes make() can perform, each with a row in everyChangeIsUndoneAndRedone_data(). It
    // is public because Q_DECLARE_METATYPE names it from outside the class.
    enum class Change {
        Text,
        MoveText,
        ResizeText,
        Bold,
        FontSize,
        Color,
        Align,
        NewText,
        DeleteText,
        NewPicture,
        DeletePicture,
        ChoosePhoto,
        DropPhoto,
        PanPhoto,
        PanPhotoAway,
        MovePicture,
        ResizePicture,
        Keywords,
        Artist,
    };

private:
    void openCard(const char* folder);
    void make(Change change);
    // Every key of the open card's INI with its value.
    QMap<QString, QByteArray> keys() const;
    // What the canvas shows of every box and of the keywords panel.
    QStringList shown() const;
    QAction* action(const char* name) const
    {
        return m_window->commands()->action(QLatin1String(name));
    }
    // The second point is a distance, not a position: from 10,10 by 30,15 ends at 40,15 + 10, that
    // is 40,25.
    void drag(QWidget* control, QPoint from, QPoint by);
    QString ini() const { return m_window->state().OpenCard.IniFile; }
    CardCanvas* canvas() const { return m_window->canvas(); }

    // Declared first, so it is destroyed last: the temporary folder outlives the window and the
    // prompts.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    QString m_photo;
};

// Lets Change travel through a test data column and QFETCH. It has to stand before the first such
// use and outside the class.
Q_DECLARE_METATYPE(CardHistoryTest::Change)

namespace {

// Picture box 1 covers 250..369 by 150..249, smaller than its 300 by 200 photo, so the photo has
// room to be panned. Picture box 2 has no Filename and so starts empty. The boxes leave the lower
// right corner of the 400 by 300 picture free, which make() uses for a click beside them.
QByteArray CardIni(const QString& photo)
{
    return "[Main]\r\nKeywords=cake\r\nArtist=Ann\r\n"
           "[Textbox1]\r\nVisible=Yes\r\nLeft=20\r\nTop=20\r\nWidth=200\r\nHeight=100\r\n"
           "Text=First\r\n"
           "[Picturebox1]\r\nVisible=Yes\r\nLeft=250\r\nTop=150\r\nWidth=120\r\nHeight=100\r\n"
           "Filename="
        + photo.toUtf8()
        + "\r\nImageLeft=0\r\nImageTop=0\r\n"
          "[Picturebox2]\r\nVisible=Yes\r\nLeft=250\r\nTop=20\r\nWidth=100\r\nHeight=80\r\n";
}

} // namespace

// Qt Test runs this before each test function and each data row, so no row sees the changes or the
// history of another. Photo and cards are on disk before the window is built, and openCard() finds
// the card folder in the window's tree.
void CardHistoryTest::init()
{
    m_env.reset();
    m_photo = m_env.path(QStringLiteral("photos/sunset.bmp"));
    QDir().mkpath(QFileInfo(m_photo).path());
    QVERIFY(PictureIO::Save(SolidPicture(300, 200, Qt::yellow), m_photo));
    const QString root = m_env.programFolder() + QStringLiteral("/Cards And Stationery/");
    MakeCard(root + QStringLiteral("Greetings/card.vlm"), SolidPicture(400, 300), CardIni(m_photo));
    MakeCard(root + QStringLiteral("Other/other.vlm"), SolidPicture(200, 100),
        "[Textbox1]\r\nVisible=Yes\r\n");
    m_prompts = std::make_unique<ScriptedPrompts>();
    // Questions without a scripted answer get Yes, so that creating and deleting boxes goes
    // through without further setup.
    m_prompts->defaultAnswer = DialogAnswer::Yes;
    m_window = std::make_unique<Tfrm_VLMMain>();
    // The spy is connected before show(), so a signal sent while the window is being shown is
    // counted too.
    QSignalSpy finished(m_window.get(), &Tfrm_VLMMain::startupFinished);
    m_window->show();
    // wait() looks for a new emission. If the signal has already come, waiting would use up the
    // three seconds for nothing.
    if (finished.isEmpty())
        finished.wait(3000);
    // Focus and key presses go to the active window; the tests that check hasFocus() depend on
    // this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    openCard("Greetings");
}

void CardHistoryTest::cleanup()
{
    // The window goes first, so the scripted prompts are still there while it is being destroyed.
    m_window.reset();
    m_prompts.reset();
}

// Opens the card in the library folder of this name, as a click in the tree does. The other card
// is left on the way, which reopenedCardStartsWithoutHistory() uses to end a card's history.
void CardHistoryTest::openCard(const char* folder)
{
    QTreeWidget* tree = m_window->library()->tree();
    const QList<QTreeWidgetItem*> found
        = tree->findItems(QLatin1String(folder), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    // Selecting the item by code is no click, so the click's handler is called directly.
    m_window->library()->TreeView1Click();
    QVERIFY(!ini().isEmpty());
}

// Entries are named "section/key", for example "Main/Keywords". The map is sorted, so two
// snapshots are equal when keys and values agree, wherever they stand in the file. An INI that
// cannot be read gives an empty map.
QMap<QString, QByteArray> CardHistoryTest::keys() const
{
    QMap<QString, QByteArray> values;
    const std::optional<IniKeyMap> map = ReadIniKeyMap(ini());
    if (map)
        for (const IniEntry& entry : *map)
            values.insert(entry.section + QLatin1Char('/') + entry.key, entry.value);
    return values;
}

// Gives one line for each visible box, then the keywords and the artist, so the last two entries
// are there even on a card without boxes. Picture box 1 starts as "picture 1 at 250,150 120x100:
// photo", followed by the photo's path and its place "0,0 300x200". Hidden boxes leave no line,
// which is how a deleted box shows up as a difference.
QStringList CardHistoryTest::shown() const
{
    QStringList parts;
    const auto place = [](const QWidget* w) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(w->x())
            .arg(w->y())
            .arg(w->width())
            .arg(w->height());
    };
    for (int n = 1; n <= CardCanvas::MaxTextBoxes; ++n) {
        // A number not in use may have no group at all, so the group is tested before its label is
        // touched.
        const TextBoxGroup box = canvas()->textBox(n);
        if (box && box.label->isVisibleTo(canvas()->picture()))
            parts << QStringLiteral("text %1 at %2: %3 %4 %5 %6")
                         .arg(n)
                         .arg(place(box.label), box.label->text(), box.label->font().toString(),
                             box.label->textColor().name())
                         .arg(int(box.label->alignment()));
    }
    for (int n = 1; n <= CardCanvas::MaxPictureBoxes; ++n) {
        const PictureBoxGroup box = canvas()->pictureBox(n);
        if (box && box.box->isVisibleTo(canvas()->picture()))
            parts << QStringLiteral("picture %1 at %2: photo %3")
                         .arg(n)
                         .arg(place(box.box),
                             box.photo->isVisibleTo(box.box)
                                 ? box.photo->FileName + QLatin1Char(' ') + place(box.photo)
                                 : QString());
    }
    parts << canvas()->keywordsPanel()->keywordsField()->text()
          << canvas()->keywordsPanel()->artistField()->text();
    return parts;
}

// Positions count from the control's own corner. If the control moves during the drag, the same
// numbers at the release mean another point on the card.
void CardHistoryTest::drag(QWidget* control, QPoint from, QPoint by)
{
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    QTest::mouseMove(control, from + by);
    QTest::mouseRelease(control, Qt::LeftButton, {}, from + by);
}

// Performs one change on the open card and leaves it finished, so that a snapshot can follow at
// once. The text cases work on text box 1 and the photo drags on picture box 1, so those boxes
// must be on the card. Scripted colours and file names are set before the action that opens the
// dialog.
void CardHistoryTest::make(Change change)
{
    const TextBoxGroup text = canvas()->textBox(1);
    const PictureBoxGroup photoBox = canvas()->pictureBox(1);
    QComboBox* sizes = m_window->commands()->fontSizeBox();
    switch (change) {
    case Change::Text:
        action("mnu_EditTextbox")->trigger();
        // The editor may get the focus only after some events have run, and keys sent before that
        // would not reach it.
        QTRY_VERIFY(text.memo->hasFocus());
        QTest::keyClicks(text.memo, QStringLiteral("Hello"));
        // Right of and below every box of the test card: picture box 1 ends at 369,249. The click
        // leaves the editor, which commits the text as one step.
        QTest::mouseClick(canvas()->picture(), Qt::LeftButton, {}, QPoint(390, 290));
        break;
    case Change::MoveText:
        drag(text.label, QPoint(10, 10), QPoint(30, 15));
        break;
    case Change::ResizeText:
        drag(text.widthHandle, QPoint(3, 3), QPoint(-40, 0));
        break;
    case Change::Bold:
        action("btn_Bold")->trigger();
        break;
    case Change::FontSize:
        // A combo box sends activated() for a user's choice and not for a selection made by code,
        // so the signal is sent by hand.
        Q_EMIT sizes->activated(sizes->findText(QStringLiteral("28")));
        break;
    case Change::Color:
        m_prompts->colors = { QColor(Qt::red) };
        action("btn_FontColor")->trigger();
        break;
    case Change::Align:
        action("btn_CAlign")->trigger();
        break;
    case Change::NewText:
        action("mnu_NewTextbox")->trigger();
        break;
    case Change::DeleteText:
        action("mnu_DeleteTextbox")->trigger();
        break;
    case Change::NewPicture:
        action("mnu_NewPicturebox")->trigger();
        break;
    case Change::DeletePicture:
        action("mnu_DeletePicturebox")->trigger();
        break;
    case Change::ChoosePhoto:
        m_prompts->fileNames = { m_photo };
        // The middle of the empty 100 by 80 box. Clicking an empty box asks for a file, and the
        // scripted name answers.
        QTest::mouseClick(canvas()->pictureBox(2).box, Qt::LeftButton, {}, QPoint(50, 40));
        break;
    case Change::DropPhoto: // what a photo dropped beside the boxes does
        QVERIFY(m_window->pictureBoxes()->CreateBoxWithPhoto(QPoint(150, 20), m_photo));
        break;
    case Change::PanPhoto:
        // The pointer goes from 50,40 to 30,30 and stays inside the 120 by 100 box. The photo ends
        // at -20,-10 and still covers the box.
        drag(photoBox.photo, QPoint(50, 40), QPoint(-20, -10));
        break;
    case Change::PanPhotoAway:
        QTest::mousePress(photoBox.photo, Qt::LeftButton, {}, QPoint(10, 10));
        // A drag cannot get the photo this far, as the pointer is held inside the box, so it is
        // moved by code between press and release. At -400 a photo 300 wide ends left of the box,
        // and the release takes that as removing it.
        photoBox.photo->move(-400, 0);
        QTest::mouseRelease(photoBox.photo, Qt::LeftButton, {}, QPoint(10, 10));
        break;
    case Change::MovePicture:
        drag(photoBox.moveButton, QPoint(8, 8), QPoint(-30, -20));
        break;
    case Change::ResizePicture:
        drag(photoBox.widthHandle, QPoint(4, 4), QPoint(20, 0));
        break;
    case Change::Keywords:
        canvas()->keywordsPanel()->keywordsField()->setFocus();
        // Typing goes on behind the present text, so "cake" becomes "cake party". The field keeps
        // the focus afterwards.
        QTest::keyClicks(canvas()->keywordsPanel()->keywordsField(), QStringLiteral(" party"));
        break;
    case Change::Artist:
        canvas()->keywordsPanel()->artistField()->clear();
        break;
    }
}

// The second column is the step's name as the user reads it, which the test expects behind "Undo"
// and "Redo" in the menu and the tool tip.
void CardHistoryTest::everyChangeIsUndoneAndRedone_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("named");
    QTest::newRow("text") << Change::Text << QStringLiteral("Edit Text");
    QTest::newRow("move text") << Change::MoveText << QStringLiteral("Move Text Box");
    QTest::newRow("resize text") << Change::ResizeText << QStringLiteral("Resize Text Box");
    QTest::newRow("bold") << Change::Bold << QStringLiteral("Bold");
    QTest::newRow("font size") << Change::FontSize << QStringLiteral("Font Size");
    QTest::newRow("colour") << Change::Color << QStringLiteral("Text Color");
    QTest::newRow("alignment") << Change::Align << QStringLiteral("Center Align");
    QTest::newRow("new text box") << Change::NewText << QStringLiteral("New Text Box");
    QTest::newRow("delete text box") << Change::DeleteText << QStringLiteral("Delete Text Box");
    QTest::newRow("new picture box") << Change::NewPicture << QStringLiteral("New Picture Box");
    QTest::newRow("delete picture box")
        << Change::DeletePicture << QStringLiteral("Delete Picture Box");
    QTest::newRow("choose photo") << Change::ChoosePhoto << QStringLiteral("Choose Photo");
    QTest::newRow("drop photo") << Change::DropPhoto << QStringLiteral("Drop Photo");
    QTest::newRow("pan photo") << Change::PanPhoto << QStringLiteral("Move Photo");
    QTest::newRow("pan photo away") << Change::PanPhotoAway << QStringLiteral("Remove Photo");
    QTest::newRow("move picture box") << Change::MovePicture << QStringLiteral("Move Picture Box");
    QTest::newRow("resize picture box")
        << Change::ResizePicture << QStringLiteral("Resize Picture Box");
    QTest::newRow("keywords") << Change::Keywords << QStringLiteral("Edit Keywords");
    QTest::newRow("artist") << Change::Artist << QStringLiteral("Edit Artist");
}

// Takes both snapshots before and after the change, then expects the first pair after undo and the
// second after redo. Comparing file and canvas catches an undo that restores one of them and
// forgets the other.
void CardHistoryTest::everyChangeIsUndoneAndRedone()
{
    QFETCH(Change, change);
    QFETCH(QString, named);
    QAction* undo = action("mnu_Undo");
    QAction* redo = action("mnu_Redo");
    // Opening the card in init() must not count as a change.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    const QMap<QString, QByteArray> before = keys();
    const QStringList shownBefore = shown();

    make(change);
    const QMap<QString, QByteArray> after = keys();
    const QStringList shownAfter = shown();
    // Without these two checks, a change that did nothing would pass the undo comparisons below.
    QVERIFY(after != before);
    QVERIFY(shownAfter != shownBefore);
    QCOMPARE(undo->text(), QStringLiteral("&Undo ") + named);
    QCOMPARE(action("btn_Undo")->toolTip(), QStringLiteral("Undo ") + named);
    QVERIFY(action("btn_Undo")->isEnabled());

    undo->trigger();
    QCOMPARE(keys(), before);
    QCOMPARE(shown(), shownBefore);
    // The change was one step: nothing is left to undo.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("&Redo ") + named);

    redo->trigger();
    QCOMPARE(keys(), after);
    QCOMPARE(shown(), shownAfter);
    QVERIFY(!redo->isEnabled());
    QVERIFY(undo->isEnabled());
}

// Keeps the state after each of six changes, seven states with the opened card, and walks back and
// forth through them.
void CardHistoryTest::stepsGoBackAndForthInOrder()
{
    QList<QMap<QString, QByteArray>> states { keys() };
    // DeleteText comes last because the steps before it work on text box 1.
    for (Change change : { Change::Text, Change::MoveText, Change::Bold, Change::ChoosePhoto,
             Change::PanPhoto, Change::DeleteText }) {
        make(change);
        states << keys();
    }
    // The card stands at the last state, so the first undo must lead to the one before it: index 5
    // of 0 to 6. The index is signed, so the loop can end below 0.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        action("mnu_Undo")->trigger();
        QCOMPARE(keys(), states[i]);
    }
    for (qsizetype i = 1; i < states.size(); ++i) {
        action("mnu_Redo")->trigger();
        QCOMPARE(keys(), states[i]);
    }
    // A new change after an undo drops what could be redone.
    action("mnu_Undo")->trigger();
    // The undo has brought text box 1 back, so there is a box to centre. The step that gets
    // dropped is its deletion.
    make(Change::Align);
    QVERIFY(!action("mnu_Redo")->isEnabled());
    QCOMPARE(action("mnu_Undo")->text(), QStringLiteral("&Undo Center Align"));
}

// A burst of typing lasts until the field loses the focus. What counts is the text at its start
// against the text now, not the number of keys pressed.
void CardHistoryTest::keywordTypingIsOneChangePerVisit()
{
    QLineEdit* field = canvas()->keywordsPanel()->keywordsField();
    QAction* undo = action("mnu_Undo");
    field->setFocus();
    // Typing and taking it back again is no change at all.
    QTest::keyClicks(field, QStringLiteral("xy"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!undo->isEnabled());

    QTest::keyClicks(field, QStringLiteral(" tea"));
    m_window->library()->list()->setFocus(); // leaving the field ends the burst
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" cup"));
    // The field still has the focus here, so typed keywords reach the INI without waiting for the
    // field to be left.
    QCOMPARE(ReadIniString(ini(), QStringLiteral("Main"), QStringLiteral("Keywords"), QString()),
        QStringLiteral("cake tea cup"));

    // Takes back the second visit alone: " cup" goes, " tea" stays. The next undo leads to the
    // opened card, since the typed and erased "xy" made no step of its own.
    undo->trigger();
    QCOMPARE(field->text(), QStringLiteral("cake tea"));
    QCOMPARE(ReadIniString(ini(), QStringLiteral("Main"), QStringLiteral("Keywords"), QString()),
        QStringLiteral("cake tea"));
    undo->trigger();
    QCOMPARE(field->text(), QStringLiteral("cake"));
    QVERIFY(!undo->isEnabled());
}

// Two histories meet here: the text editor's own while it has the focus, and the card's once the
// edit is committed. The same keys must reach whichever applies.
void CardHistoryTest::openEditorKeepsItsOwnUndoKeys()
{
    const TextBoxGroup box = canvas()->textBox(1);
    action("mnu_EditTextbox")->trigger();
    QTRY_VERIFY(box.memo->hasFocus());
    QTest::keyClicks(box.memo, QStringLiteral("Hi"));
    // Taken after typing, so the check below shows that the editor's undo and redo leave the
    // stored card at the same state.
    const QMap<QString, QByteArray> typed = keys();

    // The editor takes its own keys back; the card's history is not touched.
    QTest::keyClick(box.memo, Qt::Key_Z, Qt::ControlModifier);
    // How much one undo takes back is the editor's affair, so the check asks merely that the text
    // has changed.
    QVERIFY(box.memo->toPlainText() != QStringLiteral("Hi"));
    QTest::keyClick(box.memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box.memo->toPlainText(), QStringLiteral("Hi"));
    // The same round again with the other redo key.
    QTest::keyClick(box.memo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box.memo, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box.memo->toPlainText(), QStringLiteral("Hi"));
    QVERIFY(box.memo->isVisible());
    QCOMPARE(keys(), typed);
    QVERIFY(!action("mnu_Undo")->isEnabled());

    // Once the edit is committed, the whole of it is one step of the card's.
    QTest::mouseClick(canvas()->picture(), Qt::LeftButton, {}, QPoint(390, 290));
    QCOMPARE(action("mnu_Undo")->text(), QStringLiteral("&Undo Edit Text"));
    QWidget* list = m_window->library()->list();
    // With the focus in the file list, the keys reach the card's undo and not an editor.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(canvas()->textBox(1).label->text(), QStringLiteral("First"));
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(canvas()->textBox(1).label->text(), QStringLiteral("Hi"));

    // Undo from the menu while an edit is open keeps the edit first, then takes it back.
    action("mnu_EditTextbox")->trigger();
    QTRY_VERIFY(canvas()->textBox(1).memo->hasFocus());
    QTest::keyClicks(canvas()->textBox(1).memo, QStringLiteral("Again"));
    action("mnu_Undo")->trigger();
    // "Again" was committed as a step and undone at once, so the label shows the text from before
    // it, and the redo offers the edit.
    QCOMPARE(canvas()->textBox(1).label->text(), QStringLiteral("Hi"));
    QCOMPARE(action("mnu_Redo")->text(), QStringLiteral("&Redo Edit Text"));
}

// The change itself survives a switch to another card and back; the steps to undo it do not.
void CardHistoryTest::reopenedCardStartsWithoutHistory()
{
    make(Change::Bold);
    const QMap<QString, QByteArray> changed = keys();
    QVERIFY(action("mnu_Undo")->isEnabled());
    openCard("Other");
    QVERIFY(!action("mnu_Undo")->isEnabled());
    openCard("Greetings");
    QCOMPARE(keys(), changed);
    QVERIFY(!action("mnu_Undo")->isEnabled());
    QVERIFY(!action("btn_Undo")->isEnabled());
    // Triggering the disabled action must leave the card as it is.
    action("mnu_Undo")->trigger();
    QCOMPARE(keys(), changed);
}

// A rename gives the open card another INI path. The steps recorded before must then act on the
// new file, which is the one keys() reads at the end.
void CardHistoryTest::renamedCardKeepsItsHistory()
{
    const QMap<QString, QByteArray> before = keys();
    make(Change::MoveText);
    const QString oldIni = ini();
    const QString card = m_window->state().OpenCard.CardFile;
    const QString renamed = QFileInfo(card).path() + QStringLiteral("/renamed.vlm");
    // The file gets its new name on disk first; the opener is then told about it.
    QVERIFY(QFile::rename(card, renamed));
    m_window->opener()->RenameOpenCard(renamed);
    QVERIFY(ini() != oldIni);
    QCOMPARE(action("mnu_Undo")->text(), QStringLiteral("&Undo Move Text Box"));
    action("mnu_Undo")->trigger();
    QCOMPARE(keys(), before);
}

void CardHistoryTest::revertAsksAndCanBeUndone()
{
    QAction* revert = action("mnu_RevertCard");
    const QMap<QString, QByteArray> opened = keys();
    // With nothing changed since opening, there is nothing to revert.
    QVERIFY(!revert->isEnabled());
    make(Change::MoveText);
    make(Change::DeletePicture);
    make(Change::Keywords);
    const QMap<QString, QByteArray> changed = keys();
    QVERIFY(revert->isEnabled());

    // Deleting the picture box asked its own question, which would otherwise stand in the list
    // compared below.
    m_prompts->messages.clear();
    // One scripted No. The second revert finds no scripted answer left and gets the default Yes
    // from init().
    m_prompts->answers = { DialogAnswer::No };
    revert->trigger();
    QCOMPARE(m_prompts->texts(), QStringList { HistoryCommands::RevertQuestion() });
    QCOMPARE(keys(), changed);

    revert->trigger();
    QCOMPARE(keys(), opened);
    QVERIFY(!revert->isEnabled());
    QVERIFY(canvas()->pictureBox(1).box->isVisibleTo(canvas()->picture()));
    QCOMPARE(canvas()->keywordsPanel()->keywordsField()->text(), QStringLiteral("cake"));
    // Reverting is a step like the others, so a single undo brings all three changes back
    // together.
    QCOMPARE(action("mnu_Undo")->text(), QStringLiteral("&Undo Revert Card"));

    action("mnu_Undo")->trigger();
    QCOMPARE(keys(), changed);
    action("mnu_Redo")->trigger();
    QCOMPARE(keys(), opened);
}

int main(int argc, char** argv)
{
    // Widgets need the application object, so it is created before the test and destroyed after
    // it.
    VellomaApplication app(argc, argv);
    CardHistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardhistory_ui.moc"
