/*
 * Splits a range into consecutive parts, gives all but the first to the shared pool, then collects
 * them in order.
 */
#include "base/WorkInParts.h"

#include "base/RunApart.h"

#include <algorithm>
#include <vector>

void WorkInParts(qsizetype count, int parts, const std::function<void(qsizetype, qsizetype)>& work)
{
    // A count of 0 still makes one call, work(0, 0).
    parts = int(std::clamp<qsizetype>(parts, 1, std::max<qsizetype>(count, 1)));
    // Count 10 in 3 parts ends at 3, 6 and 10, so sizes differ by at most one.
    const auto endOf = [count, parts](int part) { return count * part / parts; };
    // Every part started is waited for before an exception leaves: they use the caller's data.
    std::vector<Apart<void>> others;
    std::exception_ptr failed;
    try {
        others.reserve(size_t(parts - 1));
        for (int part = 1; part < parts; ++part) {
            const qsizetype from = endOf(part), to = endOf(part + 1);
            others.push_back(RunApart([&work, from, to] { work(from, to); }));
        }
        work(0, endOf(1));
    } catch (...) {
        failed = std::current_exception();
    }
    for (Apart<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            // This thread's failure wins, then the lowest-numbered part's; later ones are dropped.
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}
