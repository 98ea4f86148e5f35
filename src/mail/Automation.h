#pragma once
class Clock;
class WindowSystem;

// The window system and clock that window automation uses: the native ones unless others
// were installed (tests install a simulated desktop and a manual clock).
WindowSystem& Windows();
// Installs a window system (not owned); nullptr goes back to the native one.
void SetWindows(WindowSystem* windows);

Clock& AutomationClock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetAutomationClock(Clock* clock);
