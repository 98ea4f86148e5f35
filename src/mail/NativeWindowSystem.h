#pragma once
#include "mail/WindowSystem.h"

// The window system of this platform. Neither mail program exists here, so no window of
// theirs is ever found and messages and keys reach nobody; process files come from /proc.
class NativeWindowSystem : public WindowSystem {
public:
    WindowId findWindow(const QString& className, const QString& title = QString()) override;
    WindowId findChildWindow(WindowId parent, WindowId after, const QString& className,
        const QString& title = QString()) override;
    WindowId firstChild(WindowId parent) override;
    WindowId dialogItem(WindowId dialog, int controlId) override;
    int controlId(WindowId window) override;
    WindowId parentWindow(WindowId window) override;
    bool isWindow(WindowId window) override;
    QString className(WindowId window) override;
    QString windowText(WindowId window) override;
    bool setWindowText(WindowId window, const QString& text) override;
    qintptr sendMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    bool postMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    void sendKey(quint8 virtualKey, bool down) override;
    bool setForegroundWindow(WindowId window) override;
    WindowId foregroundWindow() override;
    bool isMinimised(WindowId window) override;
    void restoreWindow(WindowId window) override;
    qint64 processIdOfWindow(WindowId window) override;
    QString programFileOfProcess(qint64 processId) override;
    bool processFilesAvailable() override;
    bool startProcess(const QString& program) override;
};
