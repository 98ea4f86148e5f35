#pragma once
#include <QString>

#include <initializer_list>

// A window of another program, as the window system names it; 0 is no window.
using WindowId = quintptr;

// Window message numbers and parameters the mail programs understand (the Windows values,
// since that is what those programs answer).
namespace WindowMessage {
inline constexpr quint32 SetCursor = 0x0020;
inline constexpr quint32 Command = 0x0111;
inline constexpr quint32 VScroll = 0x0115;
inline constexpr quint32 MouseMove = 0x0200;
inline constexpr quint32 LButtonDown = 0x0201;
inline constexpr quint32 LButtonUp = 0x0202;
} // namespace WindowMessage

namespace MessageParam {
inline constexpr quintptr LeftButton = 0x0001; // MK_LBUTTON
inline constexpr int HitClient = 1; // HTCLIENT
inline constexpr quintptr ScrollTop = 6; // SB_TOP
} // namespace MessageParam

// Virtual key codes; letters and digits are their upper-case characters.
namespace VirtualKey {
inline constexpr quint8 Return = 0x0D;
inline constexpr quint8 Control = 0x11;
} // namespace VirtualKey

// The clipboard format the AOL client pastes mail text from ("AOLMAIL").
inline constexpr char AolMailMimeType[] = "application/x-aolmail";

constexpr qintptr MakeLParam(int low, int high)
{
    return qintptr((quint32(quint16(high)) << 16) | quint16(low));
}

// What window automation needs from the desktop: other programs' windows, their texts,
// messages sent and posted to them, system key events, foreground and minimised state, the
// program file of a window's process, and starting a program. Class names and titles compare
// without regard to case, as the system's window search does.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The topmost top-level window of the class whose title matches; a null title matches any.
    virtual WindowId findWindow(const QString& className, const QString& title = QString()) = 0;
    // The next direct child of parent after `after` (0: from the topmost) of the class whose
    // title matches; a null title matches any.
    virtual WindowId findChildWindow(
        WindowId parent, WindowId after, const QString& className, const QString& title = QString())
        = 0;
    // The topmost direct child, or 0.
    virtual WindowId firstChild(WindowId parent) = 0;
    // The direct child of a dialog with this control id, or 0.
    virtual WindowId dialogItem(WindowId dialog, int controlId) = 0;
    virtual int controlId(WindowId window) = 0;
    virtual WindowId parentWindow(WindowId window) = 0;
    virtual bool isWindow(WindowId window) = 0;
    virtual QString className(WindowId window) = 0;
    virtual QString windowText(WindowId window) = 0;
    virtual bool setWindowText(WindowId window, const QString& text) = 0;

    // Sends and waits for the answer; 0 when the window does not exist.
    virtual qintptr sendMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam)
        = 0;
    // Queues the message for the window's program; false when the window does not exist.
    virtual bool postMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam) = 0;

    // A system key event; it reaches whatever window has the focus at that moment.
    virtual void sendKey(quint8 virtualKey, bool down) = 0;

    virtual bool setForegroundWindow(WindowId window) = 0;
    virtual WindowId foregroundWindow() = 0;
    virtual bool isMinimised(WindowId window) = 0;
    // Restores a minimised window to its normal size.
    virtual void restoreWindow(WindowId window) = 0;

    // The id of the process that owns the window; 0 when unknown.
    virtual qint64 processIdOfWindow(WindowId window) = 0;
    // The full path of the program file of a process; empty when unknown.
    virtual QString programFileOfProcess(qint64 processId) = 0;
    // Whether programFileOfProcess can work at all on this system.
    virtual bool processFilesAvailable() = 0;
    // Starts a program in its own folder, shown without being activated.
    virtual bool startProcess(const QString& program) = 0;
};

struct KeyEvent {
    quint8 key;
    bool down;
};

// Sends the key events in order.
void SendKeys(WindowSystem& windows, std::initializer_list<KeyEvent> events);
// Ctrl down, key down, Ctrl up, key up (the order the mail programs are sent shortcuts in).
void SendCtrlShortcut(WindowSystem& windows, quint8 key);
// Key down, key up.
void SendKeyPress(WindowSystem& windows, quint8 key);
// The command message a menu or a control sends: command number and the sending control.
qintptr SendCommand(WindowSystem& windows, WindowId window, int command, WindowId sender = 0);
bool PostCommand(WindowSystem& windows, WindowId window, int command, WindowId sender = 0);
