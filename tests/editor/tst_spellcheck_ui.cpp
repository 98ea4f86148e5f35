/*
 * Runs the spelling check on a plain text editor and on a text box of a card. Two tests step a
 * SpellCheckDialog through its buttons, two call CheckCtrlDlg and look at the message it leaves,
 * and the last one goes through the menu command in the full main window, down to the INI file and
 * undo. init() first resets the environment and then sets up the test spelling in its program
 * folder. ScriptedPrompts records the message boxes, so it is created before the check that may
 * show one.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/SpellFixtures.h"
#include "common/TestEnvironment.h"
#include "common/WhenModal.h"
#include "editor/CardCanvas.h"
#include "editor/TextBoxes.h"
#include "library/LibraryPane.h"
#include "platform/SpellCheckDialog.h"
#include "platform/SpellDialogs.h"
#include "platform/SpellSettings.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

using namespace Spelling;

class SpellCheckUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void correctingAddingAndDeletingADoubledWord();
    void ignoringAndCancelling();
    void cleanTextOnlyGetsTheClosingWord();
    void missingDictionaryIsReported();
    void spellCommandChecksTheCurrentBoxInItsEditor();

private:
    TestEnvironment m_env;
};

// Fails when the button is absent or disabled. QVERIFY2 returns from this helper only, so the
// calling test still goes on to its next line.
static void Click(QDialog& dialog, const char* button)
{
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(found && found->isEnabled(), button);
    found->click();
}

static QString Shown(const QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("lbl_Problem"))->text();
}

void SpellCheckUiTest::init()
{
    m_env.reset();
    SetUpTestSpelling(m_env.programFolder());
}

void SpellCheckUiTest::correctingAddingAndDeletingADoubledWord()
{
    ScriptedPrompts prompts;
    // The text holds the cases in the order the dialog must stop: three misspellings, a name the
    // dictionary lacks and a doubled "the". The second "birthdy" at the end is there for Change
    // All.
    QPlainTextEdit edit(QStringLiteral("Hapy birthdy to yuo Velloma,\nthe the card. birthdy"));
    Speller speller;
    SpellCheckDialog dialog(&edit, speller);
    QVERIFY(dialog.start());
    QCOMPARE(Shown(dialog), QStringLiteral("Not in dictionary:"));
    QCOMPARE(dialog.issue()->word, QStringLiteral("Hapy"));
    QVERIFY(dialog.findChild<QTextBrowser*>()->toPlainText().startsWith(
        QStringLiteral("Hapy birthdy")));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txt_ChangeTo"))->text(),
        QStringLiteral("Happy"));
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("Hapy"));
    Click(dialog, "btn_Change");

    QCOMPARE(dialog.issue()->word, QStringLiteral("birthdy"));
    // A correction typed by hand replaces the proposed one, and Change All remembers it for the
    // copy at the end of the text.
    dialog.findChild<QLineEdit*>(QStringLiteral("txt_ChangeTo"))
        ->setText(QStringLiteral("birthday"));
    Click(dialog, "btn_ChangeAll");
    QCOMPARE(dialog.issue()->word, QStringLiteral("yuo"));
    auto* suggestions = dialog.findChild<QListWidget*>(QStringLiteral("lst_Suggestions"));
    const QList<QListWidgetItem*> you
        = suggestions->findItems(QStringLiteral("you"), Qt::MatchExactly);
    QVERIFY(!you.isEmpty());
    suggestions->setCurrentItem(you.first());
    Click(dialog, "btn_Change");
    QCOMPARE(dialog.issue()->word, QStringLiteral("Velloma"));
    Click(dialog, "btn_Add");

    QCOMPARE(Shown(dialog), QStringLiteral("Doubled word:"));
    // A doubled word is spelt correctly, so there is nothing to add. Change removes one copy with
    // its space: "the the card" becomes "the card".
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("btn_Add"))->isEnabled());
    Click(dialog, "btn_Change");
    // The later "birthdy" was changed without stopping; the check is over.
    QCOMPARE(
        edit.toPlainText(), QStringLiteral("Happy birthday to you Velloma,\nthe card. birthday"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The spelling check is complete.") });
    QCOMPARE(prompts.messages.first().style, MessageButtons::Ok | MessageIcon::Information);
    // A new Speller knows the word, so Add stored it outside the dialog's own speller.
    QVERIFY(Speller().isCorrect(QStringLiteral("Velloma")));
}

void SpellCheckUiTest::ignoringAndCancelling()
{
    ScriptedPrompts prompts;
    // The words start at 0, 4, 8, 12 and 16, so the start offset tells the three "zog" apart.
    // Ignore passes over one occurrence, so 8 stops again; Ignore All on the "qix" at 4 also skips
    // the one at 12, and the next stop is 16.
    QPlainTextEdit edit(QStringLiteral("zog qix zog qix zog"));
    Speller speller;
    SpellCheckDialog dialog(&edit, speller);
    QVERIFY(dialog.start());
    Click(dialog, "btn_Ignore");
    QCOMPARE(dialog.issue()->word, QStringLiteral("qix"));
    Click(dialog, "btn_IgnoreAll");
    QCOMPARE(dialog.issue()->word, QStringLiteral("zog"));
    QCOMPARE(dialog.issue()->start, 8);
    Click(dialog, "btn_Ignore");
    QCOMPARE(dialog.issue()->start, 16);
    Click(dialog, "btn_Cancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(edit.toPlainText(), QStringLiteral("zog qix zog qix zog"));
    QVERIFY(prompts.messages.isEmpty());
    // Ignore All lasts for the one check only.
    QVERIFY(!Speller().isCorrect(QStringLiteral("qix")));
}

void SpellCheckUiTest::cleanTextOnlyGetsTheClosingWord()
{
    ScriptedPrompts prompts;
    QPlainTextEdit edit(QStringLiteral("Happy birthday to you"));
    CheckCtrlDlg(nullptr, &edit);
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The spelling check is complete.") });
    QCOMPARE(edit.toPlainText(), QStringLiteral("Happy birthday to you"));
}

void SpellCheckUiTest::missingDictionaryIsReported()
{
    ScriptedPrompts prompts;
    // The name is saved and not passed on, so CheckCtrlDlg has to find it in the stored options.
    // The check then ends with one warning and no closing message, and the misspelt text stays.
    SpellOptions options = SpellOptions::Load();
    options.mainDictionary = QStringLiteral("zz_ZZ");
    options.save();
    QPlainTextEdit edit(QStringLiteral("Hapy birthdy"));
    CheckCtrlDlg(nullptr, &edit);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("\"zz_ZZ\" is not installed")));
    QCOMPARE(prompts.messages.first().style, MessageButtons::Ok | MessageIcon::Warning);
    QCOMPARE(edit.toPlainText(), QStringLiteral("Hapy birthdy"));
}

void SpellCheckUiTest::spellCommandChecksTheCurrentBoxInItsEditor()
{
    const QString root = m_env.programFolder() + QStringLiteral("/Cards And Stationery");
    MakeCard(root + QStringLiteral("/Birthday/apple.vlm"), SolidPicture(300, 200),
        "[Textbox1]\r\nVisible=Yes\r\nText=Hello\r\n[Textbox2]\r\nVisible=Yes\r\nTop=80\r\nText="
        "Hapy card\r\n");
    ScriptedPrompts prompts;
    Tfrm_VLMMain window;
    // The spy is connected before show() so that the signal can't be missed. wait() counts only
    // signals that arrive after it is called, so start-up has to finish from the event loop.
    QSignalSpy finished(&window, &Tfrm_VLMMain::startupFinished);
    window.show();
    QVERIFY(finished.wait(5000));
    // Start-up wrote the values again; the test dictionary stays chosen.
    QCOMPARE(RegTreeName(), QStringLiteral("Software\\Tarsel\\Velloma\\Spell"));
    QAction* spell = window.commands()->action(QStringLiteral("mnu_SpellCheck"));
    QCOMPARE(spell->shortcut(), QKeySequence(Qt::Key_F7));

    QTreeWidget* tree = window.library()->tree();
    tree->setCurrentItem(
        tree->findItems(QStringLiteral("Birthday"), Qt::MatchExactly | Qt::MatchRecursive).first());
    window.library()->TreeView1Click();
    const QString ini = window.state().OpenCard.IniFile;
    QVERIFY(!ini.isEmpty());

    // No current box: nothing at all happens.
    window.canvas()->state().currentTextBox = 0;
    spell->trigger();
    QVERIFY(prompts.messages.isEmpty());

    window.canvas()->SelectTextBox(2);
    QPlainTextEdit* memo = window.canvas()->textBox(2).memo;
    QVERIFY(!memo->isVisible());
    bool checked = false;
    // The handler is set up before the trigger because the modal dialog holds trigger() until it
    // closes. The result goes into a flag, since a QVERIFY inside the lambda would return from the
    // lambda and not from the test. One Change leaves no further problem, so the check ends by
    // itself.
    WhenModal<SpellCheckDialog>([&](SpellCheckDialog* dialog) {
        checked = memo->isVisible() && dialog->issue()->word == QStringLiteral("Hapy");
        dialog->findChild<QPushButton*>(QStringLiteral("btn_Change"))->click();
    });
    spell->trigger();
    QVERIFY(checked);
    QVERIFY(memo->isVisible());
    // The editor stays open on box 2 after the check, yet the new text is already in the INI file
    // and on the label.
    QCOMPARE(window.textBoxes()->editor().editing(), 2);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Happy card"));
    QCOMPARE(ReadIniString(ini, QStringLiteral("Textbox2"), QStringLiteral("Text"), QString()),
        QStringLiteral("Happy card"));
    QCOMPARE(window.canvas()->textBox(2).label->text(), QStringLiteral("Happy card"));
    QCOMPARE(ReadIniString(ini, QStringLiteral("Textbox1"), QStringLiteral("Text"), QString()),
        QStringLiteral("Hello"));
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The spelling check is complete.") });

    // The run is one step back.
    QAction* undo = window.commands()->action(QStringLiteral("mnu_Undo"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Spell Check"));
    // One undo restores the file and the label and leaves the command disabled, so selecting the
    // box and opening its editor added no steps of their own.
    undo->trigger();
    QCOMPARE(ReadIniString(ini, QStringLiteral("Textbox2"), QStringLiteral("Text"), QString()),
        QStringLiteral("Hapy card"));
    QCOMPARE(window.canvas()->textBox(2).label->text(), QStringLiteral("Hapy card"));
    QVERIFY(!undo->isEnabled());
}

int main(int argc, char** argv)
{
    // The application object is made first and destroyed last, because widgets need it for their
    // whole life.
    VellomaApplication app(argc, argv);
    SpellCheckUiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_spellcheck_ui.moc"
