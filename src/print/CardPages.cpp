/*
 * Paints a card onto a paged device, panel by panel. PaintCardPages takes the device's size as the
 * sheet, gets the panels from PrintedPanels and, page by page, moves the painter onto each one
 * with EnterPanel before the front, inside or back routine draws. Those routines work in
 * coordinates centred on the panel and may change the painter freely, since save and restore
 * enclose each panel.
 */
#include "print/CardPages.h"

#include "output/CardRenderer.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardPages)
};

} // namespace

QString MadeWithLine()
{
    return Tr::tr("Made with Velloma");
}

namespace {

// Room left at each panel's edge: printers cannot reach the paper's edge, and a fold is
// never exactly in the middle.
constexpr qreal MarginMm = 8;

// Turns the painter so that panel's content is drawn upright in the returned rectangle,
// centred on the origin.
QRectF EnterPanel(QPainter& painter, const Panel& panel, qreal margin)
{
    // Translating before rotating turns the content about the panel's own centre; the other order
    // would swing that centre around the sheet's origin.
    painter.translate(panel.rect.center());
    painter.rotate(panel.rotation);
    QSizeF size = panel.rect.size();
    // After a quarter turn the content sees width and height swapped: a 600 by 400 panel offers
    // 400 by 600. A half turn keeps the size.
    if (panel.rotation % 180 != 0)
        size.transpose();
    size -= QSizeF(2 * margin, 2 * margin);
    // Margins wider than the panel give a size of zero rather than a negative one, and PaintFront
    // then draws nothing.
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size.expandedTo(QSizeF(0, 0)));
}

void PaintFront(QPainter& painter, const QRectF& room, const CardLayers& card)
{
    const QSize output = CardRenderer::OutputSize(card);
    if (output.isEmpty() || room.isEmpty())
        return;
    // The smaller ratio fits the whole card undistorted: an 800 by 600 card in a 400 by 400 room
    // gets min(0.5, 0.67) and covers 400 by 300. The shift below precedes the scaling, so it is
    // multiplied by scale itself.
    const qreal scale = std::min(room.width() / output.width(), room.height() / output.height());
    painter.translate(-output.width() * scale / 2, -output.height() * scale / 2);
    painter.scale(scale, scale);
    CardRenderer::Compose(painter, card);
}

void PaintInside(
    QPainter& painter, const QRectF& room, const CardLayers& card, const QString& message)
{
    // The card's first text box sets the lettering; its colour was chosen for the picture,
    // not for white paper.
    if (!card.texts.isEmpty())
        painter.setFont(card.texts.first().font);
    painter.setPen(Qt::black);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, message);
}

void PaintBack(QPainter& painter, const QRectF& room)
{
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::darkGray);
    painter.drawText(room, Qt::AlignHCenter | Qt::AlignBottom, MadeWithLine());
}

} // namespace

// Dropping a panel can drop its page too: a half fold with a blank message loses its only panel on
// page 1, so PageCount falls from 2 to 1 and no empty second page comes out.
QList<Panel> PrintedPanels(const PrintOptions& options, const QSizeF& sheet)
{
    QList<Panel> panels = PanelsOf(options.layout, sheet);
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                     [&](const Panel& panel) {
                         return (panel.role == PanelRole::Inside
                                    && options.insideMessage.trimmed().isEmpty())
                             || (panel.role == PanelRole::Back && !options.madeWithLine);
                     }),
        panels.end());
    return panels;
}

bool PaintCardPages(QPagedPaintDevice& device, const CardLayers& card, const PrintOptions& options)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF sheet(device.width(), device.height());
    // Millimetres to device units: at 600 dpi, 8 / 25.4 * 600 is about 189.
    const qreal margin = MarginMm / 25.4 * device.logicalDpiX();
    const QList<Panel> panels = PrintedPanels(options, sheet);
    for (int page = 0; page < PageCount(panels); ++page) {
        // The painter begins on the first page, so a new one is asked for only between pages.
        if (page > 0 && !device.newPage())
            return false;
        for (const Panel& panel : panels) {
            if (panel.page != page)
                continue;
            painter.save();
            const QRectF room = EnterPanel(painter, panel, margin);
            if (panel.role == PanelRole::Front)
                PaintFront(painter, room, card);
            else if (panel.role == PanelRole::Inside)
                PaintInside(painter, room, card, options.insideMessage);
            else
                PaintBack(painter, room);
            painter.restore();
        }
    }
    return painter.end();
}
