#pragma once
#include "mail/CardDelivery.h"
#include "mail/WindowSystem.h"

#include <functional>

class MessageBody;

// The windows of an Outlook Express message being written; any of them may be missing.
struct OeCompose {
    WindowId compose = 0;
    WindowId to = 0;
    WindowId cc = 0;
    WindowId subject = 0;
    WindowId body = 0;
};

// Puts a rendered card into an Outlook Express message by driving its windows: the fields,
// the picture through the compose window's Insert Picture dialog, then the body steps.
class OutlookExpressDelivery : public CardDelivery {
public:
    static constexpr int NewMessageCommand = 40465;
    static constexpr int InsertPictureCommand = 40239;
    static constexpr int ComposeLimitMs = 20000;
    static constexpr int AfterComposeMs = 1000;
    static constexpr int PictureDialogLimitMs = 30000;
    static constexpr int AfterPictureDialogMs = 500;
    static const QString MainWindowClass; // "Outlook Express Browser Class"

    // showPasteCard tells the user the card is on the clipboard (Tfrm_PasteCard).
    OutlookExpressDelivery(MessageBody& body, std::function<void()> showPasteCard);

    // Opens a new message when none is being written.
    OeCompose FindOutlookExpressCompose();
    // False when no message could be opened (the paste-card window has been shown).
    [[nodiscard]] bool DeliverToOutlookExpress(
        const QString& renderedFile, const QString& to, const QString& cc, const QString& subject);
    std::optional<QString> Deliver(const QString& renderedFile, const QString& to,
        const QString& cc, const QString& subject) override
    {
        if (!DeliverToOutlookExpress(renderedFile, to, cc, subject))
            return std::nullopt;
        return renderedFile;
    }

private:
    void insertPicture(const OeCompose& compose, const QString& renderedFile);

    MessageBody& m_body;
    std::function<void()> m_showPasteCard;
};
