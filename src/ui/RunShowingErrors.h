#pragma once
#include <functional>

// Runs a handler that Qt calls (a slot) and shows a VellomaError it raises here, as the
// application's error handler would, so the error never crosses Qt's own frames: they are
// built without clean-ups, and what they hold would leak (Qt does not support exceptions
// through its code).
void RunShowingErrors(const std::function<void()>& handler);
