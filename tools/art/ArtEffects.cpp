/*
 * Works directly on the pixels of an image to soften it, derive a shadow, add noise or shade its
 * edges. Blur is also the last step of a shadow and runs on sliding sums, so its cost per pixel
 * does not grow with the radius. Blur and Grain convert to premultiplied pixels first and keep
 * each colour channel at or below alpha, as that format requires.
 */
#include "ArtEffects.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box pass over a line of pixels (stride apart), four channels at once.
void BoxLine(QRgb* line, int length, int stride, int radius, std::vector<QRgb>& scratch)
{
    // The line is overwritten while the sums still need its old values, so they read from this
    // copy.
    scratch.resize(size_t(length));
    for (int i = 0; i < length; ++i)
        scratch[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int index, int sign) {
        const QRgb p = scratch[size_t(std::clamp(index, 0, length - 1))];
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = -radius; i <= radius; ++i)
        add(i, 1);
    for (int i = 0; i < length; ++i) {
        // Writes the mean, then slides the window: with radius 1, pixel 5 used 4 to 6, so 4 leaves
        // and 7 enters for pixel 6. All channels share one divisor, which keeps colours within
        // alpha.
        line[i * stride] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
        add(i - radius, -1);
        add(i + radius + 1, 1);
    }
}

} // namespace

namespace ArtEffects {

void Blur(QImage& image, int radius)
{
    if (radius <= 0)
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> scratch;
    // Three passes of a third of the radius come close to a Gaussian.
    const int pass = std::max(1, radius / 3);
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y)
            BoxLine(bits + y * stride, width, 1, pass, scratch);
        for (int x = 0; x < width; ++x)
            BoxLine(bits + x, height, stride, pass, scratch);
    }
}

QImage ShadowOf(const QImage& layer, const QColor& color, int radius)
{
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.drawImage(0, 0, layer);
    // Keeps the colour only where the layer has coverage, in proportion to its alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), color);
    // The painter must let go of the image before Blur replaces and rewrites it.
    painter.end();
    Blur(shadow, radius);
    return shadow;
}

void Grain(QImage& image, int strength, quint32 seed)
{
    if (strength <= 0)
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int alpha = qAlpha(p);
            // One shift serves all three channels, so the grain is grey. It shrinks with alpha: a
            // draw of 10 at alpha 128 becomes 5.
            const int delta = random.bounded(-strength, strength + 1) * alpha / 255;
            auto channel = [&](int value) { return std::clamp(value + delta, 0, alpha); };
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), alpha);
        }
    }
}

void Vignette(QImage& image, const QColor& color, double strength)
{
    QPainter painter(&image);
    const QPointF centre = QRectF(image.rect()).center();
    // Half the diagonal, so full strength is reached only in the corners.
    const double radius = std::hypot(image.width(), image.height()) / 2;
    QRadialGradient gradient(centre, radius);
    QColor edge = color;
    edge.setAlphaF(float(std::clamp(strength, 0.0, 1.0)));
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.55, clear);
    gradient.setColorAt(1, edge);
    painter.fillRect(image.rect(), gradient);
}

} // namespace ArtEffects
