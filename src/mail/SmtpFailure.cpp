/*
 * Turns a libcurl result code and the facts gathered during a send into one translated message for
 * the user. SmtpFailureText picks the wording by code; where a code covers several situations,
 * Timeout, Refused and Lost look further at whether data had gone out, what libcurl's description
 * begins with, or whether a connection existed. Codes without a wording of their own end in Lost,
 * so each failure gets a text.
 */
#include "mail/SmtpFailure.h"

#include <QCoreApplication>

#include <curl/curl.h>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(SmtpFailure)
};

// Both values go into one arg call, which fills them in a single pass: a "%1" inside the reason
// stays as it is.
QString Reach(const SmtpFailureFacts& facts, const QString& reason)
{
    return Tr::tr("Could not reach %1: %2").arg(facts.host, reason);
}

QString WithAnswer(const QString& text, const SmtpFailureFacts& facts)
{
    if (facts.serverAnswer.isEmpty())
        return text;
    return text + QLatin1Char('\n') + Tr::tr("The server answered: %1").arg(facts.serverAnswer);
}

// Once part of the message is out, silence no longer proves that it failed to arrive, so the text
// leaves that open. Before that point it is simply a server that could not be reached.
QString Timeout(const SmtpFailureFacts& facts)
{
    if (facts.dataStarted)
        return Tr::tr(
            "The connection to %1 stopped while the card was being sent. It may or may not "
            "have arrived; Velloma did not send it again.")
            .arg(facts.host);
    return Reach(
        facts, Tr::tr("the server did not answer within %1 seconds.").arg(facts.answerSeconds));
}

// Falls back on libcurl's general text for the code when the transfer left no description.
QString Lost(const SmtpFailureFacts& facts)
{
    const QString detail = facts.detail.isEmpty()
        ? QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(facts.curlCode)))
        : facts.detail;
    if (!facts.connected)
        return Reach(facts, detail);
    return WithAnswer(Tr::tr("Sending through %1 failed: %2").arg(facts.host, detail), facts);
}

// libcurl uses the same code for a refused command and for a broken connection. Its description
// tells them apart: "RCPT failed: 550" means a recipient was refused, "MAIL failed: 550" the
// sender, and other texts are treated as a lost connection. This rests on libcurl's wording.
QString Refused(const SmtpFailureFacts& facts)
{
    if (facts.detail.startsWith(QLatin1String("RCPT")))
        return WithAnswer(Tr::tr("The server refused a recipient of the card."), facts);
    if (facts.detail.startsWith(QLatin1String("MAIL")))
        return WithAnswer(Tr::tr("The server refused to send mail from your address."), facts);
    return Lost(facts);
}

} // namespace

QString SmtpFailureText(const SmtpFailureFacts& facts)
{
    switch (facts.curlCode) {
    case CURLE_LOGIN_DENIED:
        return Tr::tr("The server refused the password.");
    case CURLE_AUTH_ERROR:
        return WithAnswer(
            Tr::tr("The server offers no way to log in that Velloma can use."), facts);
    case CURLE_COULDNT_RESOLVE_HOST:
        return Reach(facts, Tr::tr("no server of that name was found."));
    case CURLE_COULDNT_CONNECT:
        return Reach(facts, Tr::tr("nothing answered on port %1.").arg(facts.port));
    case CURLE_OPERATION_TIMEDOUT:
        return Timeout(facts);
    // A certificate file that cannot be loaded leaves the server's certificate unchecked, so it
    // shares this message.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return Tr::tr("The certificate of %1 is not trusted, so the connection may not be safe. "
                      "Velloma did not send the card.")
            .arg(facts.host);
    case CURLE_SSL_CONNECT_ERROR:
        return Tr::tr("Could not make a secure connection to %1: %2").arg(facts.host, facts.detail);
    case CURLE_USE_SSL_FAILED:
        return Tr::tr("%1 does not offer a secure connection (STARTTLS) on port %2. Check the "
                      "security setting of your mail account.")
            .arg(facts.host)
            .arg(facts.port);
    case CURLE_ABORTED_BY_CALLBACK:
        return Tr::tr("Sending was cancelled.");
    case CURLE_SEND_ERROR:
        return Refused(facts);
    case CURLE_WEIRD_SERVER_REPLY:
        return WithAnswer(Tr::tr("The server did not accept the card."), facts);
    default:
        break;
    }
    return Lost(facts);
}
