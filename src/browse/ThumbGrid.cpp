/*
 * Works out the grid's columns, scroll range and cell positions by integer arithmetic, without any
 * state of its own.
 */
#include "browse/ThumbGrid.h"

#include <algorithm>

namespace ThumbGrid {

int Columns(int panelWidth, int scrollBarWidth)
{
    // A width of 623 less a 16 pixel bar gives 607 / 203 = 2 columns.
    return std::max(1, (panelWidth - scrollBarWidth) / ColumnReckoning);
}

int ScrollMaximum(int cardCount, int columns)
{
    // Counted in rows: 10 cards in 3 columns give 3, which brings the last, partly filled row to
    // the top.
    return cardCount / std::max(1, columns);
}

Cell CellAt(int index, int columns, int scrollPosition)
{
    // Columns must be at least 1. Index 7 in 3 columns, scrolled by 1, is column 1 of row 2, so
    // its picture starts at 204,124. Rows scrolled past get a negative y.
    const int column = index % columns;
    const int row = index / columns;
    const QPoint topLeft(Margin + ColumnStep * column, Margin + RowStep * (row - scrollPosition));
    const QRect picture(topLeft, PictureSize);
    const QRect frame = picture.adjusted(-FrameMargin, -FrameMargin, FrameMargin, FrameMargin);
    return { picture, frame,
        QPoint(picture.left(), picture.top() + PictureSize.height() + LabelGap) };
}

int LastVisibleCell(int viewportHeight, int columns, int scrollPosition, int cardCount)
{
    // Rows whose top lies above the bottom edge are at least partly shown.
    const int rows = std::max(0, viewportHeight - Margin + RowStep - 1) / RowStep;
    // A height of 300 gives (300 - 8 + 115) / 116 = 3 rows, with tops at 8, 124 and 240.
    return std::min(cardCount, (scrollPosition + rows) * columns);
}

} // namespace ThumbGrid
