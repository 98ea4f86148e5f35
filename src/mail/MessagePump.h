#pragma once
#include "mail/WindowSystem.h"

#include <functional>

class Clock;

// Lets the program's own messages run while window automation waits for another program.
// Every wait blocks on the event queue in short slices; nothing spins the processor.
class MessagePump {
public:
    // One slice of PumpMessagesOnce: long enough to sleep, short enough that a window that
    // appears is seen at once.
    static constexpr int SliceMs = 10;

    explicit MessagePump(Clock& clock)
        : m_clock(clock)
    {
    }

    // Dispatches the program's messages for that long.
    void PumpMessagesFor(int ms);
    // Dispatches what is pending, waiting at most one slice for it.
    void PumpMessagesOnce();
    // Looks for a window, dispatching between looks, until it appears or limitMs have passed
    // since the call; 0 when it did not appear.
    WindowId WaitForWindow(int limitMs, const std::function<WindowId()>& look);

    Clock& clock() const { return m_clock; }

private:
    Clock& m_clock;
};
