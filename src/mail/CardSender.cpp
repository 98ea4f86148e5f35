#include "mail/CardSender.h"

#include "base/ProgramState.h"
#include "base/UserPrompts.h"
#include "mail/AolClient.h"
#include "mail/AolDelivery.h"
#include "mail/DesktopMailDelivery.h"
#include "mail/DesktopMailFinder.h"
#include "mail/OutlookExpressDelivery.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_PasteCard.h"

#include <QWidget>

#include <memory>

const QString CardSender::LaunchAolQuestion
    = QStringLiteral("AOL isn't running. Do you want to launch AOL and send your card with it?");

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

std::optional<MailMode> CardSender::chooseMailProgram()
{
    const MailMode mode = m_state.Mail;
    if (mode.route == MailRoute::DesktopMail) {
        // Read again at every send: the options may name another program by now.
        if (const auto program = DesktopMailFinder::ChosenProgram()) {
            m_state.Mail.program = *program;
            return m_state.Mail;
        }
    }
    if (mode.route == MailRoute::Aol)
        return chooseInAolMode();
    if (outlookExpressRuns())
        return MailMode{};
    ShowPasteCard();
    return std::nullopt;
}

std::optional<MailMode> CardSender::chooseInAolMode()
{
    AolClient& aol = m_services.aol();
    if (aol.DetectAol())
        return m_state.Mail;
    if (ShowMessageBox(LaunchAolQuestion, MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes) {
        // The send goes on whether or not the client came up.
        aol.EnsureAolRunning();
        m_owner->raise();
        m_owner->activateWindow();
        m_owner->setFocus();
        return m_state.Mail;
    }
    if (!outlookExpressRuns()) {
        ShowPasteCard();
        return std::nullopt;
    }
    // Outlook Express takes this one card; the mode stays AOL.
    return MailMode{};
}

void CardSender::SendCard()
{
    if (m_state.OpenCard.PictureFile.isEmpty())
        return;
    QString renderedFile = m_services.render();
    const std::optional<MailMode> mode = chooseMailProgram();
    if (!mode)
        return;

    MailCardResult result;
    {
        Tfrm_MailCard dialog(m_owner, m_services.aol().edition(), !mode->isAol(), result);
        dialog.showCard(renderedFile);
        dialog.exec();
    }
    // Rendered again: the dialog may have changed what the picture holds (the promotion band).
    renderedFile = m_services.render();
    if (!result.Cancelled)
        deliver(renderedFile, result, *mode);
}

void CardSender::deliver(
    const QString& renderedFile, const MailCardResult& result, const MailMode& mode)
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
    }
    delivery->Deliver(renderedFile, result.To, result.CC, result.Subject);
}
