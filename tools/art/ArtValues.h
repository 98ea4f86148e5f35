#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <stdexcept>

// A description error: what is wrong, to be shown with the file and line.
struct ArtError {
    QString text;
};

// The value forms of descriptions: numbers, colours ("#rrggbb", "#aarrggbb", names, each with
// an optional "@opacity"), and comma lists ("10,20", "#fff,#f00").
namespace ArtValues {

double Number(const QString& text);
double NumberOr(const QString& text, double fallback);
QColor Color(const QString& text);
QList<QColor> Colors(const QString& text);
QList<double> Numbers(const QString& text);
QRectF Rect(const QString& text);
// "a,b" gives the range; a single number gives a range of one value.
QPair<double, double> Range(const QString& text);
bool Yes(const QString& text);

} // namespace ArtValues
