#include "base/WorkInParts.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <vector>

void WorkInParts(qsizetype count, int parts, const std::function<void(qsizetype, qsizetype)>& work)
{
    parts = int(std::clamp<qsizetype>(parts, 1, std::max<qsizetype>(count, 1)));
    const auto endOf = [count, parts](int part) { return count * part / parts; };
    std::vector<std::future<void>> others;
    for (int part = 1; part < parts; ++part) {
        try {
            others.push_back(std::async(std::launch::async, work, endOf(part), endOf(part + 1)));
        } catch (const std::system_error&) {
            work(endOf(part), endOf(part + 1)); // no thread to be had
        }
    }
    // Every part is waited for before an exception leaves: they use the caller's data.
    std::exception_ptr failed;
    try {
        work(0, endOf(1));
    } catch (...) {
        failed = std::current_exception();
    }
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}
