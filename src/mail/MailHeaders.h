#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One mailbox of a message: an optional display name and the address.
struct MailAddress {
    QString name;
    QString address;
};

// The addresses of a To or CC field, and the entries that are not addresses Velloma can send to.
struct AddressList {
    QList<MailAddress> addresses;
    QStringList rejected;
};

namespace MailHeaders {

// "ann@example.org, Bob <bob@example.org>; \"Doe, Jo\" <jo@example.org>": separated by commas or
// semicolons outside quotes and angle brackets.
AddressList ParseAddresses(const QString& field);

// A plain address: ASCII, one local part and a domain, nothing that could end a header or an
// SMTP command.
bool IsSendableAddress(const QString& address);

// Header text as it may stand in a message: plain ASCII as it is, anything else as RFC 2047
// encoded words of UTF-8, folded onto lines of their own. Line breaks become spaces.
QByteArray EncodedText(const QString& text);

// "Name <address>", the name quoted or encoded as it needs; the address alone without a name.
QByteArray Mailbox(const MailAddress& mailbox);
QByteArray MailboxList(const QList<MailAddress>& mailboxes);

// The mailboxes as a person reads them: "Ann <ann@example.org>, bob@example.org".
QString DisplayList(const QList<MailAddress>& mailboxes);

} // namespace MailHeaders
