/*
 * Builds key strokes and command messages from single WindowSystem calls; SendCommand waits for
 * the answer, PostCommand queues.
 */
#include "mail/WindowSystem.h"

void SendKeys(WindowSystem& windows, std::initializer_list<KeyEvent> events)
{
    for (const KeyEvent& event : events)
        windows.sendKey(event.key, event.down);
}

void SendCtrlShortcut(WindowSystem& windows, quint8 key)
{
    SendKeys(windows,
        { { VirtualKey::Control, true }, { key, true }, { VirtualKey::Control, false },
            { key, false } });
}

void SendKeyPress(WindowSystem& windows, quint8 key)
{
    SendKeys(windows, { { key, true }, { key, false } });
}

// The command number fills wParam: up to 65535 it leaves the high word, the notification code, at
// 0, as in a button click.
qintptr SendCommand(WindowSystem& windows, WindowId window, int command, WindowId sender)
{
    return windows.sendMessage(window, WindowMessage::Command, quintptr(command), qintptr(sender));
}

bool PostCommand(WindowSystem& windows, WindowId window, int command, WindowId sender)
{
    return windows.postMessage(window, WindowMessage::Command, quintptr(command), qintptr(sender));
}
