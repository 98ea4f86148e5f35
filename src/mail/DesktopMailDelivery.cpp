/*
 * Checks that the mail program exists, keeps a copy of the rendered card, fills a message from
 * that copy, the user's text and the signature, and launches the program with it. Both failure
 * points in Deliver end in the same place: the card goes back on the clipboard and the user reads
 * the reason. An empty reason string means success throughout, so the steps chain on it.
 */
#include "mail/DesktopMailDelivery.h"

#include "base/UserPrompts.h"
#include "mail/DesktopMailFinder.h"
#include "mail/MailProgramLauncher.h"
#include "mail/SentCardFiles.h"
#include "mail/WaitCursor.h"
#include "platform/PictureIO.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(DesktopMailDelivery)
};

} // namespace

QString DesktopMailDelivery::CannotDeliver()
{
    return QCoreApplication::translate("DesktopMailDelivery",
        "Velloma could not hand your card to %1: %2.\n\n"
        "Your card is on the clipboard, so you can paste it into a message yourself.");
}

DesktopMailDelivery::DesktopMailDelivery(DesktopMailProgram program,
    MessageBody::PlainText plainText, std::function<void()> showPasteCard)
    : m_program(program)
    , m_plainText(std::move(plainText))
    , m_showPasteCard(std::move(showPasteCard))
{
}

QString DesktopMailDelivery::prepare(const QString& renderedFile, DesktopMessage& message)
{
    const SentCard card = SentCardFiles::Keep(renderedFile);
    // An empty folder is how a failed copy shows; nothing has been put in the message at this
    // point.
    if (card.folder.isEmpty())
        return Tr::tr("the card could not be copied into %1").arg(SentCardFiles::Folder());
    message.picture = card.picture;
    const QString text = MessageBody::PlainMessage(m_plainText).value_or(QString());
    const QString signature = MessageBody::SignatureText();
    message.body = DesktopMailBody(text, signature);
    // Thunderbird shows the card inline also with no text, so the recipient sees the card itself.
    if (m_program != DesktopMailProgram::Thunderbird)
        return QString();
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves no half-written message file under the final name.
    QSaveFile html(card.messageFile());
    if (!html.open(QIODevice::WriteOnly)
        || html.write(DesktopMailHtml(card.picture, text, signature).toUtf8()) < 0
        || !html.commit())
        return Tr::tr("the message could not be written to %1").arg(card.messageFile());
    message.messageFile = card.messageFile();
    return QString();
}

std::optional<QString> DesktopMailDelivery::Deliver(
    const QString& renderedFile, const QString& to, const QString& cc, const QString& subject)
{
    const QString executable = DesktopMailFinder::Executable(m_program);
    if (executable.isEmpty()) {
        fail(renderedFile,
            Tr::tr("the program \"%1\" was not found").arg(DesktopMail::ExecutableName(m_program)));
        return std::nullopt;
    }
    DesktopMessage message;
    message.to = to;
    message.cc = cc;
    message.subject = subject;
    QString failure = prepare(renderedFile, message);
    if (failure.isEmpty()) {
        // Lives only for the launch, so the wait cursor is gone before fail opens its message box.
        WaitCursor waiting;
        failure = MailProgramLauncher::Launch(executable, DesktopMailArguments(m_program, message))
                      .failure;
    }
    if (!failure.isEmpty()) {
        fail(renderedFile, failure);
        return std::nullopt;
    }
    // The kept copy is returned, not renderedFile.
    return message.picture;
}

void DesktopMailDelivery::fail(const QString& renderedFile, const QString& reason)
{
    // The render left the card on the clipboard; put it back in case anything replaced it since.
    const QImage card = PictureIO::Load(renderedFile);
    // A picture that fails to load leaves the clipboard as it is, since a null image would
    // displace the card that may still be there.
    if (!card.isNull())
        QGuiApplication::clipboard()->setImage(card);
    // Both values go into one arg call, which fills the places in a single pass, so a "%2" inside
    // the program name is not taken for the reason's place.
    ShowMessageBox(CannotDeliver().arg(DesktopMail::DisplayName(m_program), reason),
        MessageButtons::Ok | MessageIcon::Warning);
    if (m_showPasteCard)
        m_showPasteCard();
}
