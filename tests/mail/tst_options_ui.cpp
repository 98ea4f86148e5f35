/*
 * Tests the options form and the dialogs it opens by clicking their controls and reading the
 * stored settings back. Most choices are stored the moment they are made, so the tests compare the
 * settings straight after a click and then often build a second form to see that it shows them
 * again. Modal dialogs block the click that opens them; a handler is therefore registered with
 * WhenModal beforehand, which works the dialog and closes it. The custom main runs all tests under
 * one VellomaApplication, while init resets the environment before each test and data row.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/ScriptedPrompts.h"
#include "common/SpellFixtures.h"
#include "common/TestEnvironment.h"
#include "common/WhenModal.h"
#include "mail/Tfrm_Options.h"
#include "platform/SpellDictionariesDialog.h"
#include "platform/SpellOptionsDialog.h"
#include "platform/SpellSettings.h"
#include "platform/UserDictionary.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class OptionsUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void layoutAsDesigned();
    void boxesShowTheSettings_data();
    void boxesShowTheSettings();
    void checkingStoresAtOnce();
    void mailProgramIsStoredAtOnce();
    void signatureNeedsAFile();
    void spellingOptionsAreStored();
    void dictionaryWordsAddedAndRemoved();
    void openedFromTheMainWindow();

private:
    TestEnvironment m_env;
};

// Gives null when no button has that name. The callers click the result directly, so the names
// must match the object names in the forms.
static QPushButton* Button(const QWidget& parent, const char* name)
{
    return parent.findChild<QPushButton*>(QLatin1String(name));
}

void OptionsUiTest::init()
{
    m_env.reset();
    // Done after the reset, so that the spelling files in the program folder are in place when a
    // test starts.
    SetUpTestSpelling(m_env.programFolder());
}

void OptionsUiTest::layoutAsDesigned()
{
    Tfrm_Options form;
    QCOMPARE(form.size(), QSize(409, 397));
    QCOMPARE(form.windowTitle(), QStringLiteral("Velloma"));
    // Bounds are relative to the parent widget, not to the form. CheckBox3 at 16, 24 lies inside
    // GroupBox1 at 28, 84, which puts it at 44, 108 on the form.
    const struct {
        const char* name;
        QRect bounds;
        const char* caption;
    } controls[] = { { "CheckBox1", { 32, 28, 217, 21 },
                         "Include Greeting Message as plain text." },
        { "CheckBox2", { 32, 56, 321, 21 }, "Include Velloma promo when sending a greeting." },
        { "GroupBox1", { 28, 84, 353, 105 }, "Signature File" },
        { "CheckBox3", { 16, 24, 213, 17 }, "Append Signature File" },
        { "txt_SigFile", { 16, 68, 245, 21 }, "" },
        { "btn_Browse", { 272, 68, 65, 21 }, "Browse..." },
        { "GroupBox2", { 28, 196, 353, 61 }, "Spell Check" },
        { "btn_SpellOptions", { 16, 24, 85, 23 }, "Options" },
        { "btn_Dics", { 112, 24, 85, 23 }, "Dictionaries" },
        { "GroupBox3", { 28, 264, 353, 81 }, "Mail Program" },
        { "cmb_MailProgram", { 120, 21, 217, 21 }, "" },
        { "btn_Account", { 120, 49, 85, 23 }, "Account..." },
        { "Button1", { 336, 368, 61, 23 }, "Close" } };
    for (const auto& control : controls) {
        auto* widget = form.findChild<QWidget*>(QLatin1String(control.name));
        QVERIFY2(widget, control.name);
        // As designed until shown: then captions that need more room grow.
        QCOMPARE(widget->geometry(), control.bounds);
        // Boxes, buttons and the line edit have a text property, whereas a group box has a title.
        // The combo box has neither, so its caption comes out empty, as the table expects.
        const QVariant caption = widget->property("text").isValid() ? widget->property("text")
                                                                    : widget->property("title");
        QCOMPARE(caption.toString(), QString::fromLatin1(control.caption));
    }
    QVERIFY(form.sigFile()->isReadOnly());
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("CheckBox3"))->parentWidget()->objectName(),
        QStringLiteral("GroupBox1"));
}

void OptionsUiTest::boxesShowTheSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("textbox");
    QTest::addColumn<bool>("promo");
    // With nothing stored, the greeting text is off but the promo is on: the flags have different
    // defaults.
    QTest::newRow("missing") << QString() << false << true;
    QTest::newRow("Yes") << QStringLiteral("Yes") << true << true;
    QTest::newRow("No") << QStringLiteral("No") << false << false;
    // Only the exact spelling counts. A stored "yes" is neither "Yes" nor "No", so the flags fall
    // back to the same defaults as when nothing is stored.
    QTest::newRow("other case") << QStringLiteral("yes") << false << true;
}

void OptionsUiTest::boxesShowTheSettings()
{
    QFETCH(QString, stored);
    QFETCH(bool, textbox);
    QFETCH(bool, promo);
    // A null string marks the row in which the settings are left unwritten.
    if (!stored.isNull()) {
        for (const Settings::Flag& flag :
            { Settings::AppendTextbox, Settings::AppendPromo, Settings::AppendSignature })
            flag.value.write(stored);
    }
    Settings::SigFile.write(QStringLiteral("/home/ann/sig.txt"));
    Tfrm_Options form;
    form.show();
    QCOMPARE(form.checkBox(1)->isChecked(), textbox);
    QCOMPARE(form.checkBox(2)->isChecked(), promo);
    // The signature flag has the same default as the greeting text, so it shares that column.
    QCOMPARE(form.checkBox(3)->isChecked(), textbox);
    QCOMPARE(form.sigFile()->text(), QStringLiteral("/home/ann/sig.txt"));
    // Setting the boxes up stored nothing.
    QCOMPARE(Settings::AppendPromo.value.read(), stored);
}

void OptionsUiTest::checkingStoresAtOnce()
{
    // Starts at "Yes" so that the first click unchecks the box and must store "No".
    Settings::AppendTextbox.value.write(QStringLiteral("Yes"));
    {
        Tfrm_Options form;
        form.show();
        form.checkBox(1)->click();
        QCOMPARE(Settings::AppendTextbox.value.read(), QStringLiteral("No"));
        // The promo was never stored and so shows as checked by default; the first click stores
        // "No" and the second "Yes".
        form.checkBox(2)->click();
        QCOMPARE(Settings::AppendPromo.value.read(), QStringLiteral("No"));
        form.checkBox(2)->click();
        QCOMPARE(Settings::AppendPromo.value.read(), QStringLiteral("Yes"));
        Button(form, "Button1")->click();
        QVERIFY(!form.isVisible());
    }
    // A new form reads the settings afresh, which shows that the choice was kept outside the
    // closed one.
    Tfrm_Options again;
    again.show();
    QVERIFY(!again.checkBox(1)->isChecked());
}

void OptionsUiTest::mailProgramIsStoredAtOnce()
{
    Settings::MailProgram.write(QStringLiteral("Evolution"));
    {
        Tfrm_Options form;
        form.show();
        QComboBox* program = form.mailProgram();
        QCOMPARE(program->currentText(), QStringLiteral("Evolution"));
        QCOMPARE(Settings::MailProgram.read(), QStringLiteral("Evolution")); // set up, not stored
        // The stored value can differ from the caption: this entry is kept as "xdg-email" and the
        // next as "Velloma", while KMail is stored under the name shown.
        program->setCurrentIndex(program->findText(QStringLiteral("Desktop default (xdg-email)")));
        QCOMPARE(Settings::MailProgram.read(), QStringLiteral("xdg-email"));
        program->setCurrentIndex(
            program->findText(QStringLiteral("Velloma sends it (your mail account)")));
        QCOMPARE(Settings::MailProgram.read(), QStringLiteral("Velloma"));
        program->setCurrentIndex(program->findText(QStringLiteral("KMail")));
        QCOMPARE(Settings::MailProgram.read(), QStringLiteral("KMail"));
    }
    Tfrm_Options again;
    QCOMPARE(again.mailProgram()->currentText(), QStringLiteral("KMail"));
    // An unknown or missing value shows as automatic.
    Settings::MailProgram.write(QStringLiteral("mutt"));
    Tfrm_Options unknown;
    QCOMPARE(unknown.mailProgram()->currentText(), QStringLiteral("Automatic"));
}

void OptionsUiTest::signatureNeedsAFile()
{
    ScriptedPrompts prompts;
    Tfrm_Options form;
    form.show();
    // No signature file is stored yet, so the check is taken back after a message and the setting
    // ends as "No".
    form.checkBox(3)->click();
    QCOMPARE(prompts.texts(),
        QStringList { QStringLiteral(
            "No signature file selected. Click the Browse button to select a signature file.") });
    QCOMPARE(prompts.messages.first().style, MessageButtons::Ok | MessageIcon::Information);
    QVERIFY(!form.checkBox(3)->isChecked());
    QCOMPARE(Settings::AppendSignature.value.read(), QStringLiteral("No"));

    // A cancelled Browse changes nothing; a chosen file is shown and kept, the box left alone.
    Button(form, "btn_Browse")->click();
    // No file name was queued in the prompts, which makes Browse act as cancelled.
    QVERIFY(form.sigFile()->text().isEmpty());
    // The next Browse takes this name as the user's choice. The file need not exist for the form
    // to accept it.
    prompts.fileNames << QStringLiteral("/home/ann/my sig.txt");
    Button(form, "btn_Browse")->click();
    QCOMPARE(form.sigFile()->text(), QStringLiteral("/home/ann/my sig.txt"));
    QCOMPARE(Settings::SigFile.read(), QStringLiteral("/home/ann/my sig.txt"));
    QVERIFY(!form.checkBox(3)->isChecked());
    QCOMPARE(Settings::AppendSignature.value.read(), QStringLiteral("No"));

    form.checkBox(3)->click();
    QCOMPARE(Settings::AppendSignature.value.read(), QStringLiteral("Yes"));
    // Still the one message from the first attempt: with a file chosen, checking the box asks
    // nothing.
    QCOMPARE(prompts.messages.size(), 1);
}

void OptionsUiTest::spellingOptionsAreStored()
{
    Tfrm_Options form;
    form.show();
    bool shown = false;
    // Registered before the click on Options, because that click returns only when the dialog has
    // closed. The handler must therefore end by closing it, or the test would hang.
    WhenModal<SpellOptionsDialog>([&](SpellOptionsDialog* dialog) {
        auto* dictionary = dialog->findChild<QComboBox*>(QStringLiteral("cmb_MainDictionary"));
        // The finding is kept in a variable and verified after the dialog has closed. A failing
        // QVERIFY in here would leave only the handler, with the dialog still open.
        shown = dictionary->currentText() == QStringLiteral("xx_TEST")
            && dialog->findChild<QCheckBox*>(QStringLiteral("chk_ReportDoubled"))->isChecked();
        // Doubled words are reported by default, so this click turns the report off, while the
        // next one turns ignoring mixed case on. Ignoring capitals is not touched and must be
        // loaded as true.
        dialog->findChild<QCheckBox*>(QStringLiteral("chk_ReportDoubled"))->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("chk_IgnoreMixedCase"))->click();
        Button(*dialog, "btn_OK")->click();
    });
    Button(form, "btn_SpellOptions")->click();
    QVERIFY(shown);
    const Spelling::SpellOptions options = Spelling::SpellOptions::Load();
    QVERIFY(!options.reportDoubled);
    QVERIFY(options.ignoreMixedCase);
    QVERIFY(options.ignoreCapitals);
    QCOMPARE(options.mainDictionary, QStringLiteral("xx_TEST"));

    // Cancel keeps what was stored.
    WhenModal<SpellOptionsDialog>([](SpellOptionsDialog* dialog) {
        // Would turn the option off if it were stored; the Cancel that follows must discard it.
        dialog->findChild<QCheckBox*>(QStringLiteral("chk_IgnoreCapitals"))->click();
        Button(*dialog, "btn_Cancel")->click();
    });
    Button(form, "btn_SpellOptions")->click();
    QVERIFY(Spelling::SpellOptions::Load().ignoreCapitals);
}

void OptionsUiTest::dictionaryWordsAddedAndRemoved()
{
    const QString userdic = m_env.programFolder() + QStringLiteral("/Spell/userdic.tlx");
    // Puts a word into the file before the dialog opens, so that there is one to remove.
    UserDictionary(userdic).add(QStringLiteral("Orvenda"));
    Tfrm_Options form;
    form.show();
    QStringList listed;
    WhenModal<SpellDictionariesDialog>([&](SpellDictionariesDialog* dialog) {
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("cmb_Dictionary"));
        // Collects the names in the order offered. The selection is not changed, so the words
        // below go to the dictionary the dialog starts with, which the last check shows to be
        // userdic.tlx.
        for (int i = 0; i < choice->count(); ++i)
            listed << choice->itemText(i);
        auto* word = dialog->findChild<QLineEdit*>(QStringLiteral("txt_Word"));
        word->setText(QStringLiteral("Velloma"));
        Button(*dialog, "btn_AddWord")->click();
        auto* words = dialog->findChild<QListWidget*>(QStringLiteral("lst_Words"));
        // If the word is not listed, value(0) gives a null item and nothing is selected, so the
        // failure shows in the final comparison instead of as a crash.
        words->setCurrentItem(
            words->findItems(QStringLiteral("Orvenda"), Qt::MatchExactly).value(0));
        Button(*dialog, "btn_RemoveWord")->click();
        Button(*dialog, "btn_Close")->click();
    });
    Button(form, "btn_Dics")->click();
    QCOMPARE(listed,
        QStringList({ QStringLiteral("userdic.tlx"), QStringLiteral("accent.tlx"),
            QStringLiteral("correct.tlx"), QStringLiteral("html.tlx") }));
    // The file is read anew: it began with Orvenda, gained Velloma and lost Orvenda, which leaves
    // just Velloma.
    QCOMPARE(UserDictionary(userdic).words(), QStringList { QStringLiteral("Velloma") });
}

void OptionsUiTest::openedFromTheMainWindow()
{
    Tfrm_VLMMain window;
    // Attached before the window is shown, so that the wait for the end of startup, at most five
    // seconds, can see the signal.
    QSignalSpy finished(&window, &Tfrm_VLMMain::startupFinished);
    window.show();
    QVERIFY(finished.wait(5000));
    bool opened = false;
    WhenModal<Tfrm_Options>([&](Tfrm_Options* form) {
        opened = form->parentWidget() == &window;
        Button(*form, "Button1")->click();
    });
    // Goes through the command table as the menu does, and returns once the handler has closed the
    // form.
    window.commands()->action(QStringLiteral("mnu_Options"))->trigger();
    QVERIFY(opened);
    // The form must be deleted after closing, not left hidden as a child of the window.
    QVERIFY(!window.findChild<Tfrm_Options*>());
}

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    OptionsUiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_options_ui.moc"
