#pragma once
#include <QIcon>

// A glyph (a letter, lines of text) drawn in the palette's button text colour whatever colour
// its picture has, so that it keeps its contrast on light and dark palettes alike. The palette is
// read whenever the icon is painted: a change of palette recolours it.
QIcon GlyphIcon(const QIcon& shape);
