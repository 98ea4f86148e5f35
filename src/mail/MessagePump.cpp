/*
 * Waits in real time by handing short waits to the clock.
 */
#include "mail/MessagePump.h"

#include "base/Clock.h"

void MessagePump::PumpMessagesFor(int ms)
{
    const qint64 deadline = m_clock.nowMs() + ms;
    // The remaining time is worked out anew each round, so a wait that returns early does not
    // shorten the total.
    for (qint64 now = m_clock.nowMs(); now < deadline; now = m_clock.nowMs())
        m_clock.waitMs(int(deadline - now));
}

void MessagePump::PumpMessagesOnce()
{
    m_clock.waitMs(SliceMs);
}

WindowId MessagePump::WaitForWindow(int limitMs, const std::function<WindowId()>& look)
{
    const qint64 deadline = m_clock.nowMs() + limitMs;
    // The first look comes before any time check, so even a limit of 0 looks once.
    WindowId found = look();
    while (!found && m_clock.nowMs() < deadline) {
        PumpMessagesOnce();
        found = look();
    }
    return found;
}
