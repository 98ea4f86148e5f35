/*
 * Turns the fields of the mail card window into one or more messages and sends them through the
 * user's SMTP account. Deliver runs the steps in order: load the account, compose the message, get
 * the password, send the series, then record what went and report what did not. The early steps
 * stop before anything is sent, and each successful message is recorded even when a later one
 * fails. The test message skips composing and the password store and uses the account and password
 * it is handed.
 */
#include "mail/DirectMailDelivery.h"

#include "base/UserPrompts.h"
#include "mail/AccountPassword.h"
#include "mail/CardMessage.h"
#include "mail/SendProgress.h"
#include "mail/SentCardFiles.h"
#include "mail/SmtpAccount.h"
#include "mail/Tfrm_MailCard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(DirectMailDelivery)
};

QByteArray PictureType(const QString& picture)
{
    // The suffix alone decides, in any case: "card.JPG" gives image/jpeg, and whatever is not a
    // JPEG suffix is labelled PNG.
    const QString suffix = QFileInfo(picture).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    return "image/png";
}

std::optional<QString> AskPassword(QWidget* owner, const QString& why)
{
    bool ok = false;
    const QString password = QInputDialog::getText(
        owner, Tr::tr("Mail Account Password"), why, QLineEdit::Password, QString(), &ok);
    // The flag tells Cancel from an empty entry: Cancel gives nullopt, while OK on an empty box
    // gives an empty password.
    if (!ok)
        return std::nullopt;
    return password;
}

SmtpConnection Connection(const SmtpAccount& account, const QString& password)
{
    SmtpConnection connection;
    connection.account = account;
    connection.password = password;
    return connection;
}

MailAddress Sender(const SmtpAccount& account)
{
    return { account.displayName.trimmed(), account.address.trimmed() };
}

} // namespace

DirectMailDelivery::DirectMailDelivery(
    QWidget* owner, PasswordStore& passwords, MessageBody::PlainText plainText)
    : m_owner(owner)
    , m_passwords(passwords)
    , m_plainText(std::move(plainText))
{
}

bool DirectMailDelivery::compose(
    const QString& renderedFile, const MailCardResult& fields, CardMessage& message)
{
    const AddressList to = MailHeaders::ParseAddresses(fields.To);
    const AddressList cc = MailHeaders::ParseAddresses(fields.CC);
    const QStringList rejected = to.rejected + cc.rejected;
    if (!rejected.isEmpty() || to.addresses.isEmpty()) {
        ShowMessageBox(rejected.isEmpty()
                ? Tr::tr("Enter at least one address in the To field.")
                : Tr::tr("These are not e-mail addresses Velloma can send to:\n%1")
                      .arg(rejected.join(QLatin1Char('\n'))),
            MessageButtons::Ok | MessageIcon::Warning);
        return false;
    }
    const SentCard card = SentCardFiles::Keep(renderedFile);
    QFile picture(card.picture);
    // Opening can fail even though the copy was made, so both are tested before the bytes are
    // read.
    if (card.folder.isEmpty() || !picture.open(QIODevice::ReadOnly)) {
        ShowMessageBox(Tr::tr("Velloma could not copy the picture of your card into %1, so it was "
                              "not sent.")
                           .arg(SentCardFiles::Folder()),
            MessageButtons::Ok | MessageIcon::Warning);
        return false;
    }
    message.to = to.addresses;
    message.cc = cc.addresses;
    message.subject = fields.Subject;
    message.text = MessageBody::PlainMessage(m_plainText).value_or(QString());
    message.signature = MessageBody::SignatureText();
    message.picture = picture.readAll();
    // Type and name come from the kept copy, whose format may differ from that of the rendered
    // file.
    message.pictureType = PictureType(card.picture);
    message.pictureName = QFileInfo(card.picture).fileName();
    message.attachPicture = fields.AttachCard;
    // Set only once the message is complete; Deliver hands this path to record for each message
    // that went.
    m_picture = card.picture;
    return true;
}

bool DirectMailDelivery::Deliver(
    const QString& renderedFile, MailCardResult& fields, const Record& record)
{
    const SmtpAccount account = SmtpAccounts::Load();
    if (!account.isComplete()) {
        ShowMessageBox(Tr::tr("Set up your mail account first: Tools > Options..., Mail Program, "
                              "Account..."),
            MessageButtons::Ok | MessageIcon::Warning);
        return false;
    }
    CardMessage message;
    // Composing comes before the password, so the user is not asked for one when the fields or the
    // card cannot make a message.
    if (!compose(renderedFile, fields, message))
        return false;
    message.from = Sender(account);
    AccountPassword passwords(
        m_passwords, [this](const QString& why) { return AskPassword(m_owner, why); });
    const std::optional<QString> password = passwords.forSend(account);
    // Without a password the send ends with no further message here and with the fields unchanged.
    if (!password)
        return false;
    // Sending separately makes a message for each recipient, so some may go and others fail;
    // otherwise a single message carries all the recipients.
    const QList<CardMessage> messages = fields.SendSeparately
        ? CardMessages::OnePerRecipient(message)
        : QList<CardMessage> { CardMessages::Stamped(message) };
    const SmtpSeriesOutcome outcome
        = SendProgress::Run(m_owner, Connection(account, *password), messages);
    QStringList reached;
    // The series is taken in order: the first outcome.sent messages went, and the rest did not.
    // With three messages and sent at 1, the first is recorded and mid(1) below passes the other
    // two to tellFailure.
    for (int i = 0; i < outcome.sent; ++i) {
        const QString to = MailHeaders::DisplayList(messages[i].to);
        reached << to;
        record(m_picture, to);
    }
    if (outcome.last.sent)
        return true;
    // Only a refused password is forgotten; after any other failure, such as a lost connection, it
    // is left alone.
    if (outcome.last.passwordRefused)
        passwords.forget(account);
    tellFailure(outcome.last.failure, reached, fields, messages.mid(outcome.sent));
    return false;
}

void DirectMailDelivery::tellFailure(const QString& failure, const QStringList& reached,
    MailCardResult& fields, const QList<CardMessage>& unsent)
{
    QString text = failure;
    // When nobody was reached the To field stays exactly as typed. Otherwise it is rebuilt from
    // the unsent messages, so that sending again does not reach the same people twice.
    if (!reached.isEmpty()) {
        QList<MailAddress> left;
        for (const CardMessage& message : unsent)
            left += message.to;
        fields.To = MailHeaders::DisplayList(left);
        // Names come from the user and may hold a "%2"; filling both places in one arg call keeps
        // such text as it is.
        text += QStringLiteral("\n\n")
            + Tr::tr("The card went to %1. It did not go to %2, who stay in the To field to send "
                     "again.")
                  .arg(reached.join(QStringLiteral(", ")), fields.To);
    }
    ShowMessageBox(text, MessageButtons::Ok | MessageIcon::Warning);
}

void DirectMailDelivery::SendTestMessage(
    QWidget* owner, const SmtpAccount& account, const QString& password)
{
    CardMessage message;
    message.from = Sender(account);
    // The account's own address is both sender and recipient, so the test troubles nobody else.
    message.to = { Sender(account) };
    message.subject = Tr::tr("Velloma test message");
    message.text = Tr::tr("Velloma sent this message to check the settings of your mail account. "
                          "You may delete it.");
    // The series holds a single message, so outcome.last describes the test itself.
    const SmtpSeriesOutcome outcome = SendProgress::Run(
        owner, Connection(account, password), { CardMessages::Stamped(message) });
    if (outcome.last.sent)
        ShowMessageBox(Tr::tr("The test message went to %1.\nThe server answered: %2")
                           .arg(account.address.trimmed(), outcome.last.serverAnswer),
            MessageButtons::Ok | MessageIcon::Information);
    else
        ShowMessageBox(outcome.last.failure, MessageButtons::Ok | MessageIcon::Warning);
}
