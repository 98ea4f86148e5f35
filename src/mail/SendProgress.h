#pragma once
#include "mail/SmtpSender.h"

#include <QDialog>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

// The window shown while Velloma sends mail itself: connecting, sending, done, with Cancel. The
// sending runs on a thread of its own, so the program's windows keep drawing; this window is
// modal, so nothing else can start meanwhile, and it closes only once the thread has ended.
class SendProgress : public QDialog {
    Q_OBJECT
public:
    // Sends the messages in order through the connection, modal over the owner.
    [[nodiscard]] static SmtpSeriesOutcome Run(
        QWidget* owner, const SmtpConnection& connection, const QList<CardMessage>& messages);

    SendProgress(QWidget* owner, const QString& host, int count);

    // Cancel, Escape and the title-bar button stop the sending at the next chance.
    void reject() override;

private:
    void showStage(int message, SmtpStage stage);
    void showDone(const SmtpSeriesOutcome& outcome);

    QString m_host;
    int m_count;
    std::atomic_bool m_cancel { false };
    bool m_finished = false;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
