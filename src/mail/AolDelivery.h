#pragma once
#include "mail/CardDelivery.h"
#include "mail/WindowSystem.h"

struct AolEdition;
class MessageBody;

// The windows of an AOL mail message being written; compose 0 when there is none.
struct AolCompose {
    WindowId compose = 0;
    WindowId to = 0;
    WindowId cc = 0;
    WindowId subject = 0;
    WindowId body = 0;
};

// What differs between the client's editions for writing mail.
struct AolComposeSettings {
    QString title;
    QString richEditClass;
    quint8 newMailKey;
};
AolComposeSettings ComposeSettingsFor(const AolEdition& edition);

// Puts a rendered card into a mail message of the AOL client by driving its windows: the
// fields, the client's own insert-picture command with its file dialog and resize question,
// then the body steps.
class AolDelivery : public CardDelivery {
public:
    static constexpr int InsertPictureCommand = 21306;
    static constexpr int FileNameControl = 1152;
    static constexpr int OkButton = 1;
    static constexpr int IdleSeconds = 60;
    static constexpr int BeforeNewMailKeyMs = 500;
    static constexpr int AfterNewMailKeyMs = 500;
    static constexpr int FileDialogLimitMs = 5000;
    static constexpr int AfterFileDialogMs = 1000;
    static constexpr int ResizeQuestionLimitMs = 5000;
    static constexpr int BeforeResizeAnswerMs = 1000;

    explicit AolDelivery(MessageBody& body)
        : m_body(body)
    {
    }

    // Starts the client when needed; reuses a message on top of its document area.
    AolCompose FindAolCompose();
    // False when no message came up to fill in.
    [[nodiscard]] bool DeliverToAol(
        const QString& renderedFile, const QString& to, const QString& cc, const QString& subject);
    std::optional<QString> Deliver(const QString& renderedFile, const QString& to,
        const QString& cc, const QString& subject) override
    {
        if (!DeliverToAol(renderedFile, to, cc, subject))
            return std::nullopt;
        return renderedFile;
    }

private:
    bool reusable(WindowId window);
    void bringClientForward();
    void insertPicture(WindowId body, const QString& renderedFile);

    MessageBody& m_body;
};
