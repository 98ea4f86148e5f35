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

class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(const QIcon& shape)
        : m_shape(shape)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The shape in its normal look: the colour alone tells a disabled glyph.
        QPixmap glyph = m_shape.pixmap(size, QIcon::Normal, state);
        if (glyph.isNull())
            return glyph;
        QPainter painter(&glyph);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glyph.rect(), GlyphColour(mode));
        return glyph;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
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

    QIconEngine* clone() const override { return new GlyphIconEngine(m_shape); }

    QString key() const override { return QStringLiteral("VellomaGlyph"); }

private:
    QIcon m_shape;
};

} // namespace

QIcon GlyphIcon(const QIcon& shape)
{
    return QIcon(new GlyphIconEngine(shape));
}
