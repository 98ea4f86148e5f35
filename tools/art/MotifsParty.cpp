// Party motifs: balloons, hearts, stars, confetti, bunting, fireworks, gifts, cakes, glasses.
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Paints festive shapes as vector art centred on the origin, in a space running roughly from -50
// to 50 with y pointing down. Each painter takes its colours and options from the spec, falls back
// to built-in defaults, then lays down shapes from back to front. Larger scenes reuse smaller
// ones: the gift draws the bow and the cake draws candles, through a copied spec with replaced
// colours and a temporary painter transform. Pen and brush changes made outside a save and restore
// pair stay on the painter afterwards. The table at the end ties names to the functions.
QPainterPath HeartPath()
{
    QPainterPath heart;
    heart.moveTo(0, 42);
    // The four curves mirror each other across x = 0, from the bottom tip at y 42 round to the
    // notch at y -26. Change a control point on one side and its twin must change too, or the
    // heart turns lopsided.
    heart.cubicTo(-14, 30, -50, 8, -50, -16);
    heart.cubicTo(-50, -38, -24, -50, 0, -26);
    heart.cubicTo(24, -50, 50, -38, 50, -16);
    heart.cubicTo(50, 8, 14, 30, 0, 42);
    return heart;
}

// Walks 2 * points corners around a circle, taking the outer radius on even steps and the inner
// radius on odd ones. With 5 points each step is 36 degrees, so corner 0 is (0, -outer) and corner
// 1 lies at -54 degrees on the inner radius.
QPainterPath StarPath(int points, double outer, double inner)
{
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        // Starting at -90 degrees puts the first point straight up, because y grows downwards.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        const QPointF p(r * std::cos(angle), r * std::sin(angle));
        i == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

// Layers cord, body, knot and highlight in that order, so the body and knot cover the top of the
// cord.
void Balloon(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#e63946");
    const double string = s.number("string", 110);
    QPainterPath cord;
    cord.moveTo(0, 42);
    // The cord hangs well outside the usual box: with the default string of 110 it ends at y 152.
    // The control points scale with the length, so a longer string keeps its gentle S shape.
    cord.cubicTo(10, 42 + string * 0.3, -12, 42 + string * 0.6, 4, 42 + string);
    p.setPen(QPen(s.colorOr(s.color3, "#ffffff@0.85"), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cord);
    QPainterPath body;
    body.moveTo(0, -50);
    body.cubicTo(30, -50, 40, -22, 36, -2);
    body.cubicTo(32, 18, 14, 34, 0, 37);
    body.cubicTo(-14, 34, -32, 18, -36, -2);
    body.cubicTo(-40, -22, -30, -50, 0, -50);
    // The focal point sits up and left of the gradient's centre, which pushes the highlight
    // towards that side of the balloon.
    QRadialGradient shade(QPointF(-12, -24), 62, QPointF(-14, -28));
    shade.setColorAt(0, Shade(color, 0.45));
    shade.setColorAt(0.35, color);
    shade.setColorAt(1, Shade(color, -0.35));
    p.fillPath(body, shade);
    QPainterPath knot;
    // The knot's apex at y 35 overlaps the body, whose lowest point is y 37, so no gap shows
    // between them.
    knot.moveTo(0, 35);
    knot.lineTo(-5, 43);
    knot.lineTo(5, 43);
    knot.closeSubpath();
    p.fillPath(knot, Shade(color, -0.25));
    // Moving before rotating tilts the ellipse about its own centre. The restore also brings back
    // the earlier pen and brush, not just the transform.
    p.save();
    p.translate(-15, -27);
    p.rotate(-35);
    QRadialGradient shine(QPointF(0, 0), 12);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(0, 0), 7, 13);
    p.restore();
}

// The outline option is tested first and wins if flat is set as well. An outline is stroked on the
// path itself, so half its width falls outside the shape: the default 6 adds 3 units all round.
void Heart(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#d62839");
    const QPainterPath heart = HeartPath();
    if (s.yes("outline")) {
        p.strokePath(heart, QPen(color, s.number("width", 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    if (s.yes("flat")) {
        p.fillPath(heart, color);
        return;
    }
    QLinearGradient shade(-30, -40, 30, 40);
    shade.setColorAt(0, Shade(color, 0.3));
    shade.setColorAt(1, Shade(color, -0.25));
    p.fillPath(heart, shade);
    QPainterPath shine;
    shine.moveTo(-36, -18);
    shine.cubicTo(-36, -34, -20, -38, -10, -28);
    p.strokePath(shine, QPen(QColor(255, 255, 255, 120), 5, Qt::SolidLine, Qt::RoundCap));
}

void Star(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffd166");
    // The point count is truncated, so 5.9 still gives five points. The inner radius sets how
    // sharp they look: nearer 50 the star approaches a plain polygon.
    const QPainterPath star = StarPath(int(s.number("points", 5)), 50, s.number("inner", 21));
    if (s.yes("outline")) {
        p.strokePath(star, QPen(color, s.number("width", 5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    if (s.yes("flat")) {
        p.fillPath(star, color);
        return;
    }
    QRadialGradient shade(QPointF(-8, -12), 60);
    shade.setColorAt(0, Shade(color, 0.55));
    shade.setColorAt(1, Shade(color, -0.15));
    p.fillPath(star, shade);
}

void Sparkle(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffffff");
    QPainterPath sparkle;
    sparkle.moveTo(0, -50);
    // Control points only 4 units from the centre pull the sides inwards, giving four thin points.
    // This side passes through (14.5, -14.5) halfway, where a straight edge would pass through
    // (25, -25).
    sparkle.quadTo(4, -4, 50, 0);
    sparkle.quadTo(4, 4, 0, 50);
    sparkle.quadTo(-4, 4, -50, 0);
    sparkle.quadTo(-4, -4, 0, -50);
    QRadialGradient glow(QPointF(0, 0), 50);
    glow.setColorAt(0, color);
    // Repeating the colour at 0.6 keeps the middle even out to radius 30, so the fade affects just
    // the tips.
    glow.setColorAt(0.6, color);
    glow.setColorAt(1, WithAlpha(color, 0.2));
    p.fillPath(sparkle, glow);
}

void Dot(QPainter& p, const MotifSpec& s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(s.colorOr(s.color, "#ffffff"));
    p.drawEllipse(QPointF(0, 0), 50, 50);
}

// A paper scrap: a strip, a disc or a curl, chosen at random.
void Confetti(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#f4a261");
    // One draw picks the shape, and the bounds are cumulative. For evenly spread values, 45%
    // become strips, 25% discs and the remaining 30% curls; a draw of 0.6 gives a disc.
    const double pick = s.random01();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (pick < 0.45) {
        p.drawRoundedRect(QRectF(-50, -18, 100, 36), 4, 4);
    } else if (pick < 0.7) {
        p.drawEllipse(QPointF(0, 0), 32, 32);
    } else {
        QPainterPath curl;
        curl.moveTo(-50, 0);
        curl.cubicTo(-30, -40, -10, 40, 10, 0);
        curl.cubicTo(25, -30, 40, 20, 50, -5);
        p.strokePath(curl, QPen(color, 16, Qt::SolidLine, Qt::RoundCap));
    }
}

// Pennants on a sagging cord running right from the motif's place: length= sag= flags= colors=.
void Bunting(QPainter& p, const MotifSpec& s)
{
    // Length and sag are divided by size / 100 so that they do not grow with the motif. At size 50
    // a length of 300 becomes 600 motif units, which a scale of 0.5 brings back to 300.
    const double unit = s.size / 100;
    const double length = s.number("length", 300) / unit;
    const double sag = s.number("sag", 40) / unit;
    const int flags = int(s.number("flags", 9));
    const QList<QColor> colors = s.colors("colors", {QColor("#e63946"), QColor("#f4a261"), QColor("#2a9d8f")});
    // Gives the same parabola as the curve stroked below, so flags hang exactly on the cord. At t
    // = 0.5 the drop is 4 * sag * 0.25, which is sag itself.
    auto cordAt = [&](double t) { return QPointF(length * t, 4 * sag * t * (1 - t)); };
    QPainterPath cord;
    cord.moveTo(0, 0);
    // A quadratic curve reaches half the height of its control point when both ends are at zero,
    // hence 2 * sag here. Change this and cordAt together.
    cord.quadTo(length / 2, 2 * sag, length, 0);
    p.strokePath(cord, QPen(s.colorOr(s.color3, "#6d4c41"), 2.5));
    for (int i = 0; i < flags; ++i) {
        // Each flag gets an equal slot along the cord and leaves 12% free at both ends, so
        // neighbours stand 24% of a slot apart. With zero flags the loop is skipped and the bare
        // cord remains.
        const double t0 = (i + 0.12) / flags, t1 = (i + 0.88) / flags;
        const QPointF a = cordAt(t0), b = cordAt(t1);
        // The tip hangs 100 units straight below the middle of the flag's top edge, so flags on
        // the sloping parts of the cord still point down.
        const QPointF tip = (a + b) / 2 + QPointF(0, 100);
        QPainterPath flag;
        flag.moveTo(a);
        flag.lineTo(b);
        flag.lineTo(tip);
        flag.closeSubpath();
        // Colours repeat in order when there are more flags than colours: with three, flags 0, 3
        // and 6 match.
        const QColor color = colors.at(i % colors.size());
        QLinearGradient shade(a, tip);
        shade.setColorAt(0, Shade(color, 0.15));
        shade.setColorAt(1, Shade(color, -0.15));
        p.fillPath(flag, shade);
    }
}

void Firework(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffd166");
    const QColor tip = s.colorOr(s.color2, "#ffffff");
    const int rays = int(s.number("rays", 24));
    for (int i = 0; i < rays; ++i) {
        // The jitter adds at most 0.1 radian, about 5.7 degrees. The default 24 rays stand 15
        // degrees apart, so they look uneven without crossing.
        const double angle = 2 * M_PI * i / rays + 0.1 * s.random01();
        const double length = 34 + 16 * s.random01();
        const QPointF dir(std::cos(angle), std::sin(angle));
        // The gradient is built per ray because its end points must follow that ray's direction
        // and length. It starts clear at 8 units from the centre, leaving the middle open.
        QLinearGradient trail(dir * 8, dir * length);
        trail.setColorAt(0, WithAlpha(color, 0));
        trail.setColorAt(1, color);
        p.setPen(QPen(QBrush(trail), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(dir * 8, dir * length);
        // The trail's pen must be dropped here, or the dot at the tip would get a gradient
        // outline.
        p.setPen(Qt::NoPen);
        p.setBrush(tip);
        p.drawEllipse(dir * (length + 3), 2.2, 2.2);
    }
}

void Bow(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#c1121f");
    QLinearGradient shade(0, -40, 0, 40);
    shade.setColorAt(0, Shade(color, 0.25));
    shade.setColorAt(1, Shade(color, -0.2));
    // Multiplying each x by side draws the left half and then its mirror image. Within a half, the
    // loop covers the top of the tail.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(0, 0);
        tail.cubicTo(side * 10, 20, side * 18, 36, side * 26, 50);
        tail.lineTo(side * 16, 44);
        tail.lineTo(side * 10, 52);
        tail.cubicTo(side * 6, 30, side * 2, 14, 0, 0);
        p.fillPath(tail, Shade(color, -0.1));
        QPainterPath loop;
        loop.moveTo(0, 0);
        loop.cubicTo(side * 20, -40, side * 56, -30, side * 48, -4);
        loop.cubicTo(side * 42, 12, side * 16, 8, 0, 0);
        p.fillPath(loop, shade);
        QPainterPath fold;
        fold.moveTo(side * 8, -4);
        fold.cubicTo(side * 22, -24, side * 40, -20, side * 40, -8);
        p.strokePath(fold, QPen(Shade(color, -0.35), 2.5, Qt::SolidLine, Qt::RoundCap));
    }
    // The centre knot comes last because it hides the point at the origin where both loops and
    // both tails meet.
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(color, -0.15));
    p.drawRoundedRect(QRectF(-9, -9, 18, 18), 5, 5);
}

void Gift(QPainter& p, const MotifSpec& s)
{
    const QColor box = s.colorOr(s.color, "#2a9d8f");
    const QColor ribbon = s.colorOr(s.color2, "#ffd166");
    QLinearGradient side(-40, 0, 40, 0);
    side.setColorAt(0, Shade(box, 0.12));
    side.setColorAt(1, Shade(box, -0.2));
    p.fillRect(QRectF(-38, -8, 76, 56), side);
    p.fillRect(QRectF(-44, -24, 88, 18), Shade(box, 0.1));
    // A dark strip directly below the lid's lower edge at y -6 reads as the shadow it casts on the
    // box.
    p.fillRect(QRectF(-44, -6, 88, 3), Shade(box, -0.35));
    p.fillRect(QRectF(-8, -24, 16, 72), ribbon);
    p.fillRect(QRectF(-8, -24, 4, 72), Shade(ribbon, 0.3));
    p.save();
    p.translate(0, -26);
    p.scale(0.6, 0.6);
    // The copy is needed because Bow reads its colour from the spec's first colour, which here
    // belongs to the box. The caller's spec stays untouched.
    MotifSpec bow = s;
    bow.color = ribbon;
    Bow(p, bow);
    p.restore();
}

// The flame, glow and wick have fixed colours; the spec controls just the wax and the stripes.
void Candle(QPainter& p, const MotifSpec& s)
{
    const QColor wax = s.colorOr(s.color, "#f1faee");
    QRadialGradient glow(QPointF(0, -36), 26);
    glow.setColorAt(0, QColor(255, 220, 120, 150));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, -36), 26, 26);
    QLinearGradient body(-10, 0, 10, 0);
    body.setColorAt(0, Shade(wax, 0.2));
    body.setColorAt(1, Shade(wax, -0.2));
    p.fillRect(QRectF(-9, -20, 18, 70), body);
    const QColor stripe = s.colorOr(s.color2, "#e63946");
    p.setPen(QPen(stripe, 4));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(-9, -10 + i * 16), QPointF(9, -4 + i * 16));
    p.setPen(QPen(QColor("#3d2b1f"), 1.6));
    p.drawLine(QPointF(0, -20), QPointF(0, -26));
    QPainterPath flame;
    flame.moveTo(0, -50);
    flame.cubicTo(8, -40, 7, -30, 0, -26);
    flame.cubicTo(-7, -30, -8, -40, 0, -50);
    QLinearGradient fire(0, -50, 0, -26);
    fire.setColorAt(0, QColor("#fff3b0"));
    fire.setColorAt(0.6, QColor("#ffb703"));
    fire.setColorAt(1, QColor("#fb8500"));
    p.fillPath(flame, fire);
}

void Cake(QPainter& p, const MotifSpec& s)
{
    const QColor sponge = s.colorOr(s.color, "#f7c59f");
    const QColor icing = s.colorOr(s.color2, "#ffafcc");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(0, 46), 50, 7);
    // The lower tier is painted first. The upper one spans y -14 to 14, so it stands exactly on
    // the lower tier's top edge.
    for (const auto& [top, width, height] : {std::tuple{14.0, 86.0, 30.0}, std::tuple{-14.0, 62.0, 28.0}}) {
        const QRectF tier(-width / 2, top, width, height);
        QLinearGradient body(tier.left(), 0, tier.right(), 0);
        body.setColorAt(0, Shade(sponge, 0.1));
        body.setColorAt(1, Shade(sponge, -0.18));
        p.fillRect(tier, body);
        QPainterPath drip;
        drip.moveTo(tier.left(), top);
        // The drip count follows the tier's width: 86 gives 7 drips and 62 gives 5. Being odd,
        // both counts start and end on a long drip.
        const int drops = int(width / 12);
        for (int i = 0; i < drops; ++i) {
            const double x0 = tier.left() + width * i / drops, x1 = tier.left() + width * (i + 1) / drops;
            const double depth = (i % 2 ? 8 : 13);
            drip.lineTo(x0, top + 4);
            // The curve dips to three quarters of its control depth, so a depth of 13 hangs 9.75
            // units below its shoulders.
            drip.cubicTo(x0, top + depth + 4, x1, top + depth + 4, x1, top + 4);
        }
        drip.lineTo(tier.right(), top);
        drip.lineTo(tier.left(), top);
        p.fillPath(drip, icing);
        p.setBrush(Shade(icing, -0.2));
        for (int i = 0; i < int(width / 14); ++i)
            p.drawEllipse(QPointF(tier.left() + 8 + i * 14, top + height - 5), 2.2, 2.2);
    }
    const int candles = int(s.number("candles", 3));
    MotifSpec candle = s;
    candle.color = QColor("#fdfcdc");
    // Cake's third colour becomes the candle's stripe colour. Without these overrides the candles
    // would take the sponge and icing colours.
    candle.color2 = s.colorOr(s.color3, "#4cc9f0");
    for (int i = 0; i < candles; ++i) {
        p.save();
        // Spreads candles from x -22 to 22, so three stand at -22, 0 and 22. A single one takes
        // the 0.5 branch, which centres it and avoids dividing by zero. At scale 0.32 the foot
        // lands at -30 + 16 = -14, the top of the upper tier.
        p.translate(-22 + 44.0 * (candles > 1 ? double(i) / (candles - 1) : 0.5), -30);
        p.scale(0.32, 0.32);
        Candle(p, candle);
        p.restore();
    }
}

void Cupcake(QPainter& p, const MotifSpec& s)
{
    const QColor wrapper = s.colorOr(s.color, "#90caf9");
    const QColor frosting = s.colorOr(s.color2, "#ffc8dd");
    QPainterPath cup;
    cup.moveTo(-36, 4);
    cup.lineTo(36, 4);
    cup.lineTo(26, 50);
    cup.lineTo(-26, 50);
    cup.closeSubpath();
    p.fillPath(cup, wrapper);
    p.setPen(QPen(Shade(wrapper, -0.2), 2));
    for (int i = -3; i <= 3; ++i)
        p.drawLine(QPointF(i * 10, 4), QPointF(i * 7.4, 50));
    p.setPen(Qt::NoPen);
    // Ordered from bottom to top so that each layer overlaps the one below. The lowest reaches y
    // 12 and hides the rim of the cup at y 4.
    const QList<QRectF> swirls = {{-42, -14, 84, 26}, {-32, -32, 64, 24}, {-20, -46, 40, 20}};
    for (const QRectF& swirl : swirls) {
        QLinearGradient shade(0, swirl.top(), 0, swirl.bottom());
        shade.setColorAt(0, Shade(frosting, 0.25));
        shade.setColorAt(1, Shade(frosting, -0.12));
        p.setBrush(shade);
        p.drawRoundedRect(swirl, swirl.height() / 2, swirl.height() / 2);
    }
    p.setBrush(s.colorOr(s.color3, "#d00000"));
    p.drawEllipse(QPointF(0, -50), 8, 8);
}

// A champagne flute, tilted by rotate=.
void Flute(QPainter& p, const MotifSpec& s)
{
    const QColor wine = s.colorOr(s.color, "#f6d365");
    QPainterPath bowl;
    bowl.moveTo(-14, -50);
    bowl.lineTo(14, -50);
    bowl.cubicTo(14, -10, 10, 4, 0, 8);
    bowl.cubicTo(-10, 4, -14, -10, -14, -50);
    QPainterPath drink;
    // The drink follows the bowl half a unit inside it and starts at y -36, leaving the top 14
    // units of the glass empty.
    drink.moveTo(-13.5, -36);
    drink.lineTo(13.5, -36);
    drink.cubicTo(13.5, -8, 9, 3, 0, 7);
    drink.cubicTo(-9, 3, -13.5, -8, -13.5, -36);
    QLinearGradient gold(0, -36, 0, 8);
    gold.setColorAt(0, Shade(wine, 0.35));
    gold.setColorAt(1, Shade(wine, -0.15));
    p.fillPath(bowl, QColor(255, 255, 255, 60));
    p.fillPath(drink, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(-5 + 10 * s.random01(), -30 + 32 * s.random01()), 1.4, 1.4);
    const QColor glass = s.colorOr(s.color2, "#ffffff@0.82");
    // The rim is stroked after the drink and bubbles so that the glass lies in front of them.
    p.strokePath(bowl, QPen(glass, 1.6));
    p.setPen(QPen(glass, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 8), QPointF(0, 44));
    p.drawLine(QPointF(-14, 48), QPointF(14, 48));
    p.drawLine(QPointF(-9, -46), QPointF(-10, -20));
}

} // namespace

// The null pair marks the end, so it must stay last when entries are added. The names heart and
// star are also passed to DrawInnerMotif by painters in MotifsThings.cpp, so a rename has to be
// made there too.
const MotifEntry PartyMotifs[] = {
    {"balloon", Balloon}, {"heart", Heart},     {"star", Star},       {"sparkle", Sparkle},
    {"dot", Dot},         {"confetti", Confetti}, {"bunting", Bunting}, {"firework", Firework},
    {"bow", Bow},         {"gift", Gift},       {"candle", Candle},   {"cake", Cake},
    {"cupcake", Cupcake}, {"flute", Flute},     {nullptr, nullptr},
};
