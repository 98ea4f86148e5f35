#pragma once
#include <QColor>
#include <QImage>

// Whole-picture effects of the art tool. Pictures are ARGB32 premultiplied.
namespace ArtEffects {

// A soft blur (three box passes each way); the edge pixels continue outwards.
void Blur(QImage& image, int radius);

// The soft shadow of a layer: its coverage in colour, blurred.
QImage ShadowOf(const QImage& layer, const QColor& color, int radius);

// Paper grain: a light, even noise of the given strength (0-255), the same for every build.
void Grain(QImage& image, int strength, quint32 seed);

// Darkens (or tints) the edges towards color; strength 0-1.
void Vignette(QImage& image, const QColor& color, double strength);

} // namespace ArtEffects
