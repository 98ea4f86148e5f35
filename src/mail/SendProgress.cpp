/*
 * Sends a series of messages on a second thread while a modal window shows how far it is. Run owns
 * the window, the outcome and the thread. The sender's progress reports are queued to the window's
 * thread, and the end of the thread leads to showDone, which lets the window close. Cancelling
 * only sets a flag that the sender was given; the window stays until the thread has ended.
 */
#include "mail/SendProgress.h"

#include "mail/CardMessage.h"
#include "ui/DialogFrame.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long "Done" stays in view before the window closes by itself.
constexpr int DoneMilliseconds = 900;

} // namespace

SendProgress::SendProgress(QWidget* owner, const QString& host, int count)
    : QDialog(owner)
    , m_host(host)
    , m_count(count)
{
    setObjectName(QStringLiteral("frm_SendProgress"));
    setWindowTitle(tr("Sending"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lbl_Stage"));
    m_label->setMinimumWidth(320);
    m_label->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pb_Sending"));
    m_bar->setAccessibleName(tr("Sending progress"));
    m_bar->setRange(0, 0); // busy until the first message is on its way
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("btn_Cancel"));
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancelButton, 0, Qt::AlignRight);
    connect(m_cancelButton, &QPushButton::clicked, this, &SendProgress::reject);
    showStage(0, SmtpStage::Connecting);
}

// The Cancel button, Escape and the close box all arrive here. While sending goes on this asks for
// a stop and keeps the window open, because the thread still uses it.
void SendProgress::reject()
{
    if (m_finished) {
        QDialog::reject();
        return;
    }
    m_cancel = true;
    m_cancelButton->setEnabled(false);
    m_label->setText(tr("Cancelling..."));
}

void SendProgress::showStage(int message, SmtpStage stage)
{
    // Reports already queued when the user cancels would otherwise overwrite "Cancelling...".
    if (m_cancel)
        return;
    // For the second of three messages, message is 1: the text says "(message 2 of 3)" and the bar
    // stands at 1 of 3, the number already done.
    const QString which
        = m_count > 1 ? tr(" (message %1 of %2)").arg(message + 1).arg(m_count) : QString();
    m_label->setText(stage == SmtpStage::Connecting ? tr("Connecting to %1...").arg(m_host) + which
                                                    : tr("Sending your card...") + which);
    m_bar->setRange(0, m_count);
    m_bar->setValue(message);
}

void SendProgress::showDone(const SmtpSeriesOutcome& outcome)
{
    // Set first, so that from here on reject really closes the window.
    m_finished = true;
    m_bar->setRange(0, m_count);
    m_bar->setValue(outcome.sent);
    // The last result decides, not the cancel flag: a cancel that came too late still ends in
    // "Done.".
    if (outcome.last.sent) {
        m_label->setText(tr("Done."));
        m_cancelButton->setEnabled(false);
        QTimer::singleShot(DoneMilliseconds, this, &QDialog::accept);
    } else {
        QDialog::reject(); // the caller tells what went wrong
    }
}

SmtpSeriesOutcome SendProgress::Run(
    QWidget* owner, const SmtpConnection& connection, const QList<CardMessage>& messages)
{
    SendProgress window(owner, connection.account.host, int(messages.size()));
    SmtpSeriesOutcome outcome;
    int started = -1; // counted on the sending thread only
    const SmtpSender::Progress progress = [&window, &started](SmtpStage stage) {
        // Each Connecting report counts as the start of the next message; from -1, the first one
        // gives index 0.
        if (stage == SmtpStage::Connecting)
            ++started;
        // A copy goes into the queued call, since the counter may have moved on by the time the
        // window's thread runs it.
        const int message = started;
        QMetaObject::invokeMethod(
            &window, [&window, message, stage] { window.showStage(message, stage); },
            Qt::QueuedConnection);
    };
    QThread* thread = QThread::create([&] {
        SmtpSender sender(connection, window.m_cancel, progress);
        outcome = SendEach(sender, messages);
    });
    // With the window as context the slot runs on its thread, after the stage reports queued
    // earlier, and outcome is no longer being written.
    connect(thread, &QThread::finished, &window, [&window, &outcome] { window.showDone(outcome); });
    thread->start();
    window.exec();
    // exec ends only after showDone, so the thread has finished; wait() makes it certain.
    thread->wait();
    delete thread;
    return outcome;
}
