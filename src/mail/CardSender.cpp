#include "mail/CardSender.h"

#include "app/ProgramState.h"
#include "app/UserPrompts.h"
#include "mail/AolClient.h"
#include "mail/AolDelivery.h"
#include "mail/DesktopMailDelivery.h"
#include "mail/DesktopMailFinder.h"
#include "mail/OutlookExpressDelivery.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_PasteCard.h"

#include <QWidget>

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

bool CardSender::chooseMailProgram(
    bool& outlookExpressForThisSend, std::optional<DesktopMailProgram>& desktopMail)
{
    AolClient& aol = m_services.aol();
    if (m_state.DesktopMail) {
        // Read again at every send: the options may name another program by now.
        desktopMail = DesktopMailFinder::ChosenProgram();
        if (desktopMail) {
            m_state.DesktopMail = desktopMail;
            return true;
        }
    }
    if (m_state.UseOutlookExpress) {
        if (outlookExpressRuns())
            return true;
        ShowPasteCard();
        return false;
    }
    if (aol.DetectAol())
        return true;
    if (ShowMessageBox(LaunchAolQuestion, MessageStyle::YesNo | MessageStyle::IconQuestion)
        == DialogAnswer::Yes) {
        // The send goes on whether or not the client came up.
        aol.EnsureAolRunning();
        m_owner->raise();
        m_owner->activateWindow();
        m_owner->setFocus();
        return true;
    }
    if (!outlookExpressRuns()) {
        ShowPasteCard();
        return false;
    }
    m_state.UseOutlookExpress = outlookExpressForThisSend = true;
    return true;
}

void CardSender::SendCard()
{
    if (m_state.OpenCard.PictureFile.isEmpty())
        return;
    QString renderedFile = m_services.render();
    bool outlookExpressForThisSend = false;
    std::optional<DesktopMailProgram> desktopMail;
    if (!chooseMailProgram(outlookExpressForThisSend, desktopMail))
        return;

    MailCardResult result;
    {
        Tfrm_MailCard dialog(
            m_owner, m_services.aol().edition(), m_state.UseOutlookExpress, result);
        dialog.showCard(renderedFile);
        dialog.exec();
    }
    // Rendered again: the dialog may have changed what the picture holds (the promotion band).
    renderedFile = m_services.render();
    if (!result.Cancelled)
        deliver(renderedFile, result, desktopMail);
    if (outlookExpressForThisSend)
        m_state.UseOutlookExpress = false;
}

void CardSender::deliver(const QString& renderedFile, const MailCardResult& result,
    const std::optional<DesktopMailProgram>& desktopMail)
{
    const auto showPasteCard = [this] { ShowPasteCard(); };
    if (desktopMail) {
        DesktopMailDelivery(*desktopMail, m_services.plainText, showPasteCard)
            .Deliver(renderedFile, result.To, result.CC, result.Subject);
        return;
    }
    MessageBody body(m_services.aol(), m_services.plainText, m_state.UseOutlookExpress);
    if (m_state.UseOutlookExpress) {
        OutlookExpressDelivery(body, showPasteCard)
            .DeliverToOutlookExpress(renderedFile, result.To, result.CC, result.Subject);
    } else {
        AolDelivery(body).DeliverToAol(renderedFile, result.To, result.CC, result.Subject);
    }
}
