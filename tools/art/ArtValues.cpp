/*
 * Converts the text of options into numbers, colours, rectangles and ranges, and throws ArtError
 * with the offending text when the form is wrong. The list forms split at commas and pass each
 * part to the single-value ones, so one bad part fails the whole list. The yes/no test does not
 * throw.
 */
#include "ArtValues.h"

#include <QStringList>

namespace ArtValues {

double Number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw ArtError{QStringLiteral("\"%1\" is not a number").arg(text)};
    return value;
}

double NumberOr(const QString& text, double fallback)
{
    return text.isEmpty() ? fallback : Number(text);
}

QColor Color(const QString& text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    QColor color = QColor::fromString(at < 0 ? text : text.left(at));
    if (!color.isValid())
        throw ArtError{QStringLiteral("\"%1\" is not a colour").arg(text)};
    if (at >= 0)
        color.setAlphaF(float(Number(text.mid(at + 1))));
    return color;
}

QList<QColor> Colors(const QString& text)
{
    QList<QColor> colors;
    // Empty parts are dropped, so "#fff,,#f00" gives two colours and empty text none.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        colors << Color(part.trimmed());
    return colors;
}

QList<double> Numbers(const QString& text)
{
    QList<double> numbers;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << Number(part);
    return numbers;
}

QRectF Rect(const QString& text)
{
    const QList<double> n = Numbers(text);
    if (n.size() != 4)
        throw ArtError{QStringLiteral("\"%1\" is not x,y,w,h").arg(text)};
    return QRectF(n.at(0), n.at(1), n.at(2), n.at(3));
}

QPair<double, double> Range(const QString& text)
{
    const QList<double> n = Numbers(text);
    if (n.size() == 1)
        return {n.at(0), n.at(0)};
    if (n.size() != 2)
        throw ArtError{QStringLiteral("\"%1\" is not a range a,b").arg(text)};
    return {n.at(0), n.at(1)};
}

bool Yes(const QString& text)
{
    // The match is exact: "Yes" and "on" both count as no.
    return text == QLatin1String("yes") || text == QLatin1String("true") || text == QLatin1String("1");
}

} // namespace ArtValues
