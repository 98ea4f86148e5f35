// The lettering, the spread and repeated motifs, borders and included pictures of ArtCanvas.
#include "ArtCanvas.h"

#include "ArtValues.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

using namespace ArtValues;

namespace {

// The first family of a comma list that is installed; the last one otherwise, which
// fontconfig then stands in for.
QString InstalledFamily(const QString& families)
{
    const QStringList names = families.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (QFontDatabase::hasFamily(name.trimmed()))
            return name.trimmed();
    // Only an empty list, or one of bare commas, reaches the fixed name. With neither family of
    // "Foo, Bar" installed the answer is "Bar", trimmed.
    return names.isEmpty() ? QStringLiteral("Liberation Sans") : names.last().trimmed();
}

// Builds the font for both lettering commands. Its size is in pixels rather than points, so it
// counts in the units the commands draw in; the glyphs later become paths and follow the painter's
// transform.
QFont LetteringFont(const ArtCommand& command)
{
    QFont font(InstalledFamily(command.option(QStringLiteral("font"), QStringLiteral("Liberation Serif"))));
    // Rounded to the nearest whole pixel and held to at least 1, as QFont refuses zero: 12.5 gives
    // 13, and 0.2 gives 1.
    font.setPixelSize(std::max(1, int(NumberOr(command.option(QStringLiteral("size")), 40) + 0.5)));
    font.setBold(Yes(command.option(QStringLiteral("bold"))));
    // Comes after setBold because both set the same property, so weight= wins when a command gives
    // both.
    if (command.options.contains(QStringLiteral("weight")))
        font.setWeight(QFont::Weight(int(Number(command.option(QStringLiteral("weight"))))));
    font.setItalic(Yes(command.option(QStringLiteral("italic"))));
    font.setLetterSpacing(QFont::AbsoluteSpacing, NumberOr(command.option(QStringLiteral("spacing")), 0));
    // Hinting would bend the outlines to the pixel grid of the font's nominal size, which is wrong
    // once the paths are scaled or turned.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QString LetteringText(const ArtCommand& command)
{
    if (command.args.isEmpty())
        throw ArtError{QStringLiteral("the text is missing")};
    QString text = command.args.first();
    // A backslash and an n, two characters in the command, become one real line break, on which
    // text() splits.
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

// "x,y,w,h;x,y,w,h" as rectangles.
QList<QRectF> Rects(const QString& text)
{
    QList<QRectF> rects;
    // Skipping empty parts lets a missing option give an empty list and a trailing semicolon do no
    // harm.
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        rects << Rect(part);
    return rects;
}

// Picks evenly from the range: 2 to 6 with a draw of 0.25 gives 3. A number is drawn even when
// both ends are equal, so the sequence advances the same way for fixed and varying options.
double Between(QRandomGenerator& random, QPair<double, double> range)
{
    return range.first + (range.second - range.first) * random.generateDouble();
}

} // namespace

// Gathers all lines into one path before painting, so that the outline of one line cannot cover
// the fill of another and the whole block turns about its anchor point.
void ArtCanvas::text(const ArtCommand& command)
{
    const QFont font = LetteringFont(command);
    const QFontMetricsF metrics(font);
    const QStringList lines = LetteringText(command).split(QLatin1Char('\n'));
    const double leading = NumberOr(command.option(QStringLiteral("leading")), metrics.height());
    const QString align = command.option(QStringLiteral("align"), QStringLiteral("center"));
    const QPointF at(arg(command, 1), arg(command, 2));
    QPainterPath shape;
    for (int i = 0; i < lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(lines.at(i));
        const double left = align == QLatin1String("left") ? at.x()
                            : align == QLatin1String("right") ? at.x() - width
                                                                : at.x() - width / 2;
        // Y is the baseline of the first line, and later ones step down by leading: from 100 with
        // a leading of 50, the third line sits at 200.
        shape.addText(left, at.y() + i * leading, font, lines.at(i));
    }
    const QBrush fill = paint(command.option(QStringLiteral("color"), QStringLiteral("#000000")));
    const QBrush outline = paint(command.option(QStringLiteral("outline")));
    const double outlineWidth = NumberOr(command.option(QStringLiteral("outlinewidth")), 2);
    placed(command, at, [&](QPainter& painter) {
        // The stroke is centred on the glyph's edge, so it goes first and the fill then covers its
        // inner half. An outlinewidth of 2 shows about 1 unit outside an opaque letter.
        if (outline.style() != Qt::NoBrush)
            painter.strokePath(shape, QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(shape, fill);
    });
}

// Sets the characters one at a time, each turned to stand upright on the circle. Lengths along the
// baseline become angles by dividing by the radius, and the lettering is centred on angle=.
void ArtCanvas::arcText(const ArtCommand& command)
{
    const QFont font = LetteringFont(command);
    const QFontMetricsF metrics(font);
    const QString text = LetteringText(command);
    const QPointF centre(arg(command, 1), arg(command, 2));
    const double radius = arg(command, 3);
    const double middle = NumberOr(command.option(QStringLiteral("angle")), -90);
    // A text 157 wide on a radius of 100 spans 1.57 radians, about 90 degrees, so around the
    // default middle of -90 it runs from -135 to -45.
    const double span = qRadiansToDegrees(metrics.horizontalAdvance(text) / radius);
    const QBrush fill = paint(command.option(QStringLiteral("color"), QStringLiteral("#000000")));
    const QBrush outline = paint(command.option(QStringLiteral("outline")));
    const double outlineWidth = NumberOr(command.option(QStringLiteral("outlinewidth")), 2);
    placed(command, centre, [&](QPainter& painter) {
        double along = 0;
        for (const QChar c : text) {
            const double advance = metrics.horizontalAdvance(c);
            // A character is placed by its middle, half its advance past the widths before it. The
            // first one, 20 wide on a radius of 100, stands about 5.7 degrees after the start.
            const double degrees = middle - span / 2 + qRadiansToDegrees((along + advance / 2) / radius);
            QPainterPath glyph;
            // Drawn half its advance to the left of the origin, so that the turn below is about
            // the character's middle.
            glyph.addText(-advance / 2, 0, font, QString(c));
            painter.save();
            painter.translate(centre);
            // The painter applies these steps to the glyph in reverse: up by the radius, then
            // turned, then moved to the centre. Angles count from the x axis while the glyph
            // starts out at the top, hence the 90 added: at -90 there is no turn.
            painter.rotate(degrees + 90);
            painter.translate(0, -radius);
            if (outline.style() != Qt::NoBrush)
                painter.strokePath(glyph, QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(glyph, fill);
            painter.restore();
            along += advance;
        }
    });
}

// The rectangle that scatter, pattern and stripes keep to; without area= it is the whole view,
// from the origin.
QRectF ArtCanvas::areaOf(const ArtCommand& command) const
{
    const QString area = command.option(QStringLiteral("area"));
    return area.isEmpty() ? QRectF(QPointF(0, 0), m_view) : Rect(area);
}

// Chooses all places first and only then draws. Places, sizes, colours, turns and alphas come from
// one local generator, so the order of the draws is part of the result: moving one changes the
// picture a seed gives.
void ArtCanvas::scatter(const ArtCommand& command)
{
    const MotifDraw draw = FindMotif(command.args.value(0));
    if (!draw)
        throw ArtError{QStringLiteral("scatter needs a motif")};
    // The fallback is an argument, so the canvas's generator advances by one number even when
    // seed= is given. Adding a seed to one scatter therefore leaves the random numbers of later
    // commands alone.
    QRandomGenerator random(quint32(NumberOr(command.option(QStringLiteral("seed")), m_random.generate())));
    const QRectF area = areaOf(command);
    const QList<QRectF> avoid = Rects(command.option(QStringLiteral("avoid")));
    const int count = int(NumberOr(command.option(QStringLiteral("count")), 20));
    const auto sizes = Range(command.option(QStringLiteral("size"), QStringLiteral("10,20")));
    const auto turns = Range(command.option(QStringLiteral("rotate"), QStringLiteral("0")));
    const auto alphas = Range(command.option(QStringLiteral("alpha"), QStringLiteral("1")));
    const QList<QColor> colors = Colors(command.option(QStringLiteral("colors"), command.option(QStringLiteral("color"), QStringLiteral("#ffffff"))));
    const double spacing = NumberOr(command.option(QStringLiteral("spacing")), 0.9);
    struct Placed {
        QPointF at;
        double size;
    };
    QList<Placed> placedMotifs;
    // Best of several candidates: the one farthest from those already placed, for an even spread.
    for (int n = 0; n < count; ++n) {
        const double size = Between(random, sizes);
        // A size of -1 marks that no candidate has been accepted yet.
        Placed best{QPointF(), -1};
        double bestRoom = -1e9;
        for (int attempt = 0; attempt < 24; ++attempt) {
            const QPointF at(area.left() + area.width() * random.generateDouble(),
                             area.top() + area.height() * random.generateDouble());
            bool blocked = false;
            // Widens the rectangle by half the motif's size, as at is the motif's centre: for x
            // from 50 to 150 and a size of 20, centres from 40 to 160 are refused.
            for (const QRectF& r : avoid)
                blocked = blocked || r.adjusted(-size / 2, -size / 2, size / 2, size / 2).contains(at);
            if (blocked)
                continue;
            // With nothing placed yet the room stays at this value, and the first candidate that
            // is not blocked wins.
            double room = 1e9;
            // Room is the distance left after both half sizes, scaled by spacing: centres 30 apart
            // with sizes 20 and 10 at 0.9 leave 30 - 13.5 = 16.5. It may be negative and still be
            // the best, so spacing is a preference and motifs can overlap in a crowded area.
            for (const Placed& other : placedMotifs)
                room = std::min(room, QLineF(at, other.at).length() - spacing * (size + other.size) / 2);
            if (room > bestRoom) {
                bestRoom = room;
                best = Placed{at, size};
            }
        }
        // When all 24 candidates fell into avoided rectangles the motif is left out, so fewer than
        // count may appear.
        if (best.size > 0)
            placedMotifs << best;
    }
    // The spec points at the command and the local generator, and the callback below refers to
    // locals, so neither may be kept after scatter returns.
    MotifSpec spec;
    spec.command = &command;
    spec.random = &random;
    if (command.options.contains(QStringLiteral("color2")))
        spec.color2 = Color(command.option(QStringLiteral("color2")));
    if (command.options.contains(QStringLiteral("color3")))
        spec.color3 = Color(command.option(QStringLiteral("color3")));
    paintItem([&](QPainter& painter) {
        // setOpacity replaces the value in force, so each motif's alpha is multiplied by the one
        // found here: 0.5 with an alpha of 0.4 paints at 0.2.
        const double base = painter.opacity();
        for (const Placed& p : placedMotifs) {
            spec.color = colors.at(int(random.bounded(qsizetype(colors.size()))));
            painter.setOpacity(base * Between(random, alphas));
            drawMotif(painter, draw, p.at, p.size, Between(random, turns), spec);
        }
    });
}

void ArtCanvas::pattern(const ArtCommand& command)
{
    const MotifDraw draw = FindMotif(command.args.value(0));
    if (!draw)
        throw ArtError{QStringLiteral("pattern needs a motif")};
    const QRectF area = areaOf(command);
    const double spacing = NumberOr(command.option(QStringLiteral("spacing")), 24);
    // A third of the spacing by default, so a spacing of 24 gives motifs of size 8.
    const double size = NumberOr(command.option(QStringLiteral("size")), spacing / 3);
    const double degrees = NumberOr(command.option(QStringLiteral("rotate")), 0);
    const bool stagger = Yes(command.option(QStringLiteral("stagger"), QStringLiteral("yes")));
    MotifSpec spec;
    spec.command = &command;
    spec.random = &m_random;
    spec.color = Color(command.option(QStringLiteral("color"), QStringLiteral("#ffffff")));
    if (command.options.contains(QStringLiteral("color2")))
        spec.color2 = Color(command.option(QStringLiteral("color2")));
    placed(command, area.center(), [&](QPainter& painter) {
        // The lattice below runs past the right and bottom edges, so motifs there are cut at the
        // area instead of leaving a bare strip. The clip is set inside placed and so turns with
        // the lattice.
        painter.setClipRect(area, Qt::IntersectClip);
        int row = 0;
        // Rows start half a spacing in: an area from 0 to 100 with a spacing of 24 gets rows at
        // 12, 36, 60, 84 and 108.
        for (double y = area.top() + spacing / 2; y < area.bottom() + spacing; y += spacing, ++row) {
            // Odd rows move half a spacing left, so with 24 they start on the area's left edge
            // instead of 12 inside it.
            const double shift = stagger && row % 2 ? spacing / 2 : 0;
            for (double x = area.left() + spacing / 2 - shift; x < area.right() + spacing; x += spacing)
                drawMotif(painter, draw, QPointF(x, y), size, degrees, spec);
        }
    });
}

void ArtCanvas::stripes(const ArtCommand& command)
{
    const QRectF area = areaOf(command);
    const double width = NumberOr(command.option(QStringLiteral("width")), 10);
    const double gap = NumberOr(command.option(QStringLiteral("gap")), width);
    const QBrush brush = paint(command.option(QStringLiteral("color"), QStringLiteral("#ffffff@0.3")));
    const double degrees = NumberOr(command.option(QStringLiteral("angle")), 0);
    paintItem([&](QPainter& painter) {
        // Clipped before the turn, so the area stays upright while the bars inside it slant.
        painter.setClipRect(area, Qt::IntersectClip);
        painter.translate(area.center());
        painter.rotate(degrees);
        // Half the diagonal covers the area at any angle, with one bar and gap to spare: 300 by
        // 400 with width and gap of 10 gives 250 + 20 = 270.
        const double reach = std::hypot(area.width(), area.height()) / 2 + width + gap;
        for (double x = -reach; x < reach; x += width + gap)
            painter.fillRect(QRectF(x, -reach, width, 2 * reach), brush);
    });
}

void ArtCanvas::border(const ArtCommand& command)
{
    const QString style = command.args.value(0, QStringLiteral("line"));
    const double inset = NumberOr(command.option(QStringLiteral("inset")), 12);
    const double width = NumberOr(command.option(QStringLiteral("width")), 2);
    const double radius = NumberOr(command.option(QStringLiteral("radius")), 0);
    const QColor color = Color(command.option(QStringLiteral("color"), QStringLiteral("#ffffff")));
    const QRectF frame = QRectF(QPointF(0, 0), m_view).adjusted(inset, inset, -inset, -inset);
    const double spacing = NumberOr(command.option(QStringLiteral("spacing")), width * 4);
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    paintItem([&](QPainter& painter) {
        QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (style == QLatin1String("line") || style == QLatin1String("double")) {
            painter.strokePath(outline, pen);
            if (style == QLatin1String("double")) {
                const double gap = NumberOr(command.option(QStringLiteral("gap")), width * 3);
                QPainterPath inner;
                // The inner corners lose the gap from their radius so that both lines stay
                // parallel round the bend: 20 with a gap of 6 becomes 14. Square corners stay at
                // 0.
                inner.addRoundedRect(frame.adjusted(gap, gap, -gap, -gap), std::max(0.0, radius - gap), std::max(0.0, radius - gap));
                pen.setWidthF(NumberOr(command.option(QStringLiteral("width2")), width / 2));
                painter.strokePath(inner, pen);
            }
        } else if (style == QLatin1String("dashes")) {
            // Qt counts dash lengths in pen widths, hence the division: spacing 8 and width 2 give
            // 4 and 4, which is 8 units of dash and 8 of gap. Flat caps keep the dashes from
            // growing into the gaps.
            pen.setDashPattern({spacing / width, spacing / width});
            pen.setCapStyle(Qt::FlatCap);
            painter.strokePath(outline, pen);
        } else if (style == QLatin1String("dots") || style == QLatin1String("scallop")) {
            const double length = outline.length();
            // The count is rounded down and the dots then share the whole length, so no odd gap is
            // left where the outline closes: a length of 1000 with spacing 30 gives 33 dots about
            // 30.3 apart.
            const int count = std::max(4, int(length / spacing));
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            for (int i = 0; i < count; ++i) {
                // A path's percentage does not run evenly with length on curves, so the length is
                // converted first to keep the steps equal round the corners.
                const QPointF at = outline.pointAtPercent(outline.percentAtLength(length * i / count));
                // Scallops have half the spacing as radius, so neighbours just touch; dots are two
                // widths across, which at the default spacing leaves a gap as wide as a dot.
                const double r = style == QLatin1String("dots") ? width : spacing / 2;
                painter.drawEllipse(at, r, r);
            }
        } else {
            throw ArtError{QStringLiteral("border style %1 is not known").arg(style)};
        }
    });
}

void ArtCanvas::include(const ArtCommand& command)
{
    if (command.args.isEmpty())
        throw ArtError{QStringLiteral("the file to include is missing")};
    ArtScript other;
    QString error;
    // The name is resolved against the folder of the including description, not the working
    // directory.
    const QString file = QFileInfo(QFileInfo(m_script.file).dir(), command.args.first()).filePath();
    if (!ReadArtScript(file, other, &error))
        throw ArtError{error};
    const QRectF place(arg(command, 1), arg(command, 2), arg(command, 3), arg(command, 4));
    // Rendered at the pixel size it takes up at the canvas's scale, to avoid enlarging a small
    // image: 100 by 50 at a scale of 2 gives 200 by 100.
    const QSize pixels = (place.size() * m_scale).toSize();
    const QImage picture = Render(other, pixels, m_depth + 1);
    const double mat = NumberOr(command.option(QStringLiteral("mat")), 0);
    const QColor matColor = Color(command.option(QStringLiteral("matcolor"), QStringLiteral("#ffffff")));
    placed(command, place.center(), [&](QPainter& painter) {
        // The mat reaches outside the rectangle and goes under the picture: a mat of 5 round 100
        // by 50 covers 110 by 60. Both turn together about the centre.
        if (mat > 0)
            painter.fillRect(place.adjusted(-mat, -mat, mat, mat), matColor);
        painter.drawImage(place, picture);
    });
}
