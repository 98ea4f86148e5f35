#pragma once
#include "mail/MessageBody.h"

#include <QString>

#include <functional>

class PasswordStore;
class QWidget;
struct CardMessage;
struct MailCardResult;
struct SmtpAccount;

// Sends a rendered card through the user's own mail account, each message off the window's
// thread with a progress window. Never sends a message twice: after a failure the user is told
// why and sends again when they choose.
class DirectMailDelivery {
public:
    // A message that went: the card as sent and its To field.
    using Record = std::function<void(const QString& picture, const QString& to)>;

    DirectMailDelivery(QWidget* owner, PasswordStore& passwords, MessageBody::PlainText plainText);

    // True when the card went to everyone. Otherwise the user has been told why, and the To
    // field of fields keeps only the people it did not reach, ready to send again.
    [[nodiscard]] bool Deliver(
        const QString& renderedFile, MailCardResult& fields, const Record& record);

    // The account's test message to its own address; the server's answer or the failure is
    // shown.
    static void SendTestMessage(
        QWidget* owner, const SmtpAccount& account, const QString& password);

private:
    // The message for the fields; none when they or the card cannot make one (the user has been
    // told).
    [[nodiscard]] bool compose(
        const QString& renderedFile, const MailCardResult& fields, CardMessage& message);
    void tellFailure(const QString& failure, const QStringList& reached, MailCardResult& fields,
        const QList<CardMessage>& unsent);

    QWidget* m_owner;
    PasswordStore& m_passwords;
    QString m_picture; // the card as sent
    MessageBody::PlainText m_plainText;
};
