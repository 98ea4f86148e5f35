/*
 * Checks how text boxes on a card are created, deleted, dragged, resized, typed into and styled.
 * init() makes the folders and a new main window, openCard() puts a card into the Greetings folder
 * and opens it, and the tests then send mouse and key events or trigger commands. Results are read
 * from two sides: key() looks in the open card's INI file, while box() gives the label, frame,
 * memo and handles on the canvas. Typed text reaches the file and the label when something ends
 * the edit, and several tests differ just in what that something is.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "editor/TextBoxes.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// Text boxes on a card opened through the library, driven by synthetic mouse events and the
// main window's commands. The picture is 400 by 300 pixels.
class TextBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void createAsksAndTakesLowestFreeNumber();
    void createWithAllNumbersTakenWritesNothing();
    void commandsWithoutCardOrBox();
    void deleteAsksFirstAndKeepsSizeAndFont();
    void dragMovesWithinPicture_data();
    void dragMovesWithinPicture();
    void verticalMoveDoesNotDragAndClickOpensEditor();
    void handlesResizeWithinLimits_data();
    void handlesResizeWithinLimits();
    void pressSelectsAndCommitsTheCurrentEdit();
    void leavingEditorCommitsLines();
    void pictureClickCommits();
    void rebuildCommitsTheOpenEdit();
    void leavingTheCardCommits_data();
    void leavingTheCardCommits();
    void toggleAndAlignButtonsWriteKeys_data();
    void toggleAndAlignButtonsWriteKeys();
    void colourWhileEditingKeepsText();
    void fontBoxesActOnChosenEntries();

private:
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    QString cardPath(const char* name) const
    {
        return root() + QStringLiteral("/Greetings/") + QLatin1String(name);
    }
    // Opens a card with this INI as the first card of folder "Greetings".
    void openCard(const QByteArray& ini);
    void clickFolder(const QString& caption);
    QString ini() const { return m_window->state().OpenCard.IniFile; }
    QString key(int box, const char* name) const;
    TextBoxGroup box(int number) const { return m_window->canvas()->textBox(number); }
    QAction* action(const char* name) const
    {
        return m_window->commands()->action(QLatin1String(name));
    }
    // Opens box n for typing through "&Edit Textbox" and types text over its whole text.
    void typeInto(int number, const QString& text);
    void drag(QWidget* control, QPoint from, QPoint by);

    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
};

// Box 1 names no font or alignment, so it shows the defaults; box 2 sets 20 points, not bold and
// alignment 1, which is right. Box 1 covers 100 to 300 across and 100 to 200 down, which leaves
// 100 pixels to each edge of the picture for the drag and resize rows.
static const QByteArray TwoBoxes(
    "[Textbox1]\r\nVisible=Yes\r\nLeft=100\r\nTop=100\r\nWidth=200\r\nHeight=100\r\n"
    "Text=First\r\n[Textbox2]\r\nVisible=Yes\r\nLeft=10\r\nTop=220\r\nWidth=120\r\n"
    "Height=50\r\nFont Size=20\r\nFont Bold=No\r\nAlignment=1\r\nText=Second\r\n");

void TextBoxesTest::init()
{
    m_env.reset();
    // The folders are on disk before the window starts, so its library tree can list them.
    // openCard() adds the card file later and has the folder clicked to bring it in.
    QDir().mkpath(root() + QStringLiteral("/Greetings"));
    QDir().mkpath(root() + QStringLiteral("/Other"));
    m_window = std::make_unique<Tfrm_VLMMain>();
    QSignalSpy finished(m_window.get(), &Tfrm_VLMMain::startupFinished);
    m_window->show();
    // The signal may come during show() or after it, so the wait is skipped when the spy already
    // has it. An active window is then required, because the tests rely on keyboard focus moving
    // into and out of the memo.
    if (finished.isEmpty())
        finished.wait(3000);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TextBoxesTest::cleanup()
{
    // The window goes before the next init() resets the environment it works in. Qt Test calls
    // this after a failed test too.
    m_window.reset();
}

void TextBoxesTest::clickFolder(const QString& caption)
{
    QTreeWidget* tree = m_window->library()->tree();
    const QList<QTreeWidgetItem*> found
        = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    m_window->library()->TreeView1Click();
}

void TextBoxesTest::openCard(const QByteArray& ini)
{
    // The card must be written before the folder is clicked, as the click is what opens it. Its
    // name also sorts before other.vlm, which keeps it first where a test adds that second card.
    MakeCard(cardPath("card.vlm"), SolidPicture(400, 300), ini);
    clickFolder(QStringLiteral("Greetings"));
    QVERIFY(!this->ini().isEmpty());
}

QString TextBoxesTest::key(int number, const char* name) const
{
    return ReadIniString(ini(), QStringLiteral("Textbox") + QString::number(number),
        QLatin1String(name), QStringLiteral("<none>"));
}

void TextBoxesTest::typeInto(int number, const QString& text)
{
    QCOMPARE(m_window->canvas()->state().currentTextBox, number);
    action("mnu_EditTextbox")->trigger();
    QVERIFY(box(number).memo->isVisible());
    // Focus may arrive through the event loop, so it is waited for. The memo opens with its whole
    // text selected, which is why the typed keys replace the old text instead of adding to it.
    QTRY_VERIFY(box(number).memo->hasFocus());
    QTest::keyClicks(box(number).memo, text);
}

void TextBoxesTest::drag(QWidget* control, QPoint from, QPoint by)
{
    // Points count from the control's own corner. Once the move has shifted the control, the same
    // point at release lies further on in the window, but a box at 100 dragged by 50 is expected
    // at 150, so only the move may count.
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    QTest::mouseMove(control, from + by);
    QTest::mouseRelease(control, Qt::LeftButton, {}, from + by);
}

void TextBoxesTest::createAsksAndTakesLowestFreeNumber()
{
    // Numbers 1, 2 and 5 are in use, 4 is absent, and 3 exists with Visible=No. A hidden box
    // counts as free, so the new one gets 3, and the count becomes 4 although the highest number
    // is 5.
    openCard("[Textbox1]\r\nVisible=Yes\r\nLeft=50\r\nTop=60\r\n[Textbox2]\r\nVisible=Yes\r\n"
             "[Textbox3]\r\nVisible=No\r\n[Textbox5]\r\nVisible=Yes\r\n");
    ScriptedPrompts prompts;
    prompts.answers = { DialogAnswer::No, DialogAnswer::Yes };
    action("btn_NewTextBox")->trigger();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Create a new Textbox?"));
    QCOMPARE(prompts.messages[0].style, MessageButtons::YesNo | MessageIcon::Question);
    QCOMPARE(key(3, "Visible"), QStringLiteral("No"));
    QVERIFY(!box(3));

    action("mnu_NewTextbox")->trigger();
    QCOMPARE(key(3, "Visible"), QStringLiteral("Yes"));
    // None of these four keys is written on creation; the position, size and text seen below are
    // the defaults for missing keys.
    for (const char* other : { "Left", "Top", "Width", "Text" })
        QCOMPARE(key(3, other), QStringLiteral("<none>"));
    QCOMPARE(m_window->canvas()->state().textBoxCount, 4);
    QCOMPARE(box(3).label->geometry(), QRect(0, 0, 200, 100));
    QCOMPARE(box(3).label->text(), QStringLiteral("Click Here to create your own message."));
    QVERIFY(box(3).label->isVisible());
}

void TextBoxesTest::createWithAllNumbersTakenWritesNothing()
{
    // Twenty boxes use up the numbers. The question is still asked and answered Yes, but no number
    // is left. Comparing the whole file byte by byte catches a write anywhere in it, even outside
    // the text box sections.
    QByteArray all;
    for (int n = 1; n <= 20; ++n)
        all += "[Textbox" + QByteArray::number(n) + "]\r\nVisible=Yes\r\n";
    openCard(all);
    QFile file(ini());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ScriptedPrompts prompts;
    prompts.answers = { DialogAnswer::Yes };
    action("btn_NewTextBox")->trigger();
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(m_window->canvas()->state().textBoxCount, 20);
}

void TextBoxesTest::commandsWithoutCardOrBox()
{
    ScriptedPrompts prompts;
    // With Yes as the standing answer, no command is held back by a refusal: if nothing happens,
    // it is because there is no card or no box.
    prompts.defaultAnswer = DialogAnswer::Yes;
    // No card open: creation asks nothing, deletion still asks, nothing else happens.
    QVERIFY(ini().isEmpty());
    action("btn_NewTextBox")->trigger();
    QVERIFY(prompts.messages.isEmpty());
    action("mnu_DeleteTextbox")->trigger();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Delete the selected Textbox?") });

    // A card without text boxes: the style commands find no current box and write nothing.
    openCard("[Main]\r\nArtist=Ann\r\n");
    prompts.colors = { QColor(Qt::red) };
    action("btn_Underline")->trigger();
    action("btn_CAlign")->trigger();
    action("btn_FontColor")->trigger();
    action("mnu_EditTextbox")->trigger();
    action("mnu_DeleteTextbox")->trigger();
    QFile file(ini());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Textbox"));
}

void TextBoxesTest::deleteAsksFirstAndKeepsSizeAndFont()
{
    openCard(
        "[Textbox1]\r\nVisible=Yes\r\nLeft=30\r\nTop=40\r\nWidth=300\r\nHeight=80\r\nFont "
        "Name=Courier New\r\n"
        "Font Size=20\r\nFont Bold=No\r\nFont Italic=Yes\r\nFont Underline=Yes\r\nAlignment=2\r\n"
        "Font Color=255\r\nText=Old words\r\n[Textbox2]\r\nVisible=Yes\r\nText=Stays\r\n");
    ScriptedPrompts prompts;
    prompts.answers = { DialogAnswer::No, DialogAnswer::Yes, DialogAnswer::Yes };
    action("mnu_DeleteTextbox")->trigger();
    QCOMPARE(prompts.messages[0].style, MessageButtons::YesNo | MessageIcon::Question);
    QCOMPARE(key(1, "Visible"), QStringLiteral("Yes"));

    // An edit open on the box ends before its keys go, and does not bring "Text" back.
    typeInto(1, QStringLiteral("Typed before deleting"));
    action("mnu_DeleteTextbox")->trigger();
    QCOMPARE(key(1, "Visible"), QStringLiteral("No"));
    for (const char* removed : { "Left", "Top", "Text", "Font Bold", "Font Italic",
             "Font Underline", "Alignment", "Font Color" })
        QCOMPARE(key(1, removed), QStringLiteral("<none>"));
    // Width and the font name survive. Height and the font size do too, as the box created again
    // further down shows.
    QCOMPARE(key(1, "Width"), QStringLiteral("300"));
    QCOMPARE(key(1, "Font Name"), QStringLiteral("Courier New"));
    QCOMPARE(key(2, "Text"), QStringLiteral("Stays"));
    QCOMPARE(m_window->canvas()->state().currentTextBox, 2);
    QVERIFY(!box(1) || !box(1).label->isVisible());

    // The number comes free again: the box keeps the size and font left behind, the rest is new.
    action("btn_NewTextBox")->trigger();
    const TextBoxGroup again = box(1);
    QVERIFY(again && again.label->isVisible());
    // The size of 300 by 80 and the 20 points come from the keys left behind. The removed keys
    // fall back to defaults: corner at 0, 0, bold on, italic and underline off, black and
    // left-aligned, where the old box was centred and had colour 255.
    QCOMPARE(again.label->geometry(), QRect(0, 0, 300, 80));
    QCOMPARE(again.label->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(again.label->font().pointSize(), 20);
    QVERIFY(again.label->font().bold());
    QVERIFY(!again.label->font().italic());
    QVERIFY(!again.label->font().underline());
    QCOMPARE(again.label->textColor(), QColor(Qt::black));
    QCOMPARE(again.label->alignment(), Qt::AlignLeft);
    QCOMPARE(again.label->text(), QStringLiteral("Click Here to create your own message."));
}

void TextBoxesTest::dragMovesWithinPicture_data()
{
    // The label's corner may lie from 0 to 400 - 200 = 200 across and from 0 to 300 - 100 = 200
    // down. In "past right", 100 + 500 is cut to 200 while the top still moves by 10 to 110, so
    // each axis is limited on its own. Each row moves sideways, since a purely vertical move
    // doesn't start a drag.
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expected"); // label at (100, 100), 200 by 100
    QTest::newRow("inside") << QPoint(50, -30) << QPoint(150, 70);
    QTest::newRow("past left") << QPoint(-500, 10) << QPoint(0, 110);
    QTest::newRow("past top") << QPoint(5, -500) << QPoint(105, 0);
    QTest::newRow("past right") << QPoint(500, 10) << QPoint(200, 110);
    QTest::newRow("past bottom") << QPoint(-5, 500) << QPoint(95, 200);
}

void TextBoxesTest::dragMovesWithinPicture()
{
    QFETCH(QPoint, by);
    QFETCH(QPoint, expected);
    openCard(TwoBoxes);
    const TextBoxGroup group = box(1);
    drag(group.label, QPoint(20, 20), by);
    QCOMPARE(group.label->pos(), expected);
    QCOMPARE(key(1, "Left"), QString::number(expected.x()));
    QCOMPARE(key(1, "Top"), QString::number(expected.y()));
    // Frame, editor and handles follow; a drag opens no editor.
    QCOMPARE(group.shape->geometry(), group.label->geometry());
    // The width handle's corner is 4 pixels up and left of the middle of the right edge: for a
    // label at 150, 70 it is at 346, 116.
    QCOMPARE(group.widthHandle->pos(), expected + QPoint(200 - 4, 50 - 4));
    QVERIFY(!group.memo->isVisible());
    QVERIFY(!m_window->textBoxes()->drag().pressed());
    QVERIFY(!m_window->textBoxes()->drag().dragging());
}

void TextBoxesTest::verticalMoveDoesNotDragAndClickOpensEditor()
{
    openCard(TwoBoxes);
    const TextBoxGroup group = box(1);
    drag(group.label, QPoint(20, 20), QPoint(0, 60));
    QCOMPARE(group.label->pos(), QPoint(100, 100));
    QCOMPARE(key(1, "Left"), QStringLiteral("100"));
    // The release was a click: the editor is open with its whole text selected.
    QVERIFY(group.memo->isVisible());
    QCOMPARE(group.memo->geometry(), group.label->geometry());
    QTRY_VERIFY(group.memo->hasFocus());
    QCOMPARE(group.memo->textCursor().selectedText(), QStringLiteral("First"));
}

void TextBoxesTest::handlesResizeWithinLimits_data()
{
    // With the corner fixed at 100, 100 the picture leaves 400 - 100 = 300 for the width and 300 -
    // 100 = 200 for the height; the lower limits are 54 and 19. Each handle changes its own
    // dimension only, so moving the width handle down or the height handle across leaves 200 by
    // 100.
    QTest::addColumn<bool>("widthHandle");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QSize>("expected"); // label at (100, 100), 200 by 100, picture 400 by 300
    QTest::newRow("wider") << true << QPoint(30, 0) << QSize(230, 100);
    QTest::newRow("narrowest") << true << QPoint(-500, 0) << QSize(54, 100);
    QTest::newRow("right edge") << true << QPoint(500, 0) << QSize(300, 100);
    QTest::newRow("width handle moved down") << true << QPoint(0, 40) << QSize(200, 100);
    QTest::newRow("taller") << false << QPoint(0, 25) << QSize(200, 125);
    QTest::newRow("lowest") << false << QPoint(0, -500) << QSize(200, 19);
    QTest::newRow("bottom edge") << false << QPoint(0, 500) << QSize(200, 200);
    QTest::newRow("height handle moved across") << false << QPoint(40, 0) << QSize(200, 100);
}

void TextBoxesTest::handlesResizeWithinLimits()
{
    QFETCH(bool, widthHandle);
    QFETCH(QPoint, by);
    QFETCH(QSize, expected);
    openCard(TwoBoxes);
    const TextBoxGroup group = box(1);
    // The press is at 3, 3 inside the handle, yet 30 to the right gives exactly 230, so the size
    // follows the distance moved and not the pointer's position.
    drag(widthHandle ? group.widthHandle : group.heightHandle, QPoint(3, 3), by);
    QCOMPARE(group.label->geometry(), QRect(QPoint(100, 100), expected));
    QCOMPARE(group.memo->size(), expected);
    QCOMPARE(group.heightHandle->pos(),
        QPoint(100 + expected.width() / 2 - 4, 100 + expected.height() - 4));
    const bool resized = expected != QSize(200, 100);
    QCOMPARE(key(1, widthHandle ? "Width" : "Height"),
        resized ? QString::number(widthHandle ? expected.width() : expected.height())
                : QString::number(widthHandle ? 200 : 100));
    QVERIFY(!group.memo->isVisible());
    QVERIFY(!m_window->textBoxes()->drag().pressed());
}

void TextBoxesTest::pressSelectsAndCommitsTheCurrentEdit()
{
    openCard(TwoBoxes);
    typeInto(1, QStringLiteral("Dear Ann"));
    // Only the press is sent here, so the checks before the release show that the press alone ends
    // the edit in box 1 and makes box 2 current.
    QTest::mousePress(box(2).label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!box(1).memo->isVisible());
    QCOMPARE(key(1, "Text"), QStringLiteral("Dear Ann"));
    QCOMPARE(box(1).label->text(), QStringLiteral("Dear Ann"));
    QCOMPARE(m_window->canvas()->state().currentTextBox, 2);
    QCOMPARE(box(2).shape->penColor(), QColor(Qt::red));
    QCOMPARE(box(1).shape->penColor(), QColor(Qt::black));
    QVERIFY(box(2).widthHandle->isVisible() && !box(1).widthHandle->isVisible());
    // The tool bar shows the pressed box's style.
    QCOMPARE(m_window->commands()->fontSizeBox()->currentText(), QStringLiteral("20"));
    QVERIFY(!action("btn_Bold")->isChecked());
    QVERIFY(action("btn_RAlign")->isChecked());
    // A release at the point of the press completes a click, and that is what opens the editor of
    // box 2.
    QTest::mouseRelease(box(2).label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(box(2).memo->isVisible());
}

void TextBoxesTest::leavingEditorCommitsLines()
{
    openCard(TwoBoxes);
    typeInto(1, QStringLiteral("one"));
    for (const char* line : { "two", "three" }) {
        QTest::keyClick(box(1).memo, Qt::Key_Return);
        QTest::keyClicks(box(1).memo, QLatin1String(line));
    }
    m_window->library()->list()->setFocus(Qt::MouseFocusReason);
    QVERIFY(!box(1).memo->isVisible());
    // One text has three forms: |r|n for each line break in the INI file, which keeps the value on
    // one line, CR LF on the label and from CurrentText(), and a plain newline in the memo. The
    // rebuild below checks the way back from the file.
    QCOMPARE(key(1, "Text"), QStringLiteral("one|r|ntwo|r|nthree"));
    QCOMPARE(box(1).label->text(), QStringLiteral("one\r\ntwo\r\nthree"));
    m_window->canvas()->BuildCanvas();
    QCOMPARE(box(1).memo->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(m_window->textBoxes()->CurrentText(), QStringLiteral("one\r\ntwo\r\nthree"));
}

void TextBoxesTest::pictureClickCommits()
{
    openCard(TwoBoxes);
    typeInto(1, QStringLiteral("Picture click"));
    QTest::mouseClick(m_window->canvas()->picture(), Qt::LeftButton, {}, QPoint(390, 10));
    QVERIFY(!box(1).memo->isVisible());
    QCOMPARE(key(1, "Text"), QStringLiteral("Picture click"));
}

void TextBoxesTest::rebuildCommitsTheOpenEdit()
{
    // A rebuild from elsewhere (a picture box command) while box 2 is open for typing.
    openCard(TwoBoxes);
    // Box 1 is the current one after opening, so typeInto(2) would fail its check. The click
    // selects box 2 and opens its editor in one go.
    QTest::mouseClick(box(2).label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(box(2).memo->isVisible());
    QTest::keyClicks(box(2).memo, QStringLiteral("Rebuilt"));
    m_window->canvas()->BuildCanvas();
    QCOMPARE(key(2, "Text"), QStringLiteral("Rebuilt"));
    QCOMPARE(box(2).label->text(), QStringLiteral("Rebuilt"));
    QCOMPARE(m_window->textBoxes()->editor().editing(), 0);
}

void TextBoxesTest::leavingTheCardCommits_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("another card") << QStringLiteral("card");
    QTest::newRow("another folder") << QStringLiteral("folder");
    QTest::newRow("closing the program") << QStringLiteral("close");
}

void TextBoxesTest::leavingTheCardCommits()
{
    QFETCH(QString, way);
    // The second card is there before openCard() clicks the folder, so the list can show both.
    MakeCard(cardPath("other.vlm"), SolidPicture(100, 100), "[Textbox1]\r\nVisible=Yes\r\n");
    openCard(TwoBoxes);
    QCOMPARE(m_window->state().OpenCard.CardFile, cardPath("card.vlm"));
    typeInto(1, QStringLiteral("Kept"));
    if (way == QLatin1String("card")) {
        QTreeWidget* list = m_window->library()->list();
        list->clearSelection();
        list->findItems(QStringLiteral("other.vlm"), Qt::MatchExactly).first()->setSelected(true);
        m_window->opener()->ListView1Click();
        QCOMPARE(m_window->state().OpenCard.CardFile, cardPath("other.vlm"));
    } else if (way == QLatin1String("folder")) {
        clickFolder(QStringLiteral("Other"));
    } else {
        m_window->close();
    }
    // The INI entry is read from the card file itself and not from the open working copy, so the
    // typed text must have gone all the way into the card, whichever way it was left.
    const QByteArray stored = EntryOf(cardPath("card.vlm"), QStringLiteral("card.ini"));
    QVERIFY2(stored.contains("Text=Kept\r\n"), stored.constData());
    QVERIFY(stored.contains("Text=Second"));
}

void TextBoxesTest::toggleAndAlignButtonsWriteKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>(
        "value"); // box 1 starts bold, not italic, not underlined, left-aligned
    // The values are what one press writes from the starting state. Alignment is stored as 0 for
    // left, 1 for right and 2 for centre.
    QTest::newRow("bold off") << QStringLiteral("btn_Bold") << QStringLiteral("Font Bold")
                              << QStringLiteral("No");
    QTest::newRow("italic on") << QStringLiteral("btn_Italic") << QStringLiteral("Font Italic")
                               << QStringLiteral("Yes");
    QTest::newRow("underline on") << QStringLiteral("btn_Underline")
                                  << QStringLiteral("Font Underline") << QStringLiteral("Yes");
    QTest::newRow("centre") << QStringLiteral("btn_CAlign") << QStringLiteral("Alignment")
                            << QStringLiteral("2");
    QTest::newRow("right") << QStringLiteral("btn_RAlign") << QStringLiteral("Alignment")
                           << QStringLiteral("1");
}

void TextBoxesTest::toggleAndAlignButtonsWriteKeys()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, value);
    openCard(TwoBoxes);
    const TextBoxGroup group = box(1);
    m_window->commands()->action(button)->trigger();
    QCOMPARE(ReadIniString(ini(), QStringLiteral("Textbox1"), name, QString()), value);
    const QFont font = group.label->font();
    QCOMPARE(group.memo->font(), font);
    // Each button changes its own flag and keeps the other two.
    QCOMPARE(font.bold(), button != QLatin1String("btn_Bold"));
    QCOMPARE(font.italic(), button == QLatin1String("btn_Italic"));
    QCOMPARE(font.underline(), button == QLatin1String("btn_Underline"));
    const Qt::Alignment aligned = button == QLatin1String("btn_CAlign") ? Qt::AlignHCenter
        : button == QLatin1String("btn_RAlign")                         ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
    QCOMPARE(group.label->alignment(), aligned);
    QCOMPARE(group.memo->document()->defaultTextOption().alignment(), aligned);
    // Only the current box changes.
    QCOMPARE(ReadIniString(ini(), QStringLiteral("Textbox2"), name, QStringLiteral("<none>")),
        name == QLatin1String("Font Bold")       ? QStringLiteral("No")
            : name == QLatin1String("Alignment") ? QStringLiteral("1")
                                                 : QStringLiteral("<none>"));

    // The alignment buttons choose one of three, so going back takes btn_LAlign. The others are
    // toggles, and a second press writes the opposite word instead of removing the key.
    if (button.endsWith(QLatin1String("Align"))) {
        action("btn_LAlign")->trigger();
        QCOMPARE(key(1, "Alignment"), QStringLiteral("0"));
    } else {
        m_window->commands()->action(button)->trigger(); // back up
        QCOMPARE(ReadIniString(ini(), QStringLiteral("Textbox1"), name, QString()),
            value == QLatin1String("Yes") ? QStringLiteral("No") : QStringLiteral("Yes"));
    }
    QVERIFY(group.label->font().bold());
    QVERIFY(!group.label->font().underline() && !group.label->font().italic());
}

void TextBoxesTest::colourWhileEditingKeepsText()
{
    openCard(TwoBoxes);
    ScriptedPrompts prompts;
    // Remembered to show at the end that the chosen colour goes to the label while the memo keeps
    // its own text colour.
    const QColor standard = box(1).memo->palette().color(QPalette::Text);
    typeInto(1, QStringLiteral("Typed"));
    // No colour is queued yet, so the choice counts as cancelled: the key stays absent and the
    // edit stays open.
    action("btn_FontColor")->trigger(); // cancelled
    QCOMPARE(key(1, "Font Color"), QStringLiteral("<none>"));
    QVERIFY(box(1).memo->isVisible());

    prompts.colors = { QColor(1, 2, 3) };
    action("btn_FontColor")->trigger();
    // Red is the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121.
    QCOMPARE(key(1, "Font Color"), QString::number(1 + 2 * 256 + 3 * 65536));
    QCOMPARE(box(1).label->textColor(), QColor(1, 2, 3));
    QVERIFY(!box(1).memo->isVisible());
    QCOMPARE(key(1, "Text"), QStringLiteral("Typed"));
    QCOMPARE(box(1).memo->palette().color(QPalette::Text), standard);
}

void TextBoxesTest::fontBoxesActOnChosenEntries()
{
    openCard(TwoBoxes);
    QComboBox* names = m_window->commands()->fontNameBox();
    QComboBox* sizes = m_window->commands()->fontSizeBox();
    QVERIFY(names->isEnabled() && sizes->isEnabled());
    typeInto(1, QStringLiteral("Font test"));

    // Typed text alone does nothing, not even with Return when it is no entry.
    sizes->setFocus();
    sizes->lineEdit()->selectAll();
    QTest::keyClicks(sizes, QStringLiteral("13"));
    QTest::keyClick(sizes, Qt::Key_Return);
    QCOMPARE(key(1, "Font Size"), QStringLiteral("<none>"));
    QCOMPARE(key(1, "Text"), QStringLiteral("Font test")); // the focus left the editor

    // The signal is emitted by hand, as when a user picks an entry from the list; setting the
    // index in code would not emit activated().
    Q_EMIT sizes->activated(sizes->findText(QStringLiteral("36")));
    QCOMPARE(key(1, "Font Size"), QStringLiteral("36"));
    QCOMPARE(box(1).label->font().pointSize(), 36);
    QCOMPARE(box(1).memo->font().pointSize(), 36);

    const int index = names->findText(QStringLiteral("Liberation Serif"));
    QVERIFY(index >= 0);
    // Text set in the memo without key events is kept as well: choosing a font name stores it
    // along with the font.
    box(1).memo->setPlainText(QStringLiteral("Changed"));
    Q_EMIT names->activated(index);
    QCOMPARE(key(1, "Font Name"), QStringLiteral("Liberation Serif"));
    QCOMPARE(box(1).label->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(box(1).memo->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(key(1, "Text"), QStringLiteral("Changed"));
    QVERIFY(box(1).label->font().bold());
}

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    TextBoxesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textboxes_ui.moc"
