#include "print/PrintLayout.h"

#include <QTransform>

#include <algorithm>

namespace {

// Panels of an upright sheet w wide and h high.
QList<Panel> UprightPanels(FoldLayout layout, qreal w, qreal h)
{
    const qreal halfW = w / 2, halfH = h / 2;
    switch (layout) {
    case FoldLayout::HalfFold:
        // The top half folds behind: the back reads upright when the card is turned over,
        // the inside of the back on the sheet's other side.
        return { { PanelRole::Front, 0, QRectF(0, halfH, w, halfH), 0 },
            { PanelRole::Back, 0, QRectF(0, 0, w, halfH), 180 },
            { PanelRole::Inside, 1, QRectF(0, 0, w, halfH), 180 } };
    case FoldLayout::QuarterFold:
        // The top half folds behind, then the left half behind the right.
        return { { PanelRole::Front, 0, QRectF(halfW, halfH, halfW, halfH), 0 },
            { PanelRole::Back, 0, QRectF(0, halfH, halfW, halfH), 0 },
            { PanelRole::Inside, 0, QRectF(0, 0, halfW, halfH), 180 } };
    case FoldLayout::Flat:
        break;
    }
    return { { PanelRole::Front, 0, QRectF(0, 0, w, h), 0 } };
}

} // namespace

QList<Panel> PanelsOf(FoldLayout layout, const QSizeF& sheet)
{
    const bool onItsSide = sheet.width() > sheet.height();
    if (layout == FoldLayout::Flat || !onItsSide)
        return UprightPanels(layout, sheet.width(), sheet.height());
    // Work on the sheet stood upright, then turn it a quarter clockwise onto the real one.
    QList<Panel> panels = UprightPanels(layout, sheet.height(), sheet.width());
    const QTransform quarter = QTransform().translate(sheet.width(), 0).rotate(90);
    for (Panel& panel : panels) {
        panel.rect = quarter.mapRect(panel.rect);
        panel.rotation = (panel.rotation + 90) % 360;
    }
    return panels;
}

int PageCount(const QList<Panel>& panels)
{
    int pages = 0;
    for (const Panel& panel : panels)
        pages = std::max(pages, panel.page + 1);
    return pages;
}
