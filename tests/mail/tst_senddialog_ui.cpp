/*
 * Tests the mail-card dialog by itself and the whole send command against simulated mail programs.
 * Dialog tests build Tfrm_MailCard directly and read its answers from m_result. Send tests open a
 * card in a main window, trigger the mail command through send(), and let a timer hand the modal
 * windows to scripted steps. The simulated desktop and its manual clock are installed globally by
 * init() before any window exists, and the window must be gone before they are replaced.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/ManualClock.h"
#include "common/ScriptedPrompts.h"
#include "common/SimulatedAol.h"
#include "common/SimulatedDesktop.h"
#include "common/SimulatedOutlookExpress.h"
#include "common/TestEnvironment.h"
#include "library/LibraryPane.h"
#include "mail/AolEdition.h"
#include "mail/Automation.h"
#include "mail/CardSender.h"
#include "mail/MailPreview.h"
#include "mail/SentCardIndex.h"
#include "mail/Tfrm_MailCard.h"
#include "output/RenderCard.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using Edition = SimulatedDesktop::AolEdition;

namespace {

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends the whole run when the control is missing or has another type, so callers can use the
// result without a null check.
template <typename Widget> Widget* Child(QWidget* form, const char* name)
{
    auto* widget = form->findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void Click(QWidget* form, const char* name)
{
    // Through the application object, as a person's click goes, so errors reach its handler.
    QAbstractButton* button = Child<QAbstractButton>(form, name);
    // The point is near the left edge because a check box reacts only over its mark and text. The
    // middle of a wide check box, which mouseClick uses by default, may lie beyond both.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// The preview bitmaps, each its own width so a test can tell which one the dialog shows.
const QStringList PreviewNames { QStringLiteral("previewCS.bmp"), QStringLiteral("previewOE.bmp"),
    QStringLiteral("previewUK.bmp"), QStringLiteral("previewAU.bmp"),
    QStringLiteral("previewUS.bmp") };

// The widths run from 200 for the first name to 204 for the last, and PreviewShown turns them back
// into names. The order of PreviewNames can change freely, but the 200 must stay the same in both
// functions.
void WritePreviews(const QString& folder)
{
    for (int i = 0; i < PreviewNames.size(); ++i)
        PictureIO::Save(SolidPicture(200 + i, 100), folder + QLatin1Char('/') + PreviewNames.at(i));
}

QString PreviewShown(QWidget* dialog)
{
    const int width = Child<QLabel>(dialog, "Image1")->pixmap().width();
    // A width of 201 gives index 1, previewOE.bmp. A width outside 200 to 204, including the 0 of
    // an empty pixmap, falls outside the list and is reported as the plain page. This works only
    // while the label shows the bitmap unscaled.
    return PreviewNames.value(width - 200, QStringLiteral("plain page"));
}

} // namespace

Q_DECLARE_METATYPE(Edition)

class SendDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void previewFileByEdition_data();
    void previewFileByEdition();
    void previewAndDestinationFollowTheMode_data();
    void previewAndDestinationFollowTheMode();
    void startsFromSettingsAndListFiles();
    void checkBoxesStoreOnlyOnceShown();
    void createRemembersEntries();
    void unwritableListKeepsDialogOpen();
    void everyWayOutButCreateCancels_data();
    void everyWayOutButCreateCancels();
    void sendChoosesTheMailProgram_data();
    void sendChoosesTheMailProgram();
    void cardIsRenderedAgainAfterTheDialog_data();
    void cardIsRenderedAgainAfterTheDialog();
    void unwritablePictureIsNotSent();
    void createStandsOutOnLightAndDarkButtons_data();
    void createStandsOutOnLightAndDarkButtons();

private:
    void openCard();
    // Runs the send command; each modal window that opens is recorded and handed to the next
    // step (closed when there is none).
    QStringList send(QList<std::function<void(QWidget*)>> steps);

    TestEnvironment m_env;
    // The desktop holds on to the clock and the window works with the desktop, so these three are
    // declared in that order and destroyed in the reverse one.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SimulatedDesktop> m_desktop;
    std::unique_ptr<Tfrm_VLMMain> m_window;
    // Dialogs built directly by a test leave their answers here. init() clears it so that no
    // answer carries over from the test before.
    MailCardResult m_result;
};

// Takes down first, then builds up. The global pointers are cleared before the old desktop is
// destroyed, so nothing can reach it through them, and the new clock is made before the desktop
// that is constructed with it.
void SendDialogTest::init()
{
    m_window.reset();
    SetWindows(nullptr);
    SetAutomationClock(nullptr);
    m_desktop.reset();
    m_env.reset();
    m_clock = std::make_unique<ManualClock>();
    m_desktop = std::make_unique<SimulatedDesktop>(*m_clock);
    SetWindows(m_desktop.get());
    SetAutomationClock(m_clock.get());
    m_result = MailCardResult();
}

// QtTest runs this after a failed test too, so the window closes while the simulated desktop is
// still installed.
void SendDialogTest::cleanup()
{
    m_window.reset();
}

// The rows fix the order of precedence by setting several flags at once: CompuServe wins over the
// UK flag and Outlook Express, Outlook Express wins over both countries, and UK wins over AU. With
// no flag set the US page is used.
void SendDialogTest::previewFileByEdition_data()
{
    QTest::addColumn<bool>("compuServe");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<bool>("au");
    QTest::addColumn<bool>("outlookExpress");
    QTest::addColumn<QString>("file");
    QTest::newRow("CompuServe first")
        << true << true << false << true << QStringLiteral("previewCS.bmp");
    QTest::newRow("Outlook Express")
        << false << true << true << true << QStringLiteral("previewOE.bmp");
    QTest::newRow("UK before AU") << false << true << true << false
                                  << QStringLiteral("previewUK.bmp");
    QTest::newRow("AU") << false << false << true << false << QStringLiteral("previewAU.bmp");
    QTest::newRow("US") << false << false << false << false << QStringLiteral("previewUS.bmp");
}

void SendDialogTest::previewFileByEdition()
{
    QFETCH(bool, compuServe);
    QFETCH(bool, uk);
    QFETCH(bool, au);
    QFETCH(bool, outlookExpress);
    QFETCH(QString, file);
    AolEdition edition;
    edition.AolIsCompuServe = compuServe;
    edition.AolIsUK = uk;
    edition.AolIsAU = au;
    // PreviewFile only works out the path, so none of the bitmaps has to exist for this test.
    QCOMPARE(PreviewFile(edition, outlookExpress), m_env.programFolder() + QLatin1Char('/') + file);
}

// The AOL row expects the US page because the dialog is given a default AolEdition, which has no
// country set.
void SendDialogTest::previewAndDestinationFollowTheMode_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("program");
    QTest::newRow("Outlook Express")
        << int(MailRoute::OutlookExpress) << QStringLiteral("previewOE.bmp")
        << QStringLiteral("Outlook Express");
    QTest::newRow("AOL") << int(MailRoute::Aol) << QStringLiteral("previewUS.bmp")
                         << QStringLiteral("AOL");
    QTest::newRow("desktop: a neutral frame")
        << int(MailRoute::DesktopMail) << QStringLiteral("plain page") << QStringLiteral("KMail");
}

void SendDialogTest::previewAndDestinationFollowTheMode()
{
    QFETCH(int, route);
    QFETCH(QString, preview);
    QFETCH(QString, program);
    // The artwork has to be there for all rows, including the desktop one. That row then proves
    // that the plain page is chosen by the route and not for want of a file.
    WritePreviews(m_env.programFolder());
    Tfrm_MailCard dialog(
        nullptr, AolEdition(), MailMode { MailRoute(route), DesktopMailProgram::KMail }, m_result);
    dialog.show();
    QCOMPARE(PreviewShown(&dialog), preview);
    auto* destination = Child<QLabel>(&dialog, "lbl_MailProgram");
    QCOMPARE(destination->text(),
        QStringLiteral("Your card will open in %1, ready to send.").arg(program));
    // isVisible() is true only when the parents are shown too, hence the show() above.
    QVERIFY(destination->isVisible());
    // Below the preview and inside the group.
    const QWidget* group = Child<QWidget>(&dialog, "GroupBox1");
    // geometry() is in the parent's coordinates, so these checks hold only while both labels sit
    // directly in the group box.
    QVERIFY(destination->geometry().top() >= Child<QLabel>(&dialog, "Image1")->geometry().bottom());
    QVERIFY(group->rect().contains(destination->geometry()));
}

void SendDialogTest::startsFromSettingsAndListFiles()
{
    WriteFile(Tfrm_MailCard::FrequentToPath(), "ann@example.com\r\nbob@example.com\r\n");
    Settings::AppendTextbox.value.write(QStringLiteral("Yes"));
    Settings::AppendSignature.value.write(QStringLiteral("Yes"));
    Settings::SigFile.write(QStringLiteral("/home/ann/sig.txt"));
    // Taken after the test's own writes, so that a later difference can only come from the
    // dialogs.
    const QByteArray settingsBefore = Bytes(m_env.userHiveFile());

    {
        // Without the artwork the dialog shows a plain page in the preview's place.
        Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
        dialog.show();
        QCOMPARE(PreviewShown(&dialog), QStringLiteral("plain page"));
        // The bitmaps from WritePreviews are 100 high, so a height above 200 cannot be one of
        // them.
        QVERIFY(Child<QLabel>(&dialog, "Image1")->pixmap().height() > 200);
    }
    WritePreviews(m_env.programFolder());
    // A second dialog is built because the first one was set up before the artwork existed. A
    // default MailMode shows the Outlook Express page.
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
    dialog.show();

    // The designed size, grown where this desktop's font needs more room.
    QVERIFY(dialog.width() >= Tfrm_MailCard::ClientSize.width());
    QVERIFY(dialog.height() >= Tfrm_MailCard::ClientSize.height());
    QCOMPARE(PreviewShown(&dialog), QStringLiteral("previewOE.bmp"));
    auto* to = Child<QComboBox>(&dialog, "cmb_To");
    QCOMPARE(to->count(), 2);
    QCOMPARE(to->itemText(1), QStringLiteral("bob@example.com"));
    // A combo box selects the first item added to it, so the dialog has to clear the field after
    // filling the list. Otherwise a remembered address would be there without being chosen.
    QVERIFY(to->currentText().isEmpty());
    // No list file was written for this field, and a missing file means an empty list.
    QCOMPARE(Child<QComboBox>(&dialog, "cmb_CC")->count(), 0);
    QVERIFY(Child<QCheckBox>(&dialog, "CheckBox1")->isChecked());
    QVERIFY(Child<QCheckBox>(&dialog, "CheckBox2")->isChecked()); // "Append Promo" unset: on
    QVERIFY(Child<QCheckBox>(&dialog, "CheckBox3")->isChecked());
    QVERIFY(Child<QLabel>(&dialog, "lbl_TextboxText")->isVisible());
    QVERIFY(Child<QLabel>(&dialog, "lbl_Signature")->isVisible());
    QCOMPARE(Child<QLineEdit>(&dialog, "txt_SigFile")->text(), QStringLiteral("/home/ann/sig.txt"));
    QVERIFY(Child<QPushButton>(&dialog, "btn_Send")->isDefault());
    // Setting the boxes up stored nothing.
    QCOMPARE(Bytes(m_env.userHiveFile()), settingsBefore);
}

void SendDialogTest::checkBoxesStoreOnlyOnceShown()
{
    ScriptedPrompts prompts;
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode { MailRoute::Aol }, m_result);
    dialog.show();
    auto* plain = Child<QCheckBox>(&dialog, "CheckBox1");
    auto* signature = Child<QCheckBox>(&dialog, "CheckBox3");

    // The setting starts unset and the box off, so the first click stores Yes and the second No.
    Click(&dialog, "CheckBox1");
    QCOMPARE(Settings::AppendTextbox.value.read(), QStringLiteral("Yes"));
    QVERIFY(Child<QLabel>(&dialog, "lbl_TextboxText")->isVisible());
    Click(&dialog, "CheckBox1");
    QCOMPARE(Settings::AppendTextbox.value.read(), QStringLiteral("No"));
    QVERIFY(!plain->isChecked());
    // The promotion is on when unset, so a single click stores No.
    Click(&dialog, "CheckBox2");
    QCOMPARE(Settings::AppendPromo.value.read(), QStringLiteral("No"));

    // No signature file yet: told so, and the box stays off.
    Click(&dialog, "CheckBox3");
    QCOMPARE(prompts.texts(), QStringList { Tfrm_MailCard::NoSignatureFile() });
    // The information message offers nothing but OK. The refusal is also stored as No, so the
    // setting and the box agree.
    QCOMPARE(prompts.messages.last().style, MessageButtons::Ok | MessageIcon::Information);
    QVERIFY(!signature->isChecked());
    QCOMPARE(Settings::AppendSignature.value.read(), QStringLiteral("No"));
    QVERIFY(!Child<QLabel>(&dialog, "lbl_Signature")->isVisible());

    // Choosing a file stores its name but does not tick the box; that takes another click. The
    // test does not create the file, so having a name is enough for the box to be accepted.
    prompts.fileNames << QStringLiteral("/home/ann/sig.txt");
    Click(&dialog, "btn_Browse");
    QCOMPARE(Child<QLineEdit>(&dialog, "txt_SigFile")->text(), QStringLiteral("/home/ann/sig.txt"));
    QCOMPARE(Settings::SigFile.read(), QStringLiteral("/home/ann/sig.txt"));
    QVERIFY(!signature->isChecked());
    Click(&dialog, "CheckBox3");
    QCOMPARE(Settings::AppendSignature.value.read(), QStringLiteral("Yes"));
    QVERIFY(Child<QLabel>(&dialog, "lbl_Signature")->isVisible());

    Click(&dialog, "Button1");
    QCOMPARE(prompts.texts().last(), Tfrm_MailCard::SignatureHelp());
    QVERIFY(Tfrm_MailCard::SignatureHelp().startsWith(
        QStringLiteral("Creating a Signature File:\n\r\n\r1. ")));
}

// Runs the dialog twice over the same lists to show how entries are merged. The new address goes
// between the two already there, in alphabetical order, and the second run finds it and adds no
// duplicate. The subject list starts with bare line feeds and ends up with carriage return and
// line feed.
void SendDialogTest::createRemembersEntries()
{
    WriteFile(Tfrm_MailCard::FrequentToPath(), "ann@example.com\r\ncarl@example.com\r\n");
    WriteFile(Tfrm_MailCard::FrequentSubjectPath(), "Birthday\n");
    for (const QString& subject : { QStringLiteral("birthday"), QStringLiteral("Birthday") }) {
        Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
        dialog.show();
        Child<QComboBox>(&dialog, "cmb_To")->setEditText(QStringLiteral("bob@example.com"));
        Child<QComboBox>(&dialog, "cmb_Subject")->setEditText(subject);
        Click(&dialog, "btn_Send");
        QVERIFY(!dialog.isVisible());
    }

    // Both dialogs wrote to the same result, so it holds the second run's subject with the capital
    // letter.
    QCOMPARE(m_result.To, QStringLiteral("bob@example.com"));
    QVERIFY(m_result.CC.isEmpty());
    QCOMPARE(m_result.Subject, QStringLiteral("Birthday"));
    QVERIFY(!m_result.Cancelled);
    QCOMPARE(Bytes(Tfrm_MailCard::FrequentToPath()),
        QByteArray("ann@example.com\r\nbob@example.com\r\ncarl@example.com\r\n"));
    // A field left empty is not remembered, and no list file is created for it.
    QVERIFY(!QFile::exists(Tfrm_MailCard::FrequentCCPath()));
    // Another letter case is another entry; the exact one adds nothing but rewrites the file.
    QCOMPARE(Bytes(Tfrm_MailCard::FrequentSubjectPath()), QByteArray("Birthday\r\nbirthday\r\n"));
}

void SendDialogTest::unwritableListKeepsDialogOpen()
{
    ScriptedPrompts prompts;
    // A folder cannot be opened for writing as a file, whoever runs the test. Taking away
    // permissions would have no effect for an administrator.
    QDir().mkpath(Tfrm_MailCard::FrequentToPath()); // a folder where the list should go
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
    dialog.show();
    Child<QComboBox>(&dialog, "cmb_To")->setEditText(QStringLiteral("bob@example.com"));

    Click(&dialog, "btn_Send");

    QCOMPARE(prompts.texts(),
        QStringList {
            QStringLiteral("Unable to write to %1").arg(Tfrm_MailCard::FrequentToPath()) });
    // The dialog stays open when its list cannot be saved, so what was typed is not lost.
    QVERIFY(dialog.isVisible());
}

void SendDialogTest::everyWayOutButCreateCancels_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("title-bar button") << 2;
}

void SendDialogTest::everyWayOutButCreateCancels()
{
    QFETCH(int, way);
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
    dialog.show();
    Child<QComboBox>(&dialog, "cmb_To")->setEditText(QStringLiteral("bob@example.com"));

    // Escape is sent to the address box, not to the dialog, because that is where the focus would
    // be while typing. The editable combo box has to let the key through to the dialog.
    if (way == 0)
        Click(&dialog, "btn_Cancel");
    else if (way == 1)
        QTest::keyClick(Child<QComboBox>(&dialog, "cmb_To"), Qt::Key_Escape);
    else
        dialog.close();

    QVERIFY(!dialog.isVisible());
    QVERIFY(m_result.Cancelled);
    // The address typed above must reach neither the result nor the remembered list.
    QVERIFY(m_result.To.isEmpty());
    QVERIFY(!QFile::exists(Tfrm_MailCard::FrequentToPath()));
}

void SendDialogTest::openCard()
{
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    // Written before the window is shown, since the window opens on this folder. The size of 300
    // by 200 is what later checks measure renders against.
    MakeCard(
        folder + QStringLiteral("/card.vlm"), SolidPicture(300, 200), "[Main]\r\nArtist=Ann\r\n");
    m_window = ShowMainWindowAtCardsFolder();
    QVERIFY(m_window->state().OpenCard.isOpen());
}

// Returns the object names of the modal windows in the order they opened. trigger() does not
// return while a dialog is open, so the steps run from a timer inside the dialog's own event loop.
// Steps that find no window are never run.
QStringList SendDialogTest::send(QList<std::function<void(QWidget*)>> steps)
{
    QStringList seen;
    // A QPointer turns null when its window is destroyed, so a later window that happens to get
    // the same address is still seen as new.
    QPointer<QWidget> last;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer ticks every 5 ms, so without this check one dialog would use up several steps.
        if (!modal || modal == last)
            return;
        // Remembered before the step runs, because the step may close or destroy the window.
        last = modal;
        seen << modal->objectName();
        // Closing a window that has no step keeps an unexpected dialog from blocking the test for
        // good.
        if (steps.isEmpty())
            modal->close();
        else
            steps.takeFirst()(modal);
    });
    watcher.start();
    m_window->commands()->action(QStringLiteral("btn_Mail"))->trigger();
    return seen;
}

// In Outlook Express mode a running AOL is not used as a substitute: without Outlook Express the
// card goes to the paste dialog. In AOL mode a running client is used without a question, even
// with Outlook Express open. If the client is only installed the user is asked: Yes launches it,
// No falls back to Outlook Express when that runs and to the paste dialog otherwise.
void SendDialogTest::sendChoosesTheMailProgram_data()
{
    QTest::addColumn<bool>("outlookExpressMode");
    QTest::addColumn<bool>("outlookExpressRuns");
    QTest::addColumn<int>("aol"); // 0: not installed, 1: installed, 2: running
    QTest::addColumn<int>("answer"); // to the launch question; 0: not asked
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("deliveredTo");
    const QStringList pasteCard { QStringLiteral("frm_PasteCard") };
    const QStringList mailCard { QStringLiteral("frm_MailCard") };
    const int yes = int(DialogAnswer::Yes);
    const int no = int(DialogAnswer::No);
    const QString oe = QStringLiteral("previewOE.bmp");
    QTest::newRow("OE mode, no OE")
        << true << false << 2 << 0 << pasteCard << QString() << QString();
    QTest::newRow("OE mode") << true << true << 2 << 0 << mailCard << oe << QStringLiteral("OE");
    QTest::newRow("AOL running") << false << true << 2 << 0 << mailCard
                                 << QStringLiteral("previewUK.bmp") << QStringLiteral("AOL");
    QTest::newRow("AOL not running, No, no OE")
        << false << false << 1 << no << pasteCard << QString() << QString();
    QTest::newRow("AOL not running, No, OE")
        << false << true << 1 << no << mailCard << oe << QStringLiteral("OE");
    QTest::newRow("AOL launched") << false << false << 1 << yes << mailCard
                                  << QStringLiteral("previewUK.bmp") << QStringLiteral("AOL");
}

void SendDialogTest::sendChoosesTheMailProgram()
{
    QFETCH(bool, outlookExpressMode);
    QFETCH(bool, outlookExpressRuns);
    QFETCH(int, aol);
    QFETCH(int, answer);
    QFETCH(QStringList, windows);
    QFETCH(QString, preview);
    QFETCH(QString, deliveredTo);
    WritePreviews(m_env.programFolder());
    // Stays null when the program is not running, and the checks below then treat it as having
    // received nothing.
    SimulatedOutlookExpress* oe = outlookExpressRuns ? &m_desktop->startOutlookExpress() : nullptr;
    SimulatedAol* client = nullptr;
    if (aol == 2)
        client = &m_desktop->startAol(Edition::UKOther);
    if (aol == 1) {
        client = &m_desktop->installAol(Edition::UKOther, m_env.path(QStringLiteral("AOL")));
        // An installed client that is not running is found through this setting, so the launch row
        // depends on it.
        Settings::AolPath.write(client->folder());
    }
    ScriptedPrompts prompts;
    // A 0 in the table is queued as well but goes unused, because texts() must then be empty.
    prompts.answers << DialogAnswer(answer);
    openCard();
    // The mode belongs to the window's state, so it can be set only after openCard has made the
    // window.
    m_window->state().Mail = outlookExpressMode ? MailMode {} : MailMode { MailRoute::Aol };

    QString previewShown;
    // There is a single step because each row expects one window. A second window would be closed
    // by send() but still listed, and the comparison with windows would fail.
    const QStringList seen = send({ [&](QWidget* dialog) {
        if (qobject_cast<Tfrm_MailCard*>(dialog)) {
            previewShown = PreviewShown(dialog);
            Child<QComboBox>(dialog, "cmb_To")->setEditText(QStringLiteral("ann@example.com"));
            Click(dialog, "btn_Send");
        } else {
            dialog->close();
        }
    } });

    QCOMPARE(seen, windows);
    QCOMPARE(
        prompts.texts(), answer ? QStringList { CardSender::LaunchAolQuestion() } : QStringList());
    if (answer)
        QCOMPARE(prompts.messages.first().style, MessageButtons::YesNo | MessageIcon::Question);
    QCOMPARE(previewShown, preview);
    // Both programs are checked in every row, so a card that reached the wrong one, or both, is
    // noticed.
    QCOMPARE(oe ? oe->compose().to : QString(),
        deliveredTo == QLatin1String("OE") ? QStringLiteral("ann@example.com") : QString());
    // The client may be installed but not running, as after the answer No, so running() is asked
    // before its compose window is read.
    QCOMPARE(client && client->running() ? client->compose().to : QString(),
        deliveredTo == QLatin1String("AOL") ? QStringLiteral("ann@example.com") : QString());
    if (deliveredTo == QLatin1String("AOL"))
        QCOMPARE(client->openedFiles(), QStringList { RenderedCardFile(true) });
    // Outlook Express for one send only.
    QCOMPARE(m_window->state().Mail.isAol(), !outlookExpressMode);
    // A card that reached a mail program is in the record of sent cards, under that program.
    const auto record = SentCards::Read(SentCards::Folder());
    // A record is returned even when nothing was ever sent; it then has no entries. The paste
    // dialog adds none either.
    QVERIFY(record);
    QCOMPARE(record->entries.size(), deliveredTo.isEmpty() ? 0 : 1);
    if (!deliveredTo.isEmpty())
        QCOMPARE(record->entries.first().program,
            deliveredTo == QLatin1String("OE") ? QStringLiteral("Outlook Express")
                                               : QStringLiteral("AOL"));
}

void SendDialogTest::cardIsRenderedAgainAfterTheDialog_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Create") << true;
}

// The card is rendered once before the dialog opens and again after it closes, because the
// promotion box can change the picture. Cancelling renders again too, and leaves the new picture
// on the clipboard.
void SendDialogTest::cardIsRenderedAgainAfterTheDialog()
{
    QFETCH(bool, create);
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    Settings::AppendPromo.value.write(QStringLiteral("Yes"));
    openCard();
    m_window->state().Mail = MailMode {};

    int heightInDialog = 0;
    send({ [&](QWidget* dialog) {
        // Has to be read before the clicks, while the file still holds the render made with the
        // promotion.
        heightInDialog = PictureIO::Load(RenderedCardFile(true)).height();
        Click(dialog, "CheckBox2"); // no promotion band
        Click(dialog, create ? "btn_Send" : "btn_Cancel");
    } });

    // The first render is the 200 of the card plus the promotion band. Once the box is cleared,
    // the file is back to 200.
    QCOMPARE(heightInDialog, 200 + CardRenderer::BandHeight);
    QCOMPARE(PictureIO::Load(RenderedCardFile(true)).size(), QSize(300, 200));
    if (create) {
        // The compose window must point to the same file that was just rendered again, so the
        // picture sent is the one without the band.
        QCOMPARE(oe.compose().pictures, QStringList { RenderedCardFile(true) });
    } else {
        QVERIFY(oe.composeWindows().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(300, 200));
    }
}

void SendDialogTest::unwritablePictureIsNotSent()
{
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    openCard();
    m_window->state().Mail = MailMode {};
    // A folder where the picture goes: the render cannot put its file there.
    QVERIFY(QDir().mkpath(RenderedCardFile(true)));
    ScriptedPrompts prompts;

    // No steps are given, so any dialog that did open would be closed at once.
    const QStringList seen = send({});

    QCOMPARE(prompts.texts(), QStringList { CardSender::NotRendered() });
    QVERIFY(!seen.contains(QStringLiteral("Tfrm_MailCard")));
    // Outlook Express is running and would have taken the card, so an empty list means the send
    // stopped at the failed render.
    QVERIFY(oe.composeWindows().isEmpty());
}

void SendDialogTest::createStandsOutOnLightAndDarkButtons_data()
{
    QTest::addColumn<QColor>("button");
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("dark") << QColor(0x2b, 0x2b, 0x2b);
}

void SendDialogTest::createStandsOutOnLightAndDarkButtons()
{
    QFETCH(QColor, button);
    const QPalette desktop = QApplication::palette();
    QPalette palette = desktop;
    palette.setColor(QPalette::Button, button);
    // The dialog picks its button colours while it is constructed, so the test palette has to be
    // in place for the whole application by then. The old palette is put back before anything is
    // checked, so a failed check cannot leave later tests with the wrong colours.
    QApplication::setPalette(palette);
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode {}, m_result);
    QApplication::setPalette(desktop);
    const QPalette shown = Child<QPushButton>(&dialog, "btn_Send")->palette();
    // Lightness apart by at least a third of the scale.
    const int apart = std::abs(
        shown.color(QPalette::ButtonText).lightness() - shown.color(QPalette::Button).lightness());
    QVERIFY2(apart >= 85, qPrintable(QString::number(apart)));
}

// Uses the program's own application class, which QTEST_MAIN would not create. Errors raised by a
// click reach its handler.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    SendDialogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_senddialog_ui.moc"
