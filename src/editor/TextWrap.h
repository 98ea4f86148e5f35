#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

// The one line-breaking rule for card text, shared by the labels on the canvas, the editor
// and the rendered card: hard breaks at line ends, soft breaks at word boundaries within the
// width (a word longer than the width is broken anywhere).
QStringList WrapLines(const QString& text, const QFont& font, int width);

// The horizontal alignment a box's "Alignment" value stands for: 0 left, 1 right, 2 centred,
// anything else left.
Qt::Alignment AlignmentOf(int alignmentValue);
