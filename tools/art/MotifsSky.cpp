// Sky motifs: sun, moon, clouds, birds, rainbows, snowflakes, butterflies, soft lights.
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Paints sky and weather shapes around the origin, in the same space of roughly -50 to 50 as the
// party motifs. Each function reads its colours and options from the spec and builds the picture
// from the back forwards, often beginning with a radial gradient that fades to nothing at radius
// 50. Repeated parts such as rays and snowflake arms are drawn once in an upright pose and turned
// into place by the painter. The closing table pairs each name with its function.
void Sun(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffb703");
    const QColor rays = s.colorOr(s.color2, "#ffd166");
    QRadialGradient glow(QPointF(0, 0), 50);
    glow.setColorAt(0, WithAlpha(rays, 0.6));
    glow.setColorAt(1, WithAlpha(rays, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), 50, 50);
    const int count = int(s.number("rays", 12));
    for (int i = 0; i < count; ++i) {
        // Saving and restoring around each ray keeps the rotations from adding up, and also keeps
        // the glow brush in place.
        p.save();
        p.rotate(360.0 * i / count);
        QPainterPath ray;
        // Long and short rays alternate. An odd count puts two long ones side by side, since the
        // first and last both have even indexes.
        const double length = i % 2 ? 42 : 48;
        ray.moveTo(-5, -31);
        ray.quadTo(0, -length - 2, 0, -length);
        ray.quadTo(0, -length - 2, 5, -31);
        ray.closeSubpath();
        p.fillPath(ray, rays);
        p.restore();
    }
    QRadialGradient disc(QPointF(-8, -8), 36);
    disc.setColorAt(0, Shade(color, 0.5));
    disc.setColorAt(1, color);
    p.setBrush(disc);
    p.drawEllipse(QPointF(0, 0), 28, 28);
}

void Moon(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#fdf0c2");
    QRadialGradient glow(QPointF(0, 0), 50);
    // There is no stop before 0.6, so the first colour fills everything out to radius 30, just
    // inside the disc's edge at 32. The fade is therefore seen around the moon.
    glow.setColorAt(0.6, WithAlpha(color, 0.35));
    glow.setColorAt(1, WithAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), 50, 50);
    QPainterPath full, bite;
    full.addEllipse(QPointF(0, 0), 32, 32);
    // The crescent is the disc minus this second circle. The full option moves the circle to x
    // 200, clear of the disc, so the subtraction removes nothing.
    bite.addEllipse(QPointF(s.yes("full") ? 200 : 16, -10), 28, 28);
    QRadialGradient shade(QPointF(-10, -8), 40);
    shade.setColorAt(0, Shade(color, 0.4));
    shade.setColorAt(1, Shade(color, -0.1));
    p.fillPath(full.subtracted(bite), shade);
}

void Cloud(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffffff");
    QPainterPath cloud;
    cloud.addEllipse(QPointF(-26, 6), 22, 18);
    cloud.addEllipse(QPointF(-4, -8), 26, 24);
    cloud.addEllipse(QPointF(22, 0), 22, 20);
    cloud.addEllipse(QPointF(36, 10), 14, 12);
    cloud.addRoundedRect(QRectF(-46, 4, 92, 20), 10, 10);
    // The puffs overlap, and the default odd-even rule would turn overlaps into holes. The rule
    // has to be set before simplified() merges them into one outline.
    cloud.setFillRule(Qt::WindingFill);
    QLinearGradient shade(0, -30, 0, 24);
    shade.setColorAt(0, color);
    shade.setColorAt(1, Mix(color, QColor("#b8c6db"), 0.45));
    p.fillPath(cloud.simplified(), shade);
}

void Gull(QPainter& p, const MotifSpec& s)
{
    QPainterPath bird;
    bird.moveTo(-50, 0);
    bird.quadTo(-25, -26, 0, 6);
    bird.quadTo(25, -26, 50, 0);
    p.strokePath(bird, QPen(s.colorOr(s.color, "#264653"), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Rainbow(QPainter& p, const MotifSpec& s)
{
    const QList<QColor> bands = s.colors("colors", {QColor("#ef476f"), QColor("#f78c6b"), QColor("#ffd166"),
                                                   QColor("#06d6a0"), QColor("#118ab2"), QColor("#8e7dbe")});
    // The bands share 36 units, so six are 6 wide each. Their centre lines run from radius 47 down
    // to 17, with the first colour outermost.
    const double width = 36.0 / bands.size();
    for (int i = 0; i < bands.size(); ++i) {
        const double r = 50 - width * (i + 0.5);
        QPainterPath arc;
        // Without this move the arc would be joined to the origin by a straight line. The sweep of
        // -180 then runs clockwise from the left end over the top.
        arc.arcMoveTo(QRectF(-r, -r, 2 * r, 2 * r), 180);
        arc.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 180, -180);
        // The extra 0.6 makes neighbouring bands overlap slightly, which hides hairline seams.
        // Flat caps end every band level at y 0.
        p.strokePath(arc, QPen(bands.at(i), width + 0.6, Qt::SolidLine, Qt::FlatCap));
    }
}

void Snowflake(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffffff");
    p.setPen(QPen(color, s.number("width", 5), Qt::SolidLine, Qt::RoundCap));
    for (int arm = 0; arm < 6; ++arm) {
        p.save();
        p.rotate(60.0 * arm);
        p.drawLine(QPointF(0, 0), QPointF(0, -48));
        for (const auto& [at, length] : {std::pair{-22.0, 15.0}, std::pair{-36.0, 10.0}}) {
            // Outward is negative y here, so the twigs slant towards the tip: the first pair ends
            // at (12, -32.5) and (-12, -32.5).
            p.drawLine(QPointF(0, at), QPointF(length * 0.8, at - length * 0.7));
            p.drawLine(QPointF(0, at), QPointF(-length * 0.8, at - length * 0.7));
        }
        p.restore();
    }
    p.setBrush(color);
    p.drawEllipse(QPointF(0, 0), 5, 5);
}

void Butterfly(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#7b2cbf");
    const QColor edge = s.colorOr(s.color2, "#f7b801");
    for (int side : {-1, 1}) {
        QPainterPath upper;
        upper.moveTo(0, -4);
        upper.cubicTo(side * 20, -46, side * 56, -44, side * 46, -12);
        upper.cubicTo(side * 40, 2, side * 18, 4, 0, 0);
        QPainterPath lower;
        lower.moveTo(0, 2);
        lower.cubicTo(side * 30, 4, side * 42, 26, side * 26, 38);
        lower.cubicTo(side * 14, 46, side * 4, 24, 0, 6);
        for (const QPainterPath& wing : {upper, lower}) {
            // Centring the gradient on the body makes both sides match and brings the edge colour
            // in towards the wing tips.
            QRadialGradient shade(QPointF(0, 0), 56);
            shade.setColorAt(0, Shade(color, -0.2));
            shade.setColorAt(0.7, color);
            shade.setColorAt(1, edge);
            p.fillPath(wing, shade);
            p.strokePath(wing, QPen(Shade(color, -0.5), 1.5));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(side * 36, -22), 4, 4);
        p.drawEllipse(QPointF(side * 22, 26), 3, 3);
    }
    // The body has no outline because the wing loop leaves the pen off.
    p.setBrush(QColor("#2b2d42"));
    p.drawRoundedRect(QRectF(-3, -20, 6, 44), 3, 3);
    p.setPen(QPen(QColor("#2b2d42"), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Clearing the brush matters because drawPath also fills open curves, which would turn the
    // feelers into solid slivers.
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        QPainterPath feeler;
        feeler.moveTo(0, -18);
        feeler.quadTo(side * 4, -34, side * 12, -40);
        p.drawPath(feeler);
    }
}

// A soft round light, for glows and out-of-focus sparkle.
void Glow(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffffff");
    QRadialGradient light(QPointF(0, 0), 50);
    light.setColorAt(0, color);
    // The core option is a gradient position from 0 to 1, not a radius in units: 0.35 falls at
    // 17.5 units. Qt ignores stops outside that range.
    light.setColorAt(s.number("core", 0.35), WithAlpha(color, 0.55));
    light.setColorAt(1, WithAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QPointF(0, 0), 50, 50);
}

} // namespace

// New entries go before the null pair that closes the table.
const MotifEntry SkyMotifs[] = {
    {"sun", Sun},         {"moon", Moon},           {"cloud", Cloud}, {"gull", Gull},
    {"rainbow", Rainbow}, {"snowflake", Snowflake}, {"butterfly", Butterfly}, {"glow", Glow},
    {nullptr, nullptr},
};
