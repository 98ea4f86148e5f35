/*
 * Turns look-ups and clicks on other programs' windows into WindowSystem calls, keeping no state
 * of its own.
 */
#include "mail/WindowSearch.h"

WindowId FindNthChild(WindowSystem& windows, WindowId parent, const QString& className, int n)
{
    WindowId found = 0;
    for (int i = 0; i < n; ++i) {
        found = windows.findChildWindow(parent, found, className);
        // Stops here because a search after 0 would begin again at the topmost child and count
        // windows twice. With n below 1 the loop never runs and the result is 0.
        if (!found)
            return 0;
    }
    return found;
}

void ClickControl(WindowSystem& windows, WindowId control)
{
    SendCommand(windows, windows.parentWindow(control), windows.controlId(control), control);
}

void ClickAtOrigin(WindowSystem& windows, WindowId window)
{
    const qintptr origin = MakeLParam(0, 0);
    windows.sendMessage(window, WindowMessage::LButtonDown, MessageParam::LeftButton, origin);
    windows.sendMessage(window, WindowMessage::LButtonUp, MessageParam::LeftButton, origin);
}

void SetFieldText(WindowSystem& windows, WindowId field, const QString& text)
{
    if (!text.isEmpty())
        windows.setWindowText(field, text);
}
