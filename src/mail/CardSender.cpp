/*
 * Takes a card from the user's command to a mail program and into the record of sent cards.
 * SendCard renders the open card and SendAgain loads a recorded picture; both end in
 * sendThroughDialog, which settles the mail mode once, then asks and delivers until the delivery
 * counts as finished. Recipients, subject and options travel in one MailCardResult shared by the
 * dialog and the delivery. The mode is also kept in the program state, where an AOL mode steers
 * the next send. An empty picture path or a missing mode means the user has already been told, so
 * callers just stop.
 */
#include "mail/CardSender.h"

#include "base/ProgramState.h"
#include "base/UserPrompts.h"
#include "mail/AolClient.h"
#include "mail/AolDelivery.h"
#include "mail/DesktopMailDelivery.h"
#include "mail/DesktopMailFinder.h"
#include "mail/DirectMailDelivery.h"
#include "mail/MailPreview.h"
#include "mail/OutlookExpressDelivery.h"
#include "mail/SentCardIndex.h"
#include "mail/SmtpAccount.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_PasteCard.h"
#include "mail/Tfrm_SentCards.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include <memory>

QString CardSender::NotRecorded()
{
    return tr("Your card went to %1, but Velloma could not record it in %2.");
}

QString CardSender::PictureMissing()
{
    return tr("The picture of the sent card \"%1\" cannot be read any more.");
}

QString CardSender::NotRendered()
{
    return tr(
        "Velloma could not write the picture of your card into its program folder, so the card was "
        "not sent. Check that the disk has room and the folder may be written to.");
}

QString CardSender::LaunchAolQuestion()
{
    return tr("AOL isn't running. Do you want to launch AOL and send your card with it?");
}

CardSender::CardSender(ProgramState& state, Services services, QWidget* owner)
    : QObject(owner)
    , m_state(state)
    , m_services(std::move(services))
    , m_owner(owner)
{
}

void CardSender::ShowPasteCard()
{
    (new Tfrm_PasteCard(m_owner))->exec();
}

bool CardSender::outlookExpressRuns()
{
    AolClient& aol = m_services.aol();
    return aol.windows().findWindow(OutlookExpressDelivery::MainWindowClass) != 0;
}

// The order decides: direct SMTP when the setting asks for it, then AOL when the state is in AOL
// mode, then a running Outlook Express, then a desktop program. When none is left, the state keeps
// the mode it had.
std::optional<MailMode> CardSender::chooseMailProgram()
{
    // The user's own choice in the options, whatever else is installed or running.
    if (Settings::MailProgram.read() == SmtpAccounts::SettingValue)
        return m_state.Mail = MailMode { MailRoute::DirectSmtp };
    if (m_state.Mail.isAol())
        return chooseInAolMode();
    // Decided at every send: a program chosen in the options, set up or installed since the
    // last one takes this card.
    if (outlookExpressRuns())
        m_state.Mail = MailMode {};
    else if (const auto program = desktopProgram())
        m_state.Mail = MailMode { MailRoute::DesktopMail, *program };
    else {
        ShowPasteCard();
        return std::nullopt;
    }
    return m_state.Mail;
}

std::optional<DesktopMailProgram> CardSender::desktopProgram()
{
    QStringList problems;
    // Problems can come along with a usable program, so they are shown whether or not one was
    // found.
    const auto program = DesktopMailFinder::ProgramForSend(problems);
    for (const QString& problem : problems)
        ShowMessageBox(problem, MessageButtons::Ok | MessageIcon::Warning);
    return program;
}

std::optional<MailMode> CardSender::chooseInAolMode()
{
    AolClient& aol = m_services.aol();
    if (aol.DetectAol())
        return m_state.Mail;
    if (ShowMessageBox(LaunchAolQuestion(), MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes) {
        // The send goes on whether or not the client came up.
        aol.EnsureAolRunning();
        // Brings the owner back to the front after the launch, so that the send dialog opens over
        // the active window.
        m_owner->raise();
        m_owner->activateWindow();
        m_owner->setFocus();
        return m_state.Mail;
    }
    // The user declined to launch AOL, so only a running Outlook Express can still take the card;
    // desktop programs are not tried in AOL mode.
    if (!outlookExpressRuns()) {
        ShowPasteCard();
        return std::nullopt;
    }
    // Outlook Express takes this one card; the mode stays AOL.
    return MailMode {};
}

void CardSender::SendCard()
{
    if (m_state.OpenCard.PictureFile.isEmpty())
        return;
    const QFileInfo cardFile(m_state.OpenCard.CardFile);
    SentCardEntry card;
    // Only the last suffix is dropped: "Happy.Day.card" is recorded as "Happy.Day".
    card.card = cardFile.completeBaseName();
    card.folder = cardFile.absolutePath();
    const QString picture = renderedPicture();
    if (!picture.isEmpty())
        sendThroughDialog(picture, QImage(), card, true);
}

QString CardSender::renderedPicture()
{
    const QString picture = m_services.render();
    if (picture.isEmpty())
        tellNotRendered();
    return picture;
}

void CardSender::tellNotRendered()
{
    ShowMessageBox(NotRendered(), MessageButtons::Ok | MessageIcon::Warning);
}

void CardSender::SendAgain(const SentCardEntry& sent)
{
    const QString picture = SentCards::PicturePath(SentCards::Folder(), sent);
    const QImage card = SentCards::LoadPicture(picture);
    // Checked before the clipboard is touched, so an unreadable picture does not replace what the
    // user has there.
    if (card.isNull()) {
        ShowMessageBox(PictureMissing().arg(sent.card), MessageButtons::Ok | MessageIcon::Warning);
        return;
    }
    // Where the card waits when no mail program can take it.
    QGuiApplication::clipboard()->setImage(card);
    sendThroughDialog(picture, card, sent, false);
}

void CardSender::ShowSentCards()
{
    Tfrm_SentCards(m_owner, [this](const SentCardEntry& sent) { SendAgain(sent); }).exec();
}

void CardSender::sendThroughDialog(
    QString picture, const QImage& shown, const SentCardEntry& card, bool renderAgain)
{
    const std::optional<MailMode> mode = chooseMailProgram();
    if (!mode)
        return;
    // Declared outside the loop so that a repeated dialog opens with the fields and options as the
    // last round left them. The first round starts from the entry: the earlier recipients and
    // subject for a card sent again.
    MailCardResult result;
    result.To = card.to;
    result.CC = card.cc;
    result.Subject = card.subject;
    do {
        const bool create = askInDialog(picture, shown, *mode, result);
        // Rendered again: the dialog may have changed what the picture holds (the promotion band).
        if (renderAgain)
            picture = m_services.render();
        // This check follows the rendering, so the picture is written anew even when the dialog
        // was cancelled.
        if (!create)
            return;
        if (picture.isEmpty()) {
            tellNotRendered();
            return;
        }
    } while (!deliver(picture, result, *mode, card));
}

bool CardSender::askInDialog(
    const QString& picture, const QImage& shown, const MailMode& mode, MailCardResult& result)
{
    Tfrm_MailCard dialog(m_owner, m_services.aol().edition(), mode, result);
    // The fields have to be filled in before exec, which returns only once the user has closed the
    // dialog.
    dialog.fillIn(result.To, result.CC, result.Subject);
    dialog.fillInSendOptions(result.SendSeparately, result.AttachCard);
    if (shown.isNull())
        dialog.showCard(picture);
    else
        dialog.showSentCard(shown);
    dialog.exec();
    return !result.Cancelled;
}

void CardSender::record(
    const QString& attached, const MailCardResult& result, const MailMode& mode, SentCardEntry card)
{
    // The entry is a private copy: card name and folder stay, while time, recipients, subject and
    // program are set for this send. Sending an old card again thus leaves the caller's entry as
    // it was.
    card.time = QDateTime::currentDateTime();
    card.to = result.To;
    card.cc = result.CC;
    card.subject = result.Subject;
    card.program = MailProgramName(mode);
    // The card has already gone out, so a failure here only warns and does not count as a failed
    // send.
    if (!SentCards::Record(SentCards::Folder(), card, attached))
        ShowMessageBox(NotRecorded().arg(card.program, SentCards::Folder()),
            MessageButtons::Ok | MessageIcon::Warning);
}

bool CardSender::deliver(const QString& renderedFile, MailCardResult& result, const MailMode& mode,
    const SentCardEntry& card)
{
    const auto showPasteCard = [this] { ShowPasteCard(); };
    MessageBody body(m_services.aol(), m_services.plainText, !mode.isAol());
    std::unique_ptr<CardDelivery> delivery;
    switch (mode.route) {
    case MailRoute::OutlookExpress:
        delivery = std::make_unique<OutlookExpressDelivery>(body, showPasteCard);
        break;
    case MailRoute::Aol:
        delivery = std::make_unique<AolDelivery>(body);
        break;
    case MailRoute::DesktopMail:
        delivery = std::make_unique<DesktopMailDelivery>(
            mode.program, m_services.plainText, showPasteCard);
        break;
    case MailRoute::DirectSmtp:
        // Leaves the function at once because the direct route records its sends itself and is the
        // only one that can ask for another round.
        return deliverDirectly(renderedFile, result, mode, card);
    }
    // No value means that the card did not reach the program, so nothing is recorded. The function
    // still returns true, because the user has been told and the dialog should not come back.
    if (const auto attached = delivery->Deliver(renderedFile, result.To, result.CC, result.Subject))
        record(*attached, result, mode, card);
    return true;
}

bool CardSender::deliverDirectly(const QString& renderedFile, MailCardResult& result,
    const MailMode& mode, const SentCardEntry& card)
{
    DirectMailDelivery direct(m_owner, m_passwords, m_services.plainText);
    return direct.Deliver(renderedFile, result, [&](const QString& picture, const QString& to) {
        // Each record gets its own copy with To narrowed to the recipients reported, so result
        // stays free to hold what is left to send. If "A, B" was asked for and only A is reported,
        // the record names A alone.
        MailCardResult sent = result;
        sent.To = to;
        record(picture, sent, mode, card);
    });
}
