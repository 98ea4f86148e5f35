#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the cells of the thumbnail grid go. A column is reckoned 203 pixels wide for the count
// while cells are placed 196 pixels apart; one scroll step is one row of 116 pixels.
namespace ThumbGrid {

constexpr QSize PictureSize { 149, 81 };
constexpr int ColumnReckoning = 203;
constexpr int ColumnStep = 196;
constexpr int RowStep = 116;
constexpr int Margin = 8;
constexpr int LabelGap = 6;
constexpr int FrameMargin = 4;
constexpr int PageRows = 6;

// Columns that fit beside the scroll bar; at least one, so a narrow panel still shows cards.
int Columns(int panelWidth, int scrollBarWidth);
// The scroll bar's maximum: cards divided by columns, whole division.
int ScrollMaximum(int cardCount, int columns);

struct Cell {
    QRect picture;
    QRect frame;
    QPoint label;
};
// Cell index of a grid of that many columns, scrolled down by scrollPosition rows.
Cell CellAt(int index, int columns, int scrollPosition);

// One past the last cell at least partly shown in a panel of that height.
int LastVisibleCell(int viewportHeight, int columns, int scrollPosition, int cardCount);

} // namespace ThumbGrid
