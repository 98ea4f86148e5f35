/*
 * Sends messages over SMTP with one libcurl handle, which lets a series reuse the connection. For
 * each message, send checks what needs no network, has setUp write the connection options,
 * attaches the recipients, headers and body, and blocks in curl_easy_perform. Meanwhile the
 * callbacks in Transfer note the server's last answer, watch the cancel flag and report the stage,
 * all on the thread that called send. Finally outcome turns the result code and those notes into
 * what the caller sees.
 */
#include "mail/SmtpSender.h"

#include "mail/CardMessage.h"
#include "mail/SmtpFailure.h"

#include <QCoreApplication>
#include <QUrl>

#include <curl/curl.h>

namespace {

constexpr int LongestAnswer = 500;

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(SmtpSender)
};

CURL* Handle(void* curl)
{
    return static_cast<CURL*>(curl);
}

// The static runs libcurl's global start-up once, even when several threads arrive together, and
// remembers a failure: later senders then get no handle, which send reports.
bool CurlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

SmtpOutcome Failed(const QString& failure)
{
    SmtpOutcome outcome;
    outcome.failure = failure;
    return outcome;
}

} // namespace

// What a single send learns while it runs. libcurl gets plain pointers to it, so it must stay in
// place for the whole transfer.
struct SmtpSender::Transfer {
    const SmtpSender* sender = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    QString lastAnswer;
    bool dataStarted = false;

    // The server's reply lines arrive as incoming headers; nothing that Velloma sends (which
    // holds the password) is looked at.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type != CURLINFO_HEADER_IN)
            return 0;
        // The data does not end in a zero byte, so the size has to be passed along.
        const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
        auto* transfer = static_cast<Transfer*>(self);
        // The goodbye to QUIT says nothing about the message; the answer before it does.
        const bool goodbye = line.startsWith(QLatin1String("221"));
        // After "250 queued" and then "221 Bye", the 250 line is the one kept. A 221 that comes as
        // the first answer is stored, being all there is to show.
        if (!line.isEmpty() && !(goodbye && !transfer->lastAnswer.isEmpty()))
            transfer->lastAnswer = line.left(LongestAnswer);
        return 0;
    }

    // A return value other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which outcome
    // reports as cancelled. Cancelling therefore takes effect at libcurl's next call here, not at
    // once.
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        auto* transfer = static_cast<Transfer*>(self);
        if (transfer->sender->m_cancel.load())
            return 1;
        // The flag flips on the first bytes only, so Sending is reported at most once a message.
        // It also decides later whether a timeout may have left a delivered card behind.
        if (uploaded > 0 && !transfer->dataStarted) {
            transfer->dataStarted = true;
            if (transfer->sender->m_progress)
                transfer->sender->m_progress(SmtpStage::Sending);
        }
        return 0;
    }
};

// The cancel flag is held by reference, as an atomic cannot be copied, so it must outlive the
// sender. A handle that could not be made stays null and is dealt with in send.
SmtpSender::SmtpSender(SmtpConnection connection, const std::atomic_bool& cancel, Progress progress)
    : m_connection(std::move(connection))
    , m_cancel(cancel)
    , m_progress(std::move(progress))
    , m_curl(CurlReady() ? curl_easy_init() : nullptr)
{
}

SmtpSender::~SmtpSender()
{
    if (m_curl)
        curl_easy_cleanup(Handle(m_curl));
}

// Runs before each transfer, not just the first, because send clears the password afterwards and
// each message has its own Transfer. Time limits apply to waiting, not to the whole send:
// answerSeconds covers a silent server and an upload that moves less than a byte a second, so a
// large card on a slow line is not cut off. Signals are turned off because libcurl's use of them
// is unsuited to programs with several threads.
bool SmtpSender::setUp(Transfer& transfer)
{
    const SmtpAccount& account = m_connection.account;
    QUrl url;
    // "smtps" encrypts from the first byte; "smtp" starts in the clear and is upgraded, or not,
    // according to useTls below.
    url.setScheme(QLatin1String(account.security == SmtpSecurity::SslTls ? "smtps" : "smtp"));
    // Strict parsing leaves the host empty for text that is no host name, such as one with a space
    // inside, and the check below then stops the send.
    url.setHost(account.host.trimmed(), QUrl::StrictMode);
    url.setPort(account.port);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    CURL* curl = Handle(m_curl);
    // These byte arrays end with this method, which is fine because libcurl copies the strings it
    // is given.
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray user = account.userName.toUtf8();
    const QByteArray password = m_connection.password.toUtf8();
    const QByteArray from = '<' + account.address.trimmed().toLatin1() + '>';
    // CURLUSESSL_ALL makes a server without STARTTLS fail the transfer before the login, so the
    // password does not go out unencrypted. Plain asks for no upgrade at all.
    const long useTls = account.security == SmtpSecurity::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL;
    bool ok = true;
    // Keeps the first failure: once ok is false it stays so, though the later options are still
    // set. The callbacks depend on two of them, as libcurl calls debug only with VERBOSE on and
    // progress only with NOPROGRESS off.
    const auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(curl, CURLOPT_URL, address.constData()));
    set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps"));
    set(curl_easy_setopt(curl, CURLOPT_USE_SSL, useTls));
    set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L));
    // With no file named, libcurl keeps its default certificate store.
    if (!m_connection.caFile.isEmpty())
        set(curl_easy_setopt(curl, CURLOPT_CAINFO, m_connection.caFile.toUtf8().constData()));
    set(curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData()));
    set(curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData()));
    set(curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData()));
    set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connection.limits.connectSeconds)));
    set(curl_easy_setopt(
        curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_connection.limits.answerSeconds)));
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_connection.limits.answerSeconds)));
    set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.error));
    set(curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L));
    set(curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Transfer::debug));
    set(curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer));
    set(curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress));
    set(curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer));
    return ok;
}

SmtpOutcome SmtpSender::send(const CardMessage& message)
{
    const SmtpAccount& account = m_connection.account;
    if (!MailHeaders::IsSendableAddress(account.address.trimmed()))
        return Failed(
            Tr::tr("The address of your mail account, \"%1\", is not one Velloma can send "
                   "from.")
                .arg(account.address));
    if (message.recipients().isEmpty())
        return Failed(Tr::tr("The card has no recipient."));
    if (!m_curl)
        return Failed(Tr::tr("Velloma could not start sending (the mail library did not start)."));
    Transfer transfer;
    transfer.sender = this;
    if (!setUp(transfer))
        return Failed(Tr::tr("\"%1\" is not a server name Velloma can use.").arg(account.host));
    CURL* curl = Handle(m_curl);
    // libcurl does not copy the lists it is given, so parts has to live until the transfer has
    // ended.
    const CurlMessage parts(curl, message);
    if (!parts.isValid())
        return Failed(Tr::tr("Velloma could not put the message together (out of memory)."));
    // The first option that fails skips the rest and the transfer itself, and its code goes
    // through outcome like any other failure.
    CURLcode code = curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, parts.recipients());
    if (code == CURLE_OK)
        code = curl_easy_setopt(curl, CURLOPT_HTTPHEADER, parts.headers());
    if (code == CURLE_OK)
        code = curl_easy_setopt(curl, CURLOPT_MIMEPOST, parts.mime());
    if (code == CURLE_OK) {
        if (m_progress)
            m_progress(SmtpStage::Connecting);
        code = curl_easy_perform(curl);
    }
    // The handle must not point at the message's parts once they are gone. Clearing options
    // with null pointers cannot fail.
    (void)curl_easy_setopt(curl, CURLOPT_MIMEPOST, static_cast<curl_mime*>(nullptr));
    (void)curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    (void)curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
    (void)curl_easy_setopt(curl, CURLOPT_PASSWORD, static_cast<char*>(nullptr));
    return outcome(code, transfer);
}

SmtpOutcome SmtpSender::outcome(int code, const Transfer& transfer) const
{
    SmtpOutcome result;
    result.serverAnswer = transfer.lastAnswer;
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    // Separate flags, so that a caller can tell these two cases apart without reading the
    // translated text.
    result.cancelled = code == CURLE_ABORTED_BY_CALLBACK;
    result.passwordRefused = code == CURLE_LOGIN_DENIED;
    SmtpFailureFacts facts;
    facts.curlCode = code;
    facts.host = m_connection.account.host.trimmed();
    facts.port = m_connection.account.port;
    facts.detail = QString::fromUtf8(transfer.error).trimmed();
    facts.serverAnswer = transfer.lastAnswer;
    // A server greets before anything else happens, so having no answer at all is taken as never
    // having reached it.
    facts.connected = !transfer.lastAnswer.isEmpty();
    facts.dataStarted = transfer.dataStarted;
    facts.answerSeconds = m_connection.limits.answerSeconds;
    result.failure = SmtpFailureText(facts);
    return result;
}

// Stops at the first message that fails. Of three messages with the second refused, sent rises
// once, last holds the refusal and the third is not tried; when all go out, last is the outcome of
// the final one.
SmtpSeriesOutcome SendEach(SmtpSender& sender, const QList<CardMessage>& messages)
{
    SmtpSeriesOutcome series;
    for (const CardMessage& message : messages) {
        series.last = sender.send(message);
        if (!series.last.sent)
            break;
        ++series.sent;
    }
    return series;
}
