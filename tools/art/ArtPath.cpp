/*
 * Turns path data text into a QPainterPath in one pass from left to right. The reading loop picks
 * up a command letter or repeats the last one, and step takes the numbers that command needs. The
 * drawing helpers also move the current point and the last control point, on which relative
 * coordinates and the smooth curves rely. An unknown letter, or a number with no command to take
 * it, ends in an ArtError.
 */
#include "ArtPath.h"

#include "ArtValues.h"

namespace {

class PathReader {
public:
    explicit PathReader(const QString& data) : m_data(data) {}

    QPainterPath read()
    {
        QChar command;
        // Separators are skipped before the end is tested, so trailing spaces do not start another
        // step.
        while (skipSeparators(), m_pos < m_data.size()) {
            const QChar c = m_data.at(m_pos);
            if (c.isLetter()) {
                command = c;
                ++m_pos;
            } else if (command.isNull() || command.toUpper() == QLatin1Char('Z')) {
                throw ArtError{QStringLiteral("path data has numbers without a command")};
            }
            step(command);
            if (command == QLatin1Char('M'))
                command = QLatin1Char('L'); // further pairs after a move are lines
            else if (command == QLatin1Char('m'))
                command = QLatin1Char('l');
        }
        return m_path;
    }

private:
    void skipSeparators()
    {
        while (m_pos < m_data.size() && (m_data.at(m_pos).isSpace() || m_data.at(m_pos) == QLatin1Char(',')))
            ++m_pos;
    }

    // Stops at the first character that is neither digit nor point, so "10-5" reads as 10 and then
    // -5 without a separator.
    double number()
    {
        skipSeparators();
        int end = m_pos;
        if (end < m_data.size() && (m_data.at(end) == QLatin1Char('-') || m_data.at(end) == QLatin1Char('+')))
            ++end;
        while (end < m_data.size() && (m_data.at(end).isDigit() || m_data.at(end) == QLatin1Char('.')))
            ++end;
        const double value = ArtValues::Number(m_data.mid(m_pos, end - m_pos));
        m_pos = end;
        return value;
    }

    QPointF point(bool relative)
    {
        // Read into locals because each call consumes text and the order of function arguments is
        // not fixed.
        const double x = number();
        const double y = number();
        return relative ? m_current + QPointF(x, y) : QPointF(x, y);
    }

    void step(QChar command)
    {
        const bool relative = command.isLower();
        switch (command.toUpper().toLatin1()) {
        case 'M':
            m_current = point(relative);
            m_path.moveTo(m_current);
            m_lastControl = m_current;
            return;
        case 'L':
            lineTo(point(relative));
            return;
        case 'H': {
            const double x = number();
            lineTo(QPointF(relative ? m_current.x() + x : x, m_current.y()));
            return;
        }
        case 'V': {
            const double y = number();
            lineTo(QPointF(m_current.x(), relative ? m_current.y() + y : y));
            return;
        }
        case 'C': {
            // All three points are read before cubicTo moves the current point, so relative ones
            // share the same origin.
            const QPointF c1 = point(relative), c2 = point(relative), end = point(relative);
            cubicTo(c1, c2, end);
            return;
        }
        case 'S': {
            // Mirrors the last control point through the current one: (8,6) about (10,10) gives
            // (12,14). After a move or a line both are equal, so the mirrored point is the current
            // point itself.
            const QPointF c1 = 2 * m_current - m_lastControl;
            const QPointF c2 = point(relative), end = point(relative);
            cubicTo(c1, c2, end);
            return;
        }
        case 'Q': {
            const QPointF c = point(relative), end = point(relative);
            quadTo(c, end);
            return;
        }
        case 'T':
            quadTo(2 * m_current - m_lastControl, point(relative));
            return;
        case 'Z':
            m_path.closeSubpath();
            m_current = m_path.currentPosition();
            m_lastControl = m_current;
            return;
        default:
            throw ArtError{QStringLiteral("path command %1 is not known").arg(command)};
        }
    }

    void lineTo(QPointF end)
    {
        m_path.lineTo(end);
        m_current = m_lastControl = end;
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF end)
    {
        m_path.cubicTo(c1, c2, end);
        m_lastControl = c2;
        m_current = end;
    }
    void quadTo(QPointF c, QPointF end)
    {
        m_path.quadTo(c, end);
        m_lastControl = c;
        m_current = end;
    }

    // A reference, so the text must outlive the reader; ParseArtPath uses the reader within a
    // single expression.
    const QString& m_data;
    int m_pos = 0;
    QPainterPath m_path;
    QPointF m_current;
    QPointF m_lastControl;
};

} // namespace

QPainterPath ParseArtPath(const QString& data)
{
    return PathReader(data).read();
}
