/*
 * Breaks card text into lines and draws single lines at whole-pixel positions. WrapLines fixes the
 * breaks for a font and width, and DrawCardLine lays out one finished line without wrapping and
 * asks LineLeft where it starts. A caller passes the same font to both, or the lines may not fit
 * the width.
 */
#include "editor/TextWrap.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

QStringList WrapLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QString normalised = text;
    // CR LF pairs go first; otherwise each pair would turn into two breaks. "a", CR LF, CR LF, "b"
    // gives "a", an empty line and "b".
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A zero or negative width is laid out as one pixel.
            line.setLineWidth(std::max(1, width));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1); // the blank a line breaks at takes no room
            lines << piece;
            any = true;
        }
        layout.endLayout();
        // A paragraph without any layout line still yields an empty one, so the text below keeps
        // its place.
        if (!any)
            lines << QString();
    }
    return lines;
}

Qt::Alignment AlignmentOf(int alignmentValue)
{
    switch (alignmentValue) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// In a box at 10 that is 100 wide, a line of 60 starts at 50 when right-aligned and at 30 when
// centred. A centred line of 105 starts at 10 + (-5) / 2 = 8.
int LineLeft(int left, int width, int lineWidth, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return left + width - lineWidth;
    if (alignment & Qt::AlignHCenter)
        return left + (width - lineWidth) / 2;
    return left;
}

void DrawCardLine(QPainter& painter, const QFont& font, const QString& line, const QRect& lineBox,
    Qt::Alignment alignment)
{
    QTextLayout layout(line, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Placement is LineLeft's job; right-to-left text must not align itself within the layout.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    // The width is far beyond any card line, so it never limits the text; the natural width
    // measured below is what counts.
    if (textLine.isValid())
        textLine.setLineWidth(1e6);
    layout.endLayout();
    if (!textLine.isValid())
        return;
    const int lineWidth = qRound(textLine.naturalTextWidth());
    const int x = LineLeft(lineBox.left(), lineBox.width(), lineWidth, alignment);
    layout.draw(&painter, QPointF(x, lineBox.top()));
}
