#include "settings/PlacementRule.h"

#include "base/StrToInt.h"
#include "base/VellomaError.h"

namespace {

// Stored edge, or centred by the designed extent when missing or off the screen.
int EdgeFrom(const QString& stored, int screenExtent, int designedExtent)
{
    const int centred = (screenExtent - designedExtent) / 2;
    if (stored.isEmpty())
        return centred;
    const int edge = StrToInt(stored);
    return edge > screenExtent ? centred : edge;
}

int ExtentFrom(const QString& stored, bool restore, int designedExtent)
{
    return restore && !stored.isEmpty() ? StrToInt(stored) : designedExtent;
}

// Keeps the window on screen; a window larger than the screen ends with a negative edge.
int ClampEdge(int edge, int extent, int screenExtent)
{
    if (edge < 0)
        edge = 0;
    if (edge + extent > screenExtent)
        edge = screenExtent - extent;
    return edge;
}

} // namespace

PlacementDecision DecidePlacement(const StoredPlacement& stored, QSize screen, QSize designed,
    bool restoreWidth, bool restoreHeight)
{
    PlacementDecision decision;
    if (stored.max == QLatin1String("Yes")) {
        decision.maximise = true;
        return decision;
    }
    try {
        int left = EdgeFrom(stored.left, screen.width(), designed.width());
        int top = EdgeFrom(stored.top, screen.height(), designed.height());
        const int width = ExtentFrom(stored.width, restoreWidth, designed.width());
        const int height = ExtentFrom(stored.height, restoreHeight, designed.height());
        left = ClampEdge(left, width, screen.width());
        top = ClampEdge(top, height, screen.height());
        decision.bounds = QRect(left, top, width, height);
    } catch (const VellomaError&) {
        // A value that is not an integer: the window keeps its designed bounds, silently.
    }
    return decision;
}
