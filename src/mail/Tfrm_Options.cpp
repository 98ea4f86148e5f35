/*
 * Shows the program's mail and spelling options and stores each change as soon as it is made, so
 * there is no Save or Cancel and Close has nothing left to write. The constructor builds and
 * connects the controls, then FormCreate loads the stored values with m_settingUp set, which keeps
 * the handlers from writing them back. The first show centres the dialog and clears that flag. The
 * mail account and the spelling settings have dialogs of their own, opened from buttons here.
 */
#include "mail/Tfrm_Options.h"

#include "base/UserPrompts.h"
#include "mail/DesktopMail.h"
#include "mail/KeychainPasswordStore.h"
#include "mail/SmtpAccount.h"
#include "mail/Tfrm_MailAccount.h"
#include "platform/SpellDialogs.h"
#include "settings/Settings.h"
#include "ui/DialogFrame.h"
#include "ui/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

template <typename Control> Control* Place(Control* control, const char* name, const QRect& bounds)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(bounds);
    return control;
}

QCheckBox* MakeCheckBox(
    QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    return Place(new QCheckBox(caption, parent), name, bounds);
}

QPushButton* MakeButton(
    QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* button = Place(new QPushButton(caption, parent), name, bounds);
    // QDialog makes its buttons auto-default; with that off, Enter in this dialog does not press
    // one by accident.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tfrm_Options::Tfrm_Options(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Options"));
    // Taller than the designed 409 x 309 by the mail program's group.
    SetFixedDialogFrame(this, { 409, 397 });
    buildControls();
    buildMailProgram();
    SetTabOrderByPosition(this);
    FormCreate();
}

void Tfrm_Options::buildControls()
{
    // The frame is created first so that the controls placed over it, which share its parent, are
    // drawn above it and receive the mouse. It ends at 12 + 345 = 357, leaving the Close button at
    // 368 outside.
    auto* bevel = Place(new QFrame(this), "Bevel1", { 12, 12, 385, 345 });
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_checkBox1 = MakeCheckBox(
        this, "CheckBox1", tr("Include Greeting Message as plain text."), { 32, 28, 217, 21 });
    m_checkBox2 = MakeCheckBox(this, "CheckBox2",
        tr("Include Velloma promo when sending a greeting."), { 32, 56, 321, 21 });

    auto* signature
        = Place(new QGroupBox(tr("Signature File"), this), "GroupBox1", { 28, 84, 353, 105 });
    m_checkBox3
        = MakeCheckBox(signature, "CheckBox3", tr("Append Signature File"), { 16, 24, 213, 17 });
    auto* label
        = Place(new QLabel(tr("Signature File:"), signature), "Label1", { 16, 48, 245, 17 });
    m_sigFile = Place(new QLineEdit(signature), "txt_SigFile", { 16, 68, 245, 21 });
    m_sigFile->setReadOnly(true);
    m_sigFile->setAccessibleName(tr("Signature File"));
    label->setBuddy(m_sigFile);
    QPushButton* browse = MakeButton(signature, "btn_Browse", tr("Browse..."), { 272, 68, 65, 21 });

    auto* spelling
        = Place(new QGroupBox(tr("Spell Check"), this), "GroupBox2", { 28, 196, 353, 61 });
    QPushButton* spellOptions
        = MakeButton(spelling, "btn_SpellOptions", tr("Options"), { 16, 24, 85, 23 });
    QPushButton* dictionaries
        = MakeButton(spelling, "btn_Dics", tr("Dictionaries"), { 112, 24, 85, 23 });
    QPushButton* close = MakeButton(this, "Button1", tr("Close"), { 336, 368, 61, 23 });

    // toggled, not clicked: a box checked in code runs its handler too, as the guard expects.
    connect(m_checkBox1, &QCheckBox::toggled, this, &Tfrm_Options::CheckBox1Click);
    connect(m_checkBox2, &QCheckBox::toggled, this, &Tfrm_Options::CheckBox2Click);
    connect(m_checkBox3, &QCheckBox::toggled, this, &Tfrm_Options::CheckBox3Click);
    connect(browse, &QPushButton::clicked, this, &Tfrm_Options::btn_BrowseClick);
    connect(spellOptions, &QPushButton::clicked, this, &Tfrm_Options::btn_SpellOptionsClick);
    connect(dictionaries, &QPushButton::clicked, this, &Tfrm_Options::btn_DicsClick);
    connect(close, &QPushButton::clicked, this, &Tfrm_Options::Button1Click);
}

void Tfrm_Options::buildMailProgram()
{
    // The group starts 7 pixels below the end of the spelling group at 196 + 61 = 257 and is 81
    // high; together that is the 88 by which the dialog outgrows its designed height, 309 to 397.
    auto* group = Place(new QGroupBox(tr("Mail Program"), this), "GroupBox3", { 28, 264, 353, 81 });
    auto* label = Place(new QLabel(tr("Send cards with:"), group), "Label2", { 16, 24, 100, 17 });
    m_mailProgram = Place(new QComboBox(group), "cmb_MailProgram", { 120, 21, 217, 21 });
    auto* account = MakeButton(group, "btn_Account", tr("Account..."), { 120, 49, 85, 23 });
    connect(account, &QPushButton::clicked, this, &Tfrm_Options::btn_AccountClick);
    m_mailProgram->setAccessibleName(tr("Send cards with"));
    label->setBuddy(m_mailProgram);
    // Each entry carries the value written to the settings as its data, apart from the caption, so
    // a translated or changed caption does not affect a stored choice.
    m_mailProgram->addItem(tr("Automatic"), DesktopMail::Automatic);
    for (DesktopMailProgram program : DesktopMail::AllPrograms) {
        const QString caption = program == DesktopMailProgram::XdgEmail
            ? tr("Desktop default (xdg-email)")
            : DesktopMail::DisplayName(program);
        m_mailProgram->addItem(caption, DesktopMail::SettingValue(program));
    }
    m_mailProgram->addItem(tr("Velloma sends it (your mail account)"), SmtpAccounts::SettingValue);
    // Connected once the list is complete, because adding the first entry changes the current
    // index and would otherwise call the handler.
    connect(
        m_mailProgram, &QComboBox::currentIndexChanged, this, &Tfrm_Options::cmb_MailProgramChange);
}

// Numbers 1 to 3 give a box; any other number gives null, which the caller has to expect.
QCheckBox* Tfrm_Options::checkBox(int number) const
{
    return number == 1 ? m_checkBox1
        : number == 2  ? m_checkBox2
        : number == 3  ? m_checkBox3
                       : nullptr;
}

// The flag goes up before the first box is set. Without it, ticking the signature box would run
// its handler while the file name is still empty, show the missing-file message and store false
// over the user's choice.
void Tfrm_Options::FormCreate()
{
    m_settingUp = true;
    m_checkBox1->setChecked(Settings::AppendTextbox.read());
    m_checkBox2->setChecked(Settings::AppendPromo.read());
    m_checkBox3->setChecked(Settings::AppendSignature.read());
    m_sigFile->setText(Settings::SigFile.read());
    // A stored value that matches no entry gives -1, which becomes 0, the Automatic entry. Since
    // m_settingUp is set, the unknown value stays in the settings until the user picks another
    // entry.
    m_mailProgram->setCurrentIndex(qMax(0, m_mailProgram->findData(Settings::MailProgram.read())));
}

void Tfrm_Options::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and are not an opening of the dialog.
    if (!event->spontaneous())
        FormShow();
}

// Acts once after FormCreate, so a dialog the user has moved is not centred again when it is
// hidden and shown.
void Tfrm_Options::FormShow()
{
    if (!m_settingUp)
        return;
    // The available area leaves out panels and taskbars. For 1920 x 1040 at the origin the centre
    // is 959, 519; a dialog of 409 x 397 moves back by 204 and 198, to 755, 321.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_settingUp = false;
}

void Tfrm_Options::CheckBox1Click()
{
    if (!m_settingUp)
        Settings::AppendTextbox.write(m_checkBox1->isChecked());
}

void Tfrm_Options::CheckBox2Click()
{
    if (!m_settingUp)
        Settings::AppendPromo.write(m_checkBox2->isChecked());
}

void Tfrm_Options::CheckBox3Click()
{
    if (m_settingUp)
        return;
    // Unticking is stored before the file name is looked at. The setChecked(false) further down
    // depends on this: it comes back in here, stores false and does not repeat the message.
    if (!m_checkBox3->isChecked()) {
        Settings::AppendSignature.write(false);
        return;
    }
    if (m_sigFile->text().isEmpty()) {
        ShowMessageBox(
            tr("No signature file selected. Click the Browse button to select a signature file."),
            MessageButtons::Ok | MessageIcon::Information);
        m_checkBox3->setChecked(false); // stores "No" through this handler
        return;
    }
    Settings::AppendSignature.write(true);
}

void Tfrm_Options::btn_BrowseClick()
{
    const QString current = m_sigFile->text();
    // The file dialog opens in the folder of the present file: "/home/me/sig.txt" gives
    // "/home/me". With no file chosen yet, no folder is suggested.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).path();
    const QString chosen = Prompts().openFileName(this, QString(), folder, QStringLiteral("*.txt"));
    if (chosen.isEmpty())
        return;
    m_sigFile->setText(chosen);
    Settings::SigFile.write(chosen);
}

void Tfrm_Options::btn_SpellOptionsClick()
{
    Spelling::OptionsDlg(this);
}

void Tfrm_Options::btn_DicsClick()
{
    Spelling::EditLexDlg(this);
}

void Tfrm_Options::cmb_MailProgramChange()
{
    if (!m_settingUp)
        Settings::MailProgram.write(m_mailProgram->currentData().toString());
}

void Tfrm_Options::btn_AccountClick()
{
    // Declared before the dialog because the dialog keeps a reference to it; the temporary dialog
    // is destroyed first. The result of exec() is not needed, as the account dialog stores its own
    // changes on Save.
    KeychainPasswordStore passwords;
    Tfrm_MailAccount(this, passwords).exec();
}

void Tfrm_Options::Button1Click()
{
    close();
}
