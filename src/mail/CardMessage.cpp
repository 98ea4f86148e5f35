/*
 * Builds a mail message for libcurl: Stamped or OnePerRecipient prepares the data, and the
 * CurlMessage constructor turns it into header lines, envelope recipients and a MIME tree. The
 * tree holds the plain text and the HTML as alternatives, the HTML grouped with its inline
 * picture, and an optional attachment beside them. A failed libcurl call clears m_valid while
 * building goes on where it can, so isValid has to be asked before sending. The object owns the
 * lists and the tree and must outlive the transfer that uses them.
 */
#include "mail/CardMessage.h"

#include "mail/DesktopMail.h"

#include <QUuid>

namespace {

QByteArray Domain(const QString& address)
{
    // The last "@" counts, since a quoted local part may hold one too. With no "@", or nothing
    // after it, the fallback keeps the right side of the Message-ID from being empty.
    const int at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = at < 0 ? QString() : address.mid(at + 1);
    return domain.isEmpty() ? QByteArrayLiteral("velloma.invalid") : domain.toLatin1();
}

QByteArray UniqueId()
{
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

} // namespace

namespace CardMessages {

CardMessage Stamped(CardMessage message)
{
    message.date = QDateTime::currentDateTime();
    message.messageId = '<' + UniqueId() + '@' + Domain(message.from.address) + '>';
    return message;
}

QList<CardMessage> OnePerRecipient(const CardMessage& message)
{
    QList<CardMessage> messages;
    for (const MailAddress& person : message.to) {
        // The copy keeps the CC list, so with three To addresses a CC recipient gets three
        // messages.
        CardMessage own = message;
        own.to = { person };
        messages << Stamped(own);
    }
    return messages;
}

} // namespace CardMessages

CurlMessage::CurlMessage(CURL* curl, const CardMessage& message)
    : m_contentId("card-" + UniqueId() + "@velloma")
{
    addHeaders(message);
    // The envelope decides who gets the mail; the To and Cc headers are only shown to the reader.
    // CC addresses therefore have to be in this list as well.
    for (const MailAddress& recipient : message.recipients())
        append(m_recipients, '<' + recipient.address.toLatin1() + '>');
    m_mime = curl_mime_init(curl);
    if (!m_mime) {
        m_valid = false;
        return;
    }
    addSubparts(m_mime, alternative(curl, message), "multipart/alternative");
    if (message.attachPicture && !message.picture.isEmpty())
        addPicture(m_mime, message, false);
}

CurlMessage::~CurlMessage()
{
    // Freeing the top of the tree frees the subparts attached to it. libcurl accepts null here, as
    // after a failed curl_mime_init.
    curl_mime_free(m_mime);
    curl_slist_free_all(m_headers);
    curl_slist_free_all(m_recipients);
}

// One failure is final: a later success never sets m_valid back to true.
void CurlMessage::check(CURLcode code)
{
    if (code != CURLE_OK)
        m_valid = false;
}

void CurlMessage::append(curl_slist*& list, const QByteArray& line)
{
    // On failure libcurl returns null and leaves the old list intact, so the list is replaced only
    // on success and the destructor can still free it.
    curl_slist* longer = curl_slist_append(list, line.constData());
    if (longer)
        list = longer;
    else
        m_valid = false;
}

void CurlMessage::addHeaders(const CardMessage& message)
{
    append(m_headers, "Date: " + message.date.toString(Qt::RFC2822Date).toLatin1());
    append(m_headers, "From: " + MailHeaders::Mailbox(message.from));
    if (!message.to.isEmpty())
        append(m_headers, "To: " + MailHeaders::MailboxList(message.to));
    if (!message.cc.isEmpty())
        append(m_headers, "Cc: " + MailHeaders::MailboxList(message.cc));
    append(m_headers, "Subject: " + MailHeaders::EncodedText(message.subject));
    append(m_headers, "Message-ID: " + message.messageId);
    append(m_headers, "MIME-Version: 1.0");
}

curl_mime* CurlMessage::alternative(CURL* curl, const CardMessage& message)
{
    curl_mime* parts = curl_mime_init(curl);
    if (!parts)
        return nullptr;
    // The plain text first: readers show the last alternative they understand.
    addText(parts, DesktopMailBody(message.text, message.signature).toUtf8(),
        "text/plain; charset=utf-8");
    if (message.picture.isEmpty())
        addText(parts, CardMessageHtml(QString(), message.text, message.signature).toUtf8(),
            "text/html; charset=utf-8");
    else
        addSubparts(parts, related(curl, message), "multipart/related");
    return parts;
}

curl_mime* CurlMessage::related(CURL* curl, const CardMessage& message)
{
    curl_mime* parts = curl_mime_init(curl);
    if (!parts)
        return nullptr;
    const QString source = QStringLiteral("cid:") + QString::fromLatin1(m_contentId);
    // The HTML goes in before the picture because the first part of multipart/related is taken as
    // its root.
    addText(parts, CardMessageHtml(source, message.text, message.signature).toUtf8(),
        "text/html; charset=utf-8");
    addPicture(parts, message, true);
    return parts;
}

void CurlMessage::addText(curl_mime* mime, const QByteArray& text, const char* type)
{
    curl_mimepart* part = mime ? curl_mime_addpart(mime) : nullptr;
    if (!part) {
        m_valid = false;
        return;
    }
    // libcurl copies the bytes, so callers may pass temporaries.
    check(curl_mime_data(part, text.constData(), static_cast<size_t>(text.size())));
    check(curl_mime_type(part, type));
    check(curl_mime_encoder(part, "quoted-printable"));
}

void CurlMessage::addPicture(curl_mime* mime, const CardMessage& message, bool inlineWithId)
{
    curl_mimepart* part = mime ? curl_mime_addpart(mime) : nullptr;
    if (!part) {
        m_valid = false;
        return;
    }
    const QByteArray name = MailHeaders::EncodedText(message.pictureName);
    check(curl_mime_data(
        part, message.picture.constData(), static_cast<size_t>(message.picture.size())));
    check(curl_mime_type(part, message.pictureType.constData()));
    check(curl_mime_encoder(part, "base64"));
    if (!inlineWithId) {
        check(curl_mime_filename(part, name.constData()));
        return;
    }
    curl_slist* headers = nullptr;
    // The HTML's "cid:" address finds the picture by this id, so both are made from m_contentId.
    append(headers, "Content-ID: <" + m_contentId + '>');
    append(headers, "Content-Disposition: inline; filename=\"" + name + '"');
    // The 1 hands the header list over to the part, which frees it.
    check(curl_mime_headers(part, headers, 1));
}

void CurlMessage::addSubparts(curl_mime* mime, curl_mime* subparts, const char* type)
{
    curl_mimepart* part = subparts ? curl_mime_addpart(mime) : nullptr;
    if (!part) {
        // Subparts belong to the tree only once attached; without a part to hold them they have to
        // be freed here.
        curl_mime_free(subparts);
        m_valid = false;
        return;
    }
    check(curl_mime_subparts(part, subparts));
    check(curl_mime_type(part, type));
}
