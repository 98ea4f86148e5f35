#pragma once
#include "platform/FileOperation.h"

#include <memory>

class Clock;
class QProgressDialog;
class QWidget;

// The shell file operation: move (1), copy (2) or delete (3) of a path list, with the
// shell's confirmation, replace question, progress and error messages. flags are the shell's
// operation flags (FileOp::Flag). True when everything was done and the user aborted nothing.
bool ShellFileOp(
    QWidget* owner, int operation, const QString& sources, quint16 flags, const QString& target);

// The dialogs of the shell file operation: questions through ShowMessageBox, and a progress
// window that appears only once the operation has run for delayMs.
class ShellFileOpDialogs : public FileOperationQuestions {
public:
    static constexpr int ProgressDelayMs = 1000;

    ShellFileOpDialogs(QWidget* owner, Clock& clock, bool silent, int delayMs = ProgressDelayMs);
    ~ShellFileOpDialogs() override;

    DialogAnswer ask(const QString& text, MessageStyle style) override;
    bool progress(qint64 done, qint64 total, const QString& text) override;

    // The progress window, once it is shown.
    QProgressDialog* progressDialog() const { return m_dialog.get(); }

private:
    QWidget* m_owner;
    Clock& m_clock;
    bool m_silent;
    int m_delayMs;
    qint64 m_startMs;
    std::unique_ptr<QProgressDialog> m_dialog;
};
