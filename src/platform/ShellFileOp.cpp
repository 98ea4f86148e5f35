/*
 * Runs a shell-style file operation by handing FileOperation an object that asks its questions and
 * shows its progress. While it works, the operation calls back into ask and progress. Both share
 * m_startMs, the moment from which the wait before the progress window is counted, and what
 * progress returns carries the user's cancel back to the operation.
 */
#include "platform/ShellFileOp.h"

#include "base/Clock.h"
#include "base/UserPrompts.h"

#include <QApplication>
#include <QProgressDialog>

bool ShellFileOp(
    QWidget* owner, int operation, const QString& sources, quint16 flags, const QString& target)
{
    static SystemClock clock;
    ShellFileOpDialogs dialogs(owner, clock, flags & FileOp::Silent);
    return FileOperation(dialogs, flags).run(operation, sources, target);
}

ShellFileOpDialogs::ShellFileOpDialogs(QWidget* owner, Clock& clock, bool silent, int delayMs)
    : m_owner(owner)
    , m_clock(clock)
    , m_silent(silent)
    , m_delayMs(delayMs)
    , m_startMs(clock.nowMs())
{
}

// Defined here, where QProgressDialog is a complete type; the header only declares it, and
// unique_ptr cannot delete it there.
ShellFileOpDialogs::~ShellFileOpDialogs() = default;

DialogAnswer ShellFileOpDialogs::ask(const QString& text, MessageStyle style)
{
    const DialogAnswer answer = ShowMessageBox(text, style);
    // Time spent answering is not time the operation took.
    m_startMs = m_clock.nowMs();
    return answer;
}

bool ShellFileOpDialogs::progress(qint64 done, qint64 total, const QString& text)
{
    if (m_silent)
        return true;
    if (!m_dialog) {
        // With the default 1000 ms, a call 400 ms after the start goes on without a window; one at
        // 1000 ms creates it.
        if (m_clock.nowMs() - m_startMs < m_delayMs)
            return true;
        m_dialog = std::make_unique<QProgressDialog>(m_owner);
        m_dialog->setObjectName(QStringLiteral("ShellProgress"));
        m_dialog->setWindowTitle(QApplication::applicationDisplayName());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        // Otherwise the window would reset and hide itself on reaching its maximum, which can
        // happen before the operation ends.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    // Keep within range: a move across file systems does more than it counted.
    const int maximum = int(qMin<qint64>(total, 1 << 30));
    // At least 1, since a range of 0 to 0 makes Qt show a busy indicator.
    m_dialog->setMaximum(qMax(maximum, 1));
    m_dialog->setValue(int(qMin<qint64>(done, m_dialog->maximum())));
    m_dialog->setLabelText(text);
    // The window is modal: events are dispatched without other commands starting meanwhile.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
