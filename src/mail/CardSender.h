#pragma once
#include "base/MailRoute.h"
#include "mail/KeychainPasswordStore.h"
#include "mail/MessageBody.h"

#include <QObject>

#include <functional>
#include <optional>

class AolClient;
class QImage;
class QWidget;
class CardDelivery;
struct MailCardResult;
struct ProgramState;
struct SentCardEntry;

// The send command: renders the open card, chooses the mail program, asks for recipients and
// subject in the send dialog and hands the card to the delivery of that program. When no
// mail program can take it, the user is told the card waits on the clipboard.
class CardSender : public QObject {
    Q_OBJECT
public:
    static QString LaunchAolQuestion();
    static QString NotRecorded(); // "%1" the program, "%2" the folder
    static QString PictureMissing(); // "%1" the card
    static QString NotRendered();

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
    // A card from the record of sent cards, its picture as it went, the send dialog filled in
    // as it was.
    void SendAgain(const SentCardEntry& sent);
    // The record of sent cards (Tfrm_SentCards), modal over the owner.
    void ShowSentCards();
    // Tfrm_PasteCard, modal over the owner.
    void ShowPasteCard();

private:
    // The mail mode of this send; none when the card cannot go to any mail program (the user
    // has been told).
    std::optional<MailMode> chooseMailProgram();
    std::optional<MailMode> chooseInAolMode();
    // The desktop mail program ready for this send; the user has been told why any other was
    // passed over.
    std::optional<DesktopMailProgram> desktopProgram();
    bool outlookExpressRuns();
    // The rendered picture's file; empty when it could not be written (the user has been told).
    QString renderedPicture();
    void tellNotRendered();
    // The send dialog for the picture (shown decoded when given), then the delivery;
    // renderAgain renders the open card once more after the dialog, for what it changed.
    void sendThroughDialog(
        QString picture, const QImage& shown, const SentCardEntry& card, bool renderAgain);
    // The send dialog filled in with the fields; false when it was cancelled.
    bool askInDialog(
        const QString& picture, const QImage& shown, const MailMode& mode, MailCardResult& result);
    // False when the card should be offered again: a direct send that did not reach everyone
    // (the user has been told, and the fields hold what is left to send).
    bool deliver(const QString& renderedFile, MailCardResult& result, const MailMode& mode,
        const SentCardEntry& card);
    bool deliverDirectly(const QString& renderedFile, MailCardResult& result, const MailMode& mode,
        const SentCardEntry& card);
    // Adds a send that a mail program took to the record; the user is told when it cannot be.
    void record(const QString& attached, const MailCardResult& result, const MailMode& mode,
        SentCardEntry card);

    ProgramState& m_state;
    Services m_services;
    QWidget* m_owner;
    KeychainPasswordStore m_passwords;
};
