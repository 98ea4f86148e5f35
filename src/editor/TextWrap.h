#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The one line-breaking rule for card text, shared by the labels on the canvas, the editor
// and the rendered card: hard breaks at line ends, soft breaks at word boundaries within the
// width (a word longer than the width is broken anywhere).
QStringList WrapLines(const QString& text, const QFont& font, int width);

// The horizontal alignment a box's "Alignment" value stands for: 0 left, 1 right, 2 centred,
// anything else left.
Qt::Alignment AlignmentOf(int alignmentValue);

// x of a line lineWidth pixels wide in a box at left, width pixels wide. Centring truncates
// toward zero, so a centred line wider than its box starts left of it by half the overflow.
int LineLeft(int left, int width, int lineWidth, Qt::Alignment alignment);

// Draws one line of card text in lineBox (its top and the box's left and width): laid out
// once with the fonts its characters need, the baseline at the tallest of them, placed by
// LineLeft. The canvas labels and the rendered card both draw through here, so they agree to
// the pixel.
void DrawCardLine(QPainter& painter, const QFont& font, const QString& line, const QRect& lineBox,
    Qt::Alignment alignment);
