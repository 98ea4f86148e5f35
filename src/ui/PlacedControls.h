#pragma once
#include <QSize>

class QWidget;

// Controls placed at designed positions keep their places while their captions fit. A caption
// wider or taller than its box (a larger font, longer words) grows the box; the controls beside
// it (or below it) move along, frames drawn around it grow with it, and so do the containers
// holding them. Returns the size the container needs to hold its grown controls.
[[nodiscard]] QSize GrowPlacedControls(QWidget* container);
