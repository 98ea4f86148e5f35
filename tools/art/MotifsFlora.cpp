// Flowers and leaves: blossoms, tulips, roses, leaves, sprigs, maple leaves, holly, wreaths.
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A petal from the centre out to length, widest at two fifths.
QPainterPath PetalPath(double length, double width, bool pointed)
{
    QPainterPath petal;
    petal.moveTo(0, 0);
    petal.cubicTo(width * 0.6, -length * 0.15, width * 0.55, -length * 0.8, 0, -length);
    if (!pointed) {
        petal.moveTo(0, 0);
        petal.cubicTo(width * 0.6, -length * 0.15, width * 0.7, -length * 0.85, 0, -length);
        petal.cubicTo(-width * 0.7, -length * 0.85, -width * 0.6, -length * 0.15, 0, 0);
        return petal;
    }
    // The way back mirrors the way out, so both halves match and the outline ends at the centre
    // where it began.
    petal.cubicTo(-width * 0.55, -length * 0.8, -width * 0.6, -length * 0.15, 0, 0);
    return petal;
}

QPainterPath LeafPath()
{
    // The base is at (0, 50) and the tip at (0, -50), so an unturned leaf points up. Motifs that
    // place leaves rely on this when they turn and shift them.
    QPainterPath leaf;
    leaf.moveTo(0, 50);
    leaf.cubicTo(30, 30, 28, -20, 0, -50);
    leaf.cubicTo(-28, -20, -30, 30, 0, 50);
    return leaf;
}

void Leaf(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#52b788");
    // The outline reaches about 22 units to each side, so this gradient spans the whole width,
    // light on the left and dark on the right.
    QLinearGradient shade(-25, 0, 25, 0);
    shade.setColorAt(0, Shade(color, 0.15));
    shade.setColorAt(1, Shade(color, -0.25));
    p.fillPath(LeafPath(), shade);
    const QColor vein = Shade(color, s.yes("lightveins") ? 0.35 : -0.3);
    p.setPen(QPen(vein, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 48), QPointF(0, -42));
    p.setPen(QPen(vein, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // The side veins start at 28, 10, -8 and -26 and get one unit shorter each time, from 14
        // to 11, as the leaf narrows towards its tip.
        const double y = 28 - i * 18;
        p.drawLine(QPointF(0, y), QPointF(14 - i, y - 12));
        p.drawLine(QPointF(0, y), QPointF(-14 + i, y - 12));
    }
}

void Flower(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ff8fab");
    const QColor centre = s.colorOr(s.color2, "#ffd166");
    // Fractions are cut off. With 0 petals or 0 layers the loops do not run and only the centre is
    // drawn.
    const int petals = int(s.number("petals", 6));
    const double width = s.number("petalwidth", 34);
    const bool pointed = s.yes("pointed");
    const int layers = int(s.number("layers", 1));
    for (int layer = 0; layer < layers; ++layer) {
        // Each further layer is shorter and lighter and lies on top of the one before: lengths 50,
        // 36 and 22 for three layers. Painted the other way round, the long petals would cover the
        // short ones.
        const double length = 50 * (1 - 0.28 * layer);
        const QColor tone = Shade(color, 0.18 * layer);
        QRadialGradient shade(QPointF(0, 0), length);
        shade.setColorAt(0, Shade(tone, -0.25));
        shade.setColorAt(0.45, tone);
        shade.setColorAt(1, Shade(tone, 0.3));
        const QPainterPath petal = PetalPath(length, width * (1 - 0.15 * layer), pointed);
        for (int i = 0; i < petals; ++i) {
            p.save();
            // A layer is turned by half a petal step against the one below, so its petals show
            // between the others. With 6 petals the step is 60 degrees and the second layer starts
            // at 30.
            p.rotate(360.0 * i / petals + layer * 180.0 / petals);
            p.fillPath(petal, shade);
            p.strokePath(petal, QPen(Shade(tone, -0.2), 0.8));
            p.restore();
        }
    }
    const double r = s.number("centre", 13);
    // The light spot sits up and left of the middle, which makes the disc look domed.
    QRadialGradient middle(QPointF(-r / 3, -r / 3), r * 1.4);
    middle.setColorAt(0, Shade(centre, 0.3));
    middle.setColorAt(1, Shade(centre, -0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(middle);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setBrush(Shade(centre, -0.45));
    for (int i = 0; i < 8; ++i) {
        // Steps of 2.4 radians, close to the golden angle, keep the dots from lining up in rows.
        // The square root spreads them evenly over the area; with r = 13 the last one is about 6.9
        // from the middle.
        const double a = i * 2.4;
        const double d = r * 0.55 * std::sqrt((i + 0.5) / 8);
        p.drawEllipse(QPointF(d * std::cos(a), d * std::sin(a)), r * 0.09, r * 0.09);
    }
}

void Tulip(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#e5383b");
    const QColor green = s.colorOr(s.color2, "#40916c");
    QPainterPath stem;
    // The stem starts at -14, just above the cup's lower edge at -12. The cup is painted later and
    // hides the joint, so the order must stay.
    stem.moveTo(0, -14);
    stem.cubicTo(2, 10, -3, 30, 0, 50);
    p.strokePath(stem, QPen(green, 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath leaf;
    leaf.moveTo(0, 48);
    leaf.cubicTo(-22, 30, -26, 10, -20, -6);
    leaf.cubicTo(-12, 12, -4, 30, 0, 48);
    QLinearGradient leafShade(-20, 0, 0, 0);
    leafShade.setColorAt(0, Shade(green, 0.2));
    leafShade.setColorAt(1, Shade(green, -0.2));
    p.fillPath(leaf, leafShade);
    QLinearGradient shade(-16, -50, 16, -12);
    shade.setColorAt(0, Shade(color, 0.3));
    shade.setColorAt(1, Shade(color, -0.25));
    QPainterPath cup;
    // The upper edge runs through three tips with two notches at y = -32 between them; the rounded
    // lower part then leads back to the first tip.
    cup.moveTo(-16, -42);
    cup.lineTo(-8, -32);
    cup.lineTo(0, -46);
    cup.lineTo(8, -32);
    cup.lineTo(16, -42);
    cup.cubicTo(18, -24, 12, -12, 0, -12);
    cup.cubicTo(-12, -12, -18, -24, -16, -42);
    p.fillPath(cup, shade);
    QPainterPath middle;
    // Joins the two notches with a sagging line, so the middle petal seems to lie in front. Its
    // ends must move with the notches.
    middle.moveTo(-8, -32);
    middle.cubicTo(-6, -22, 6, -22, 8, -32);
    p.strokePath(middle, QPen(Shade(color, -0.3), 1.2));
}

void Rose(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#c9184a");
    // Rings of rounded petals, smaller and darker towards the heart, then a curl.
    const int rings = 4;
    for (int ring = 0; ring < rings; ++ring) {
        // The radii are 50, 39, 28 and 17. The larger rings are painted first, so each smaller one
        // covers their middle and leaves their outer parts visible.
        const double r = 50 - ring * 11;
        const int petals = 5;
        const QColor tone = Shade(color, 0.12 - ring * 0.1);
        for (int i = 0; i < petals; ++i) {
            p.save();
            // Petals are 72 degrees apart, so a turn of 37 per ring puts each ring's petals
            // roughly over the gaps of the ring before.
            p.rotate(360.0 * i / petals + ring * 37);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(r * 0.75, -r * 0.15, r * 0.65, -r, 0, -r);
            petal.cubicTo(-r * 0.65, -r, -r * 0.75, -r * 0.15, 0, 0);
            QRadialGradient shade(QPointF(0, -r * 0.2), r);
            shade.setColorAt(0, Shade(tone, -0.3));
            shade.setColorAt(1, Shade(tone, 0.2));
            p.fillPath(petal, shade);
            QPainterPath rim;
            // A light stroke just inside the petal's outer edge sets it off from the petals it
            // overlaps.
            rim.moveTo(r * 0.55, -r * 0.75);
            rim.cubicTo(r * 0.3, -r * 1.02, -r * 0.3, -r * 1.02, -r * 0.55, -r * 0.75);
            p.strokePath(rim, QPen(Shade(tone, 0.35), 1.4, Qt::SolidLine, Qt::RoundCap));
            p.restore();
        }
    }
    QPainterPath curl;
    curl.moveTo(0, 0);
    for (int i = 1; i < 40; ++i) {
        // The spiral makes about two turns (39 * 0.32 = 12.5 radians) and ends 11.7 units out,
        // within the smallest ring.
        const double a = i * 0.32;
        const double r = i * 0.3;
        curl.lineTo(r * std::cos(a), r * std::sin(a));
    }
    p.strokePath(curl, QPen(Shade(color, -0.45), 1.6, Qt::SolidLine, Qt::RoundCap));
}

// A curved stem with leaves in pairs along it and an optional berry cluster: berries=#colour.
void Sprig(QPainter& p, const MotifSpec& s)
{
    const QColor stemColor = s.colorOr(s.color2, "#6b4f3a");
    const double bend = s.number("bend", 16);
    QPainterPath stem;
    stem.moveTo(0, 50);
    stem.quadTo(bend, 0, 0, -50);
    p.strokePath(stem, QPen(stemColor, 2.6, Qt::SolidLine, Qt::RoundCap));
    // Leaf() takes its colour from the spec, so a copy carries the leaf colour. The copy shares
    // the command, which lets lightveins= work here as well.
    MotifSpec leaf = s;
    leaf.color = s.colorOr(s.color, "#52b788");
    const int pairs = int(s.number("leaves", 4));
    for (int i = 0; i < pairs; ++i) {
        // Positions along the stem start at 0.2 and stay below 0.95: four pairs sit at 0.2, 0.39,
        // 0.58 and 0.76, which leaves the end free for the single leaf.
        const double t = 0.2 + 0.75 * i / std::max(1, pairs);
        const QPointF at = stem.pointAtPercent(t);
        // Path angles run anticlockwise while the painter turns clockwise, hence the minus sign.
        const double angle = -stem.angleAtPercent(t);
        for (int side : { -1, 1 }) {
            p.save();
            p.translate(at);
            // Where the stem runs straight up the angle is -90, so adding 90 leaves the leaf
            // pointing along the stem; 48 degrees to either side then spreads the pair.
            p.rotate(angle + 90 + side * 48);
            // A leaf is drawn around its middle, so it is pushed out by about half its scaled
            // length (50 * 0.3 = 15) to bring its base to the stem. This comes before the scaling,
            // and so counts in the sprig's units.
            p.translate(0, -15);
            // Leaves shrink towards the top: the factor is 0.285 at 0.2 and about 0.24 at 0.76.
            p.scale(0.3 * (1 - 0.25 * t), 0.3 * (1 - 0.25 * t));
            Leaf(p, leaf);
            p.restore();
        }
    }
    p.save();
    p.translate(stem.pointAtPercent(1));
    p.rotate(-stem.angleAtPercent(1) + 90);
    // At a scale of 0.26 the leaf's base is 13 from its middle, so a shift of 12 lets it overlap
    // the end of the stem by one unit.
    p.translate(0, -12);
    p.scale(0.26, 0.26);
    Leaf(p, leaf);
    p.restore();
    // The option's presence turns the berries on; their colour comes from color3, or is red
    // without it.
    if (s.has("berries")) {
        const QColor berry = s.colorOr(s.color3, "#d62828");
        for (int i = 0; i < 3; ++i) {
            // The berries sit at 0.35, 0.55 and 0.75 of the stem, to the left, right and left of
            // it.
            const QPointF at = stem.pointAtPercent(0.35 + 0.2 * i) + QPointF(i % 2 ? 9 : -9, 0);
            QRadialGradient shine(at - QPointF(1.5, 1.5), 6);
            shine.setColorAt(0, Shade(berry, 0.4));
            shine.setColorAt(1, berry);
            p.setPen(Qt::NoPen);
            p.setBrush(shine);
            p.drawEllipse(at, 5, 5);
        }
    }
}

void MapleLeaf(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#e76f51");
    // The outline runs clockwise from the top tip, and the left side repeats the right with x
    // negated in reverse order. A point changed on one side needs the same change on the other to
    // keep the leaf symmetric.
    static const double points[][2] = {
        { 0, -50 },
        { 8, -32 },
        { 18, -38 },
        { 15, -14 },
        { 34, -28 },
        { 30, -18 },
        { 46, -16 },
        { 36, -4 },
        { 44, 4 },
        { 22, 10 },
        { 26, 20 },
        { 6, 14 },
        { 3, 30 },
        { -3, 30 },
        { -6, 14 },
        { -26, 20 },
        { -22, 10 },
        { -44, 4 },
        { -36, -4 },
        { -46, -16 },
        { -30, -18 },
        { -34, -28 },
        { -15, -14 },
        { -18, -38 },
        { -8, -32 },
    };
    QPainterPath leaf;
    leaf.moveTo(points[0][0], points[0][1]);
    for (const auto& point : points)
        leaf.lineTo(point[0], point[1]);
    leaf.closeSubpath();
    QRadialGradient shade(QPointF(0, 0), 50);
    shade.setColorAt(0, Shade(color, 0.2));
    shade.setColorAt(1, Shade(color, -0.2));
    p.fillPath(leaf, shade);
    p.setPen(QPen(Shade(color, -0.35), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The outline ends at y = 30, so the part of this line from there to 48 forms the stalk.
    p.drawLine(QPointF(0, 48), QPointF(0, -40));
    p.drawLine(QPointF(0, 10), QPointF(32, -18));
    p.drawLine(QPointF(0, 10), QPointF(-32, -18));
    p.drawLine(QPointF(0, 14), QPointF(20, 16));
    p.drawLine(QPointF(0, 14), QPointF(-20, 16));
}

void Holly(QPainter& p, const MotifSpec& s)
{
    const QColor green = s.colorOr(s.color, "#1b7a43");
    const QColor berry = s.colorOr(s.color2, "#d62828");
    for (int side : { -1, 1 }) {
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        const int spikes = 4;
        for (int i = 1; i <= spikes; ++i) {
            // The upper edge goes outwards in four arcs that meet in spikes at 12.5, 25, 37.5 and
            // 50. The spikes are at y = -16, except the last, which is raised by 12 to -4 to form
            // the leaf's tip.
            const double x = side * 50.0 * i / spikes;
            leaf.quadTo(x - side * 6, -4, x, -16 + (i == spikes ? 12 : 0));
        }
        // The lower edge comes back through spikes at y = 16 and ends at 0, 0, which closes the
        // outline.
        for (int i = spikes - 1; i >= 0; --i) {
            const double x = side * 50.0 * i / spikes;
            leaf.quadTo(x + side * 6, 4, x, 16 * (i ? 1 : 0));
        }
        p.save();
        // The sign follows the side, so both tips are lifted by 18 degrees instead of the pair
        // turning as one.
        p.rotate(side * -18);
        QLinearGradient shade(0, -16, 0, 16);
        shade.setColorAt(0, Shade(green, 0.2));
        shade.setColorAt(1, Shade(green, -0.25));
        p.fillPath(leaf, shade);
        p.setPen(QPen(Shade(green, 0.3), 1.2));
        p.drawLine(QPointF(0, 0), QPointF(side * 44, 0));
        p.restore();
    }
    // The berries come after both leaves and cover the point where these meet.
    for (const QPointF& at : { QPointF(-7, -6), QPointF(7, -6), QPointF(0, 6) }) {
        QRadialGradient shine(at - QPointF(2.5, 2.5), 9);
        shine.setColorAt(0, Shade(berry, 0.45));
        shine.setColorAt(1, berry);
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawEllipse(at, 8, 8);
    }
}

void Wreath(QPainter& p, const MotifSpec& s)
{
    MotifSpec leaf = s;
    leaf.color = s.colorOr(s.color, "#2d6a4f");
    const int count = int(s.number("leaves", 36));
    for (int i = 0; i < count; ++i) {
        const double angle = 360.0 * i / count;
        // Two rows of leaves form the ring, at 40 and 31 units from the middle. The inner row is 5
        // degrees further on, half a step with the usual 36 leaves, and leans the opposite way.
        for (int row : { 0, 1 }) {
            p.save();
            p.rotate(angle + row * 5);
            p.translate(0, -40 + row * 9);
            p.rotate(row ? -55 : 55);
            p.scale(0.17, 0.17);
            // Varies the tone in a fixed pattern that repeats every five leaves: the factors -2,
            // 0, 2, -1, 1 give -0.12 to 0.12, and the inner row is 0.08 lighter. It starts from
            // the original colour each time, as shading leaf.color again would add up around the
            // ring.
            leaf.color = Shade(s.colorOr(s.color, "#2d6a4f"), (i * 7 % 5 - 2) * 0.06 + row * 0.08);
            Leaf(p, leaf);
            p.restore();
        }
    }
    const QColor berry = s.colorOr(s.color3, "#d62828");
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        // Twelve berries stand 30 degrees apart at radius 36, between the two rows. The offset of
        // 11 degrees keeps them off the exact top, bottom and sides.
        const double a = qDegreesToRadians(30.0 * i + 11);
        const QPointF at(36 * std::cos(a), 36 * std::sin(a));
        QRadialGradient shine(at - QPointF(1, 1), 4);
        shine.setColorAt(0, Shade(berry, 0.4));
        shine.setColorAt(1, berry);
        p.setBrush(shine);
        p.drawEllipse(at, 3.2, 3.2);
    }
    // Only a color2= written in the command adds the bow, which sits at the bottom of the ring and
    // takes that colour as its main one.
    if (s.has("color2")) {
        DrawInnerMotif(p, s, "bow", 0, 40, 0.36, s.color2);
    }
}

} // namespace

// FindMotif() reaches these functions only through this table, so a new motif needs a row here,
// before the null row that stops the search. The extern declaration in Motifs.h makes the constant
// array visible to other files; without that include it would be local to this one.
const MotifEntry FloraMotifs[] = {
    { "leaf", Leaf },
    { "flower", Flower },
    { "tulip", Tulip },
    { "rose", Rose },
    { "sprig", Sprig },
    { "mapleleaf", MapleLeaf },
    { "holly", Holly },
    { "wreath", Wreath },
    { nullptr, nullptr },
};
