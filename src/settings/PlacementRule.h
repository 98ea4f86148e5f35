#pragma once
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The stored placement of a window, as texts read from its section.
struct StoredPlacement {
    QString max, left, top, width, height;
};

struct PlacementDecision {
    bool maximise = false;
    std::optional<QRect> bounds; // absent: the window keeps its designed bounds
};

// Decides where a window goes from its stored values, the primary screen's size and the
// window's designed size. Stored values that are not integers leave the bounds untouched.
PlacementDecision DecidePlacement(const StoredPlacement& stored, QSize screen, QSize designed,
    bool restoreWidth, bool restoreHeight);
