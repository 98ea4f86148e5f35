/*
 * Wraps an icon in an engine that recolours it on demand. Each request renders the source shape,
 * then replaces either all of its colour or just its ink with the palette colour for the mode,
 * leaving transparency as it was. Painting goes through the same pixmap step, so nothing
 * recoloured is stored and the current palette applies.
 */
#include "ui/GlyphIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace {

QColor GlyphColour(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    default:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    }
}

// The ink of a picture: grey pixels (below this HSV saturation) and dark ones (below this value),
// the parts that would vanish on a palette of the other brightness.
constexpr int GreySaturation = 64;
constexpr int DarkValue = 100;

// White and light grey have no saturation and count as ink, as does a dark blue of value 80; pure
// red, with saturation and value both 255, does not.
bool IsInk(QRgb pixel)
{
    const QColor colour(pixel);
    return colour.hsvSaturation() < GreySaturation || colour.value() < DarkValue;
}

QPixmap RecolourInk(const QPixmap& picture, const QColor& colour)
{
    // This format holds colour not multiplied by alpha, so the colour can be swapped while each
    // pixel's alpha stays. Soft edges therefore remain smooth.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0 && IsInk(line[x]))
                line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
        }
    }
    QPixmap recoloured = QPixmap::fromImage(image);
    // Restores the density, so that a high-density picture keeps its logical size.
    recoloured.setDevicePixelRatio(picture.devicePixelRatio());
    return recoloured;
}

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(const QIcon& shape, GlyphColours colours)
        : m_shape(shape)
        , m_colours(colours)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The shape in its normal look: the colour alone tells a disabled glyph.
        QPixmap glyph = m_shape.pixmap(size, QIcon::Normal, state);
        // A painter cannot draw on a null pixmap, so an empty shape is returned as it is.
        if (glyph.isNull())
            return glyph;
        if (m_colours == GlyphColours::InkOnly)
            return RecolourInk(glyph, GlyphColour(mode));
        QPainter painter(&glyph);
        // SourceIn keeps the fill only where the glyph has alpha, in proportion to it. The shape
        // therefore has to come from transparency: a fully opaque picture would turn into a solid
        // block.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glyph.rect(), GlyphColour(mode));
        return glyph;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Rendering is asked for in device pixels: at ratio 2, a 16 by 16 rectangle requests 32 by
        // 32, which is then drawn into the original rectangle and stays sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap glyph = pixmap(rect.size() * ratio, mode, state);
        glyph.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, glyph);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_shape.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_shape.availableSizes(mode, state);
    }

    // The copy carries the source shape and the colour choice, so it recolours in the same way.
    QIconEngine* clone() const override { return new GlyphIconEngine(m_shape, m_colours); }

    QString key() const override { return QStringLiteral("VellomaGlyph"); }

private:
    QIcon m_shape;
    GlyphColours m_colours;
};

} // namespace

QIcon GlyphIcon(const QIcon& shape, GlyphColours colours)
{
    // The icon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(shape, colours));
}
