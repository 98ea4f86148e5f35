#pragma once
#include <QtGlobal>

#include <functional>

// Runs work over [0, count) in up to `parts` consecutive parts at once, the first on this thread
// and each other on a thread of its own; a part no thread can be had for runs on this thread.
// Returns once every part is done; an exception from a part is rethrown once all are done.
void WorkInParts(qsizetype count, int parts, const std::function<void(qsizetype, qsizetype)>& work);
