#pragma once
#include <QIcon>

// A glyph (a letter, lines of text) drawn in the palette's button text colour whatever colour
// its picture has, so that it keeps its contrast on light and dark palettes alike. The palette is
// read whenever the icon is painted: a change of palette recolours it.
// With InkOnly, only the grey and dark parts (lettering, arrows, outlines) take the colour and
// the bright coloured parts (a colour bar, a tick) keep theirs.
enum class GlyphColours { All, InkOnly };
QIcon GlyphIcon(const QIcon& shape, GlyphColours colours = GlyphColours::All);
