#pragma once
#include <QtGlobal>

// Time source for waits, injectable so that tests never sleep through a long limit.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // Lets time pass: the system clock dispatches pending events meanwhile, a test clock
    // simply advances.
    virtual void waitMs(int ms) = 0;
};

class SystemClock : public Clock {
public:
    qint64 nowMs() const override;
    void waitMs(int ms) override;
};
