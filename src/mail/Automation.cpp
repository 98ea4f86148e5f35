/*
 * Hands out the window system and clock through two replaceable pointers, falling back to native
 * objects that are built on the first call and kept until the program ends.
 */
#include "mail/Automation.h"

#include "base/Clock.h"
#include "mail/NativeWindowSystem.h"

namespace {
WindowSystem* installedWindows = nullptr;
Clock* installedClock = nullptr;
} // namespace

WindowSystem& Windows()
{
    static NativeWindowSystem native;
    return installedWindows ? *installedWindows : native;
}

void SetWindows(WindowSystem* windows)
{
    installedWindows = windows;
}

Clock& AutomationClock()
{
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

void SetAutomationClock(Clock* clock)
{
    installedClock = clock;
}
