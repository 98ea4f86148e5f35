#pragma once
#include "mail/CardDelivery.h"
#include "mail/DesktopMail.h"
#include "mail/MessageBody.h"

#include <functional>

// Hands a rendered card to a desktop mail program: a compose window with the recipients, the
// subject, the card and the same plain text and signature that the Outlook Express delivery
// pastes, ready for the user to review and send. When the program cannot take it, the user is
// told why and shown that the card waits on the clipboard.
class DesktopMailDelivery : public CardDelivery {
public:
    static QString CannotDeliver(); // "%1" the program, "%2" the reason

    // showPasteCard tells the user the card is on the clipboard (Tfrm_PasteCard).
    DesktopMailDelivery(DesktopMailProgram program, MessageBody::PlainText plainText,
        std::function<void()> showPasteCard);

    // The picture as attached, a copy of its own (a PNG for a rendered BMP).
    std::optional<QString> Deliver(const QString& renderedFile, const QString& to,
        const QString& cc, const QString& subject) override;

private:
    // Empty when the message is ready; otherwise why not.
    QString prepare(const QString& renderedFile, DesktopMessage& message);
    void fail(const QString& renderedFile, const QString& reason);

    DesktopMailProgram m_program;
    MessageBody::PlainText m_plainText;
    std::function<void()> m_showPasteCard;
};
