/*
 * Paints a card's layers into a new image or through a painter the caller supplies. Render creates
 * an image of OutputSize and passes it to Compose, which draws background, texts and photos,
 * clipped to the card, and then the optional band below. Text and band fonts go through CardFont,
 * so they keep their pixel size whatever the device's resolution.
 */
#include "output/CardRenderer.h"

#include "editor/TextWrap.h"

#include <QPainter>

#include <algorithm>

QString CardRenderer::BandLine1()
{
    return tr("This custom greeting card was created with Velloma!");
}

QString CardRenderer::BandLine2(const QString& webHost)
{
    return tr(" Go %1 to download a free trial copy.").arg(webHost);
}

// Scales point sizes as if the device had 96 dpi: 10 points on a 120 dpi device become 8, about
// 13.3 pixels either way. A font set in pixels reports no positive point size and is returned
// unchanged.
QFont CardFont(const QFont& font, const QPainter& painter)
{
    constexpr qreal CardDpi = 96;
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    if (font.pointSizeF() <= 0 || deviceDpi <= 0 || deviceDpi == CardDpi)
        return font;
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * CardDpi / deviceDpi);
    return scaled;
}

QSize CardRenderer::OutputSize(const CardLayers& card)
{
    return card.size + QSize(0, card.promotionBand ? BandHeight : 0);
}

QImage CardRenderer::Render(const CardLayers& card)
{
    const QSize size = OutputSize(card);
    QImage output(size.width(), size.height(), QImage::Format_RGB32);
    // An empty size or failed allocation gives a null image, which the caller receives as it is.
    if (output.isNull())
        return output;
    // A new QImage holds undefined pixels, so whatever the layers leave bare must be filled first.
    if (!coversCard(card))
        output.fill(Qt::black);
    QPainter painter(&output);
    Compose(painter, card);
    return output;
}

// Compares the size the background is drawn at: 800 by 600 pixels at a device pixel ratio of 2
// cover just 400 by 300.
bool CardRenderer::coversCard(const CardLayers& card)
{
    // Where an opaque background fills the card and the band fills the rest, a fill first
    // would only be painted over.
    const QSizeF background = card.background.deviceIndependentSize();
    return !card.background.hasAlphaChannel() && background.width() >= card.size.width()
        && background.height() >= card.size.height();
}

void CardRenderer::Compose(QPainter& painter, const CardLayers& card)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Text that falls past the card is lost, as on a bitmap of the card's size; the band
    // starts white below it.
    painter.setClipRect(QRect(QPoint(0, 0), card.size), Qt::IntersectClip);
    painter.drawImage(0, 0, card.background);
    for (const CardText& text : card.texts)
        drawText(painter, text);
    for (const CardPhoto& photo : card.photos)
        drawPhoto(painter, photo);
    // Lifts the clip, which would otherwise cut off the band below the card.
    painter.restore();
    if (card.promotionBand)
        drawBand(painter, card.size.height(), card.size.width(), card.webHost);
}

void CardRenderer::drawText(QPainter& painter, const CardText& text)
{
    painter.setPen(text.color);
    const QFont font = CardFont(text.font, painter);
    const int h = QFontMetrics(font, painter.device()).height();
    const Qt::Alignment alignment = AlignmentOf(text.alignment);
    for (int i = 0; i < text.lines.size(); ++i) {
        const QRect lineBox(text.position.x(), text.position.y() + i * h, text.width, h);
        DrawCardLine(painter, font, text.lines.at(i), lineBox, alignment);
    }
}

// A positive offset moves the photo into the frame, a negative one crops its left or top. With a
// 100 by 80 frame at (10, 10), a 200 by 50 photo and offset (-30, 20), target is (10, 30), source
// (30, 0) and the block 100 by 50.
void CardRenderer::drawPhoto(QPainter& painter, const CardPhoto& photo)
{
    if (photo.image.isNull())
        return;
    const QPoint offset = photo.offset;
    const QPoint target(
        photo.frame.left() + std::max(offset.x(), 0), photo.frame.top() + std::max(offset.y(), 0));
    const QPoint source(std::max(-offset.x(), 0), std::max(-offset.y(), 0));
    const QSize toFrameEdge(photo.frame.left() + photo.frame.width() - target.x(),
        photo.frame.top() + photo.frame.height() - target.y());
    // Where the photo ends before the frame does, the card shows through.
    const QRect block = QRect(source, toFrameEdge).intersected(photo.image.rect());
    if (block.isEmpty())
        return;
    painter.drawImage(target, photo.image, block);
}

// drawText takes the baseline, hence the added ascent: with a card height of 400, line height 14
// and ascent 11, the baselines lie at 414 and 428.
void CardRenderer::drawBand(QPainter& painter, int cardHeight, int width, const QString& webHost)
{
    painter.fillRect(QRect(0, cardHeight, width, BandHeight), Qt::white);
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    painter.setFont(CardFont(font, painter));
    const QFontMetrics metrics = painter.fontMetrics();
    const int top = cardHeight + 3;
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, top + metrics.ascent()), BandLine1());
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(QPoint(0, top + metrics.height() + metrics.ascent()), BandLine2(webHost));
}
