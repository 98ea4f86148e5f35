#pragma once
#include "base/Clock.h"

// A clock that only moves when waited on: every wait passes at once, so a test runs through
// a 60-second limit in no time. Pending events are still dispatched on each wait.
class ManualClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void waitMs(int ms) override;
    void advance(int ms) { m_now += ms; }
    int waits() const { return m_waits; }

private:
    qint64 m_now = 1000;
    int m_waits = 0;
};
