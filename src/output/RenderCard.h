#pragma once
#include "output/CardRenderer.h"

#include <QString>

class CardCanvas;
struct TOpenCard;

// Set by each render: true when it wrote "temp.bmp", false when it wrote "temp.jpg". The
// "Save As File..." buttons choose their filter and the file to copy by it.
extern bool OutputIsBitmap;

// The temporary picture of the last render of that kind, in the program folder.
QString RenderedCardFile(bool bitmap);

// The open card as the canvas shows it: which boxes exist, their alignment and photo files
// from the INI working copy; positions, fonts, colours, lines and offsets from the live controls.
CardLayers GatherCardLayers(const CardCanvas& canvas, const TOpenCard& card);

// Renders the open card, puts the picture on the clipboard (replacing what was there) and
// writes it to the temporary file, JPEG when the card has picture boxes, else BMP. Returns the
// file's path, or the empty text when the file could not be written. Only while a card is open.
[[nodiscard]] QString RenderCard(const CardCanvas& canvas, const TOpenCard& card);
