#pragma once
#include "mail/MailHeaders.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <curl/curl.h>

// A card as a mail message of its own: the picture shown inline above the text and signature in
// an HTML part, the same text as plain text for readers that show no HTML, and the picture once
// more as an ordinary attachment when the user asks for it.
struct CardMessage {
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QString subject;
    QString text;
    QString signature;
    QByteArray picture; // none: a message of text alone (the account's test message)
    QByteArray pictureType; // "image/png", "image/jpeg"
    QString pictureName; // the file name the reader sees, "Greeting.png"
    bool attachPicture = false;
    QDateTime date;
    QByteArray messageId; // "<...@domain>"

    QList<MailAddress> recipients() const { return to + cc; }
};

namespace CardMessages {

// The message with its date set to now and a Message-ID of its own at the sender's domain.
CardMessage Stamped(CardMessage message);

// One message for each To address, addressed to that person alone (the CC addresses go on each);
// each with a Message-ID of its own.
QList<CardMessage> OnePerRecipient(const CardMessage& message);

} // namespace CardMessages

// The message's MIME parts and headers as libcurl sends them, built for one curl handle.
class CurlMessage {
public:
    CurlMessage(CURL* curl, const CardMessage& message);
    ~CurlMessage();
    CurlMessage(const CurlMessage&) = delete;
    CurlMessage& operator=(const CurlMessage&) = delete;

    // False when libcurl could not take a part (out of memory).
    bool isValid() const { return m_valid; }
    curl_mime* mime() const { return m_mime; }
    curl_slist* headers() const { return m_headers; }
    curl_slist* recipients() const { return m_recipients; }

private:
    void addHeaders(const CardMessage& message);
    curl_mime* alternative(CURL* curl, const CardMessage& message);
    curl_mime* related(CURL* curl, const CardMessage& message);
    void addText(curl_mime* mime, const QByteArray& text, const char* type);
    void addPicture(curl_mime* mime, const CardMessage& message, bool inlineWithId);
    void addSubparts(curl_mime* mime, curl_mime* subparts, const char* type);
    void check(CURLcode code);
    void append(curl_slist*& list, const QByteArray& line);

    curl_mime* m_mime = nullptr;
    curl_slist* m_headers = nullptr;
    curl_slist* m_recipients = nullptr;
    QByteArray m_contentId;
    bool m_valid = true;
};
