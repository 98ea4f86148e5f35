#pragma once
#include "print/PrintLayout.h"

#include <QString>

struct CardLayers;
class QPagedPaintDevice;

// What the page set-up step chose.
struct PrintOptions {
    FoldLayout layout = FoldLayout::Flat;
    QString insideMessage; // empty: the inside stays blank
    bool madeWithLine = false; // "Made with Velloma" on the back panel
};

QString MadeWithLine();

// The panels that get something printed, with the empty inside left out.
QList<Panel> PrintedPanels(const PrintOptions& options, const QSizeF& sheet);

// Paints the card's pages onto a printer or a PDF writer whose whole page is the sheet (the
// caller sets full-page mode or zero margins). False when the device cannot be painted on.
[[nodiscard]] bool PaintCardPages(
    QPagedPaintDevice& device, const CardLayers& card, const PrintOptions& options);
