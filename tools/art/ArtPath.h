#pragma once
#include <QPainterPath>
#include <QString>

// The path data of SVG without arcs: M L H V C S Q T Z, absolute (upper case) and relative
// (lower case), numbers separated by spaces or commas. Throws ArtError on bad data.
QPainterPath ParseArtPath(const QString& data);
