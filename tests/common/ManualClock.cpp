#include "common/ManualClock.h"

#include <QCoreApplication>

#include <algorithm>

void ManualClock::waitMs(int ms)
{
    // Always some progress, so no wait loop can stand still.
    m_now += std::max(ms, 1);
    ++m_waits;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
