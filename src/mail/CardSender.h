#pragma once
#include "base/MailRoute.h"
#include "mail/MessageBody.h"

#include <QObject>

#include <functional>
#include <optional>

class AolClient;
class QWidget;
class CardDelivery;
struct MailCardResult;
struct ProgramState;

// The send command: renders the open card, chooses the mail program, asks for recipients and
// subject in the send dialog and hands the card to the delivery of that program. When no
// mail program can take it, the user is told the card waits on the clipboard.
class CardSender : public QObject {
    Q_OBJECT
public:
    static const QString LaunchAolQuestion;

    struct Services {
        // Renders the open card and returns the file it wrote.
        std::function<QString()> render;
        // The program's AOL client (created during start-up, after this object).
        std::function<AolClient&()> aol;
        // The current text box's editor text; none when there is no current box.
        MessageBody::PlainText plainText;
    };

    CardSender(ProgramState& state, Services services, QWidget* owner);

    void SendCard();
    // Tfrm_PasteCard, modal over the owner.
    void ShowPasteCard();

private:
    // The mail mode of this send; none when the card cannot go to any mail program (the user
    // has been told).
    std::optional<MailMode> chooseMailProgram();
    std::optional<MailMode> chooseInAolMode();
    bool outlookExpressRuns();
    void deliver(const QString& renderedFile, const MailCardResult& result, const MailMode& mode);

    ProgramState& m_state;
    Services m_services;
    QWidget* m_owner;
};
