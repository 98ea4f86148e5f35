/*
 * Lets exceptions of other types than VellomaError pass on to the caller.
 */
#include "ui/RunShowingErrors.h"

#include "base/UserPrompts.h"
#include "base/VellomaError.h"

void RunShowingErrors(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const VellomaError& error) {
        ShowApplicationError(error.text());
    }
}
