/*
 * Edits the outgoing mail account, tries it out and stores it. The constructor builds the controls
 * and copies the stored account into them; after that the fields hold the unsaved edits, and
 * account() reads them back whenever a handler needs their present state. Leaving the address
 * field can fill in the server settings from a preset, and a change of security can move the port.
 * The test message uses the fields as they stand, while Save writes the account to the settings
 * and a typed password to the password store, which must outlive the dialog.
 */
#include "mail/Tfrm_MailAccount.h"

#include "base/UserPrompts.h"
#include "mail/AccountPassword.h"
#include "mail/DirectMailDelivery.h"
#include "mail/MailHeaders.h"
#include "mail/PasswordStore.h"
#include "ui/DialogFrame.h"
#include "ui/TabOrder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int FieldLeft = 128;
constexpr int FieldWidth = 276;

template <typename Control> Control* Place(Control* control, const char* name, const QRect& bounds)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(bounds);
    return control;
}

// A field with its caption on the left, named for screen readers by the caption.
template <typename Field>
Field* AddField(QWidget* parent, const char* name, const QString& caption, int top, int width)
{
    // The caption starts at 16 and is 108 wide, so it ends at 124, four pixels short of the field.
    auto* label = Place(new QLabel(caption, parent), "", { 16, top + 2, FieldLeft - 20, 17 });
    auto* field = Place(new Field(parent), name, { FieldLeft, top, width, 21 });
    label->setBuddy(field);
    // The shortcut mark and colon are dropped: "&E-mail address:" is announced as "E-mail
    // address".
    field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return field;
}

QLabel* AddNote(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* note = Place(new QLabel(text, parent), name, { FieldLeft, top, FieldWidth, 30 });
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return note;
}

} // namespace

// Availability of the keyring is read once, here; m_keyring then decides both the note under the
// password and whether Save writes it. showAccount needs the controls of all three build steps.
Tfrm_MailAccount::Tfrm_MailAccount(QWidget* parent, PasswordStore& passwords)
    : QDialog(parent)
    , m_passwords(passwords)
    , m_keyring(passwords.isAvailable())
{
    setObjectName(QStringLiteral("frm_MailAccount"));
    SetFixedDialogFrame(this, { 420, 338 });
    buildFields();
    buildPassword();
    buildButtons();
    SetTabOrderByPosition(this);
    showAccount(SmtpAccounts::Load());
}

void Tfrm_MailAccount::buildFields()
{
    m_displayName = AddField<QLineEdit>(this, "txt_DisplayName", tr("Your &name:"), 16, FieldWidth);
    m_address = AddField<QLineEdit>(this, "txt_Address", tr("&E-mail address:"), 44, FieldWidth);
    m_host = AddField<QLineEdit>(this, "txt_Host", tr("Outgoing &server:"), 72, 160);
    auto* portLabel = Place(new QLabel(tr("&Port:"), this), "lbl_Port", { 294, 74, 34, 17 });
    m_port = Place(new QSpinBox(this), "spn_Port", { 330, 72, 74, 21 });
    m_port->setRange(1, 65535);
    m_port->setAccessibleName(tr("Port"));
    portLabel->setBuddy(m_port);
    m_security = AddField<QComboBox>(this, "cmb_Security", tr("Se&curity:"), 100, 180);
    // The enum value travels as item data, so entries can be reordered or translated without
    // changing what account() reads back.
    m_security->addItem(tr("SSL/TLS"), int(SmtpSecurity::SslTls));
    m_security->addItem(tr("STARTTLS"), int(SmtpSecurity::StartTls));
    m_security->addItem(tr("Plain (not secure)"), int(SmtpSecurity::Plain));
    m_plainWarning = AddNote(this, "lbl_PlainWarning",
        tr("Plain sends your password and your cards readable by anyone on the way. Use it only "
           "for a server on this computer."),
        126);
    QPalette warning = m_plainWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_plainWarning->setPalette(warning);
    m_userName = AddField<QLineEdit>(this, "txt_UserName", tr("&User name:"), 162, FieldWidth);
    connect(m_address, &QLineEdit::editingFinished, this, &Tfrm_MailAccount::txt_AddressExit);
    // Connected after the entries are in: adding the first one makes it current, which would run
    // the handler during building.
    connect(
        m_security, &QComboBox::currentIndexChanged, this, &Tfrm_MailAccount::cmb_SecurityChange);
}

void Tfrm_MailAccount::buildPassword()
{
    m_password = AddField<QLineEdit>(this, "txt_Password", tr("Pass&word:"), 190, FieldWidth);
    m_password->setEchoMode(QLineEdit::Password);
    // The no-keyring text is looked up in the translation context of AccountPassword, where tr()
    // would search under this dialog's name.
    AddNote(this, "lbl_Keyring",
        m_keyring ? tr("Kept in your desktop's keyring, never in a file.")
                  : QCoreApplication::translate("AccountPassword", AccountPassword::NoKeyring),
        216);
}

void Tfrm_MailAccount::buildButtons()
{
    auto* test = Place(new QPushButton(tr("Send &test message"), this), "btn_TestMessage",
        { FieldLeft, 256, 150, 23 });
    auto* save = Place(new QPushButton(tr("Save"), this), "btn_Save", { 248, 304, 75, 23 });
    auto* cancel = Place(new QPushButton(tr("Cancel"), this), "btn_Cancel", { 329, 304, 75, 23 });
    // With auto-default left on, Enter on this button while it has the focus would press it
    // instead of Save.
    test->setAutoDefault(false);
    cancel->setAutoDefault(false);
    save->setDefault(true);
    connect(test, &QPushButton::clicked, this, &Tfrm_MailAccount::btn_TestMessageClick);
    connect(save, &QPushButton::clicked, this, &Tfrm_MailAccount::btn_SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_MailAccount::showAccount(const SmtpAccount& account)
{
    m_displayName->setText(account.displayName);
    m_address->setText(account.address);
    m_host->setText(account.host);
    m_security->setCurrentIndex(m_security->findData(int(account.security)));
    m_port->setValue(account.port); // after the security, which may change the port
    m_userName->setText(account.userName);
    // Needed besides the handler: if the account's entry is already current, as the first one is
    // on opening, no change signal comes and the warning would stay visible.
    m_plainWarning->setVisible(account.security == SmtpSecurity::Plain);
}

SmtpAccount Tfrm_MailAccount::account() const
{
    SmtpAccount account;
    account.displayName = m_displayName->text().trimmed();
    account.address = m_address->text().trimmed();
    account.host = m_host->text().trimmed();
    account.port = m_port->value();
    account.security = static_cast<SmtpSecurity>(m_security->currentData().toInt());
    account.userName = m_userName->text().trimmed();
    return account;
}

// m_presetHost starts empty, so a host loaded from the settings counts as typed and is kept. Once
// a preset has filled in the host, a second address with another preset finds it equal to
// m_presetHost and replaces it; after an edit by hand the two differ, and port, security and user
// name stay too.
void Tfrm_MailAccount::txt_AddressExit()
{
    const std::optional<SmtpAccount> preset = SmtpAccounts::Preset(m_address->text());
    // A server the user typed stays; one a preset filled in follows the address.
    if (!preset || (!m_host->text().isEmpty() && m_host->text() != m_presetHost))
        return;
    m_host->setText(preset->host);
    m_security->setCurrentIndex(m_security->findData(int(preset->security)));
    m_port->setValue(preset->port);
    // A user name containing @ is taken for an address and follows the new one; a plain login name
    // stays.
    if (m_userName->text().isEmpty() || m_userName->text().contains(QLatin1Char('@')))
        m_userName->setText(preset->userName);
    m_presetHost = preset->host;
}

// A port such as 2525 stays. 465 and 587 count as usual ports, even when typed by hand, and give
// way to the default of the new choice.
void Tfrm_MailAccount::cmb_SecurityChange()
{
    const auto security = static_cast<SmtpSecurity>(m_security->currentData().toInt());
    m_plainWarning->setVisible(security == SmtpSecurity::Plain);
    // The usual port of the choice, unless the user set another.
    if (m_port->value() == 465 || m_port->value() == 587)
        m_port->setValue(SmtpAccounts::DefaultPort(security));
}

// A typed password wins, so a new one can be tested before it is saved. Otherwise forSend gets the
// account in the fields and a callback that prompts for the password. The callback returns no
// value on Cancel, but an empty entry confirmed with OK still counts as an answer.
std::optional<QString> Tfrm_MailAccount::password()
{
    if (!m_password->text().isEmpty())
        return m_password->text();
    AccountPassword passwords(m_passwords, [this](const QString& why) -> std::optional<QString> {
        bool ok = false;
        const QString typed
            = QInputDialog::getText(this, windowTitle(), why, QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(typed) : std::nullopt;
    });
    return passwords.forSend(account());
}

void Tfrm_MailAccount::btn_TestMessageClick()
{
    const SmtpAccount tried = account();
    // Checked before password(), so that an incomplete account does not first bring up a password
    // prompt.
    if (!tried.isComplete()) {
        ShowMessageBox(tr("Fill in the e-mail address, the outgoing server and the user name "
                          "first."),
            MessageButtons::Ok | MessageIcon::Information);
        return;
    }
    if (const auto typed = password())
        DirectMailDelivery::SendTestMessage(this, tried, *typed);
}

void Tfrm_MailAccount::btn_SaveClick()
{
    const SmtpAccount saved = account();
    // An empty address passes, so a half-filled account can be stored; one that is present must be
    // sendable, or the dialog stays open with nothing saved.
    if (!saved.address.isEmpty() && !MailHeaders::IsSendableAddress(saved.address)) {
        ShowMessageBox(
            tr("\"%1\" is not an e-mail address Velloma can send from.").arg(saved.address),
            MessageButtons::Ok | MessageIcon::Warning);
        return;
    }
    SmtpAccounts::Save(saved);
    // An empty password field writes nothing to the keyring. A refused write only brings a
    // warning: the account is already in the settings by then, and the dialog closes either way.
    if (m_keyring && !m_password->text().isEmpty()
        && !m_passwords.write(saved.passwordKey(), m_password->text()))
        ShowMessageBox(tr("The keyring did not take the password, so Velloma will ask for it at "
                          "each send."),
            MessageButtons::Ok | MessageIcon::Warning);
    accept();
}
