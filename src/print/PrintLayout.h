#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>

// How a card goes on paper: alone, or as a folded card of one sheet.
enum class FoldLayout { Flat, HalfFold, QuarterFold };

enum class PanelRole { Front, Inside, Back };

// One panel of a printed sheet: its page (0 first), its place on the sheet and how far its
// content is turned (degrees clockwise) so that it reads upright once the sheet is folded.
struct Panel {
    PanelRole role = PanelRole::Front;
    int page = 0;
    QRectF rect;
    int rotation = 0;
    bool operator==(const Panel& other) const
    {
        return role == other.role && page == other.page && rect == other.rect
            && rotation == other.rotation;
    }
};

// The panels for a sheet of the given size. Folded layouts are worked out on an upright sheet
// (folded at the top; the quarter fold opens like a book) and turned a quarter when the sheet
// lies on its side. The half fold prints its inside on a second page (the back of the sheet,
// turned on its long edge); the quarter fold prints on one side only.
QList<Panel> PanelsOf(FoldLayout layout, const QSizeF& sheet);

// The number of pages the panels fill.
int PageCount(const QList<Panel>& panels);
