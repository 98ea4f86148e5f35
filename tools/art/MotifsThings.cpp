// Things: fir trees, baubles, pumpkins, eggs, a house, a pram, a graduation cap, a teacup,
// an envelope, a ribbon banner and a corner flourish.
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Paints seasonal objects, household things and stationery ornaments around the origin, mostly in
// a space of about -50 to 50. Each function takes colours from the spec with its own defaults, and
// layers its shapes so that later ones hide the joins of earlier ones. Switches in the spec add
// extras such as baubles, a star or a seal. Stars and hearts are not redrawn here but requested by
// name through DrawInnerMotif. The table at the end lists the names these painters go by.
void Pine(QPainter& p, const MotifSpec& s)
{
    const QColor green = s.colorOr(s.color, "#2d6a4f");
    p.fillRect(QRectF(-6, 36, 12, 14), QColor("#6f4e37"));
    // Each row holds the bottom edge, half width and height of a tier. Listed from the ground up,
    // each tier covers the peak of the one before: the first peaks at y -4, and the second reaches
    // down to 10.
    const double tiers[][3] = { { 36, 44, 40 }, { 10, 34, 36 }, { -16, 24, 34 } };
    for (int i = 0; i < 3; ++i) {
        const double bottom = tiers[i][0], half = tiers[i][1], height = tiers[i][2];
        QPainterPath tier;
        tier.moveTo(0, bottom - height);
        tier.lineTo(half, bottom);
        const int scallops = 4;
        // Goes from right to left, because the outline has just arrived at the right corner. In
        // the lowest tier the first scallop runs from x 44 to 22, and closing the path returns to
        // the peak.
        for (int k = scallops; k > 0; --k) {
            const double x0 = -half + 2 * half * k / scallops,
                         x1 = -half + 2 * half * (k - 1) / scallops;
            // A control point 6 units below the edge makes each scallop sag by 3 at its middle.
            tier.quadTo((x0 + x1) / 2, bottom + 6, x1, bottom);
        }
        tier.closeSubpath();
        QLinearGradient shade(-half, 0, half, 0);
        shade.setColorAt(0, Shade(green, 0.15 + 0.05 * i));
        shade.setColorAt(1, Shade(green, -0.3));
        p.fillPath(tier, shade);
    }
    if (s.yes("ornaments")) {
        const QList<QColor> colors
            = s.colors("colors", { QColor("#e63946"), QColor("#ffd166"), QColor("#4cc9f0") });
        // Fixed positions chosen to lie on the tiers, so they must move if the tier sizes change.
        // Colours repeat in order, however many the spec supplies.
        const QPointF spots[] = { { -18, 28 }, { 14, 32 }, { -4, 14 }, { 20, 6 }, { -14, 0 },
            { 6, -14 }, { -8, -22 }, { 30, 34 }, { -30, 36 } };
        p.setPen(Qt::NoPen);
        int n = 0;
        for (const QPointF& at : spots) {
            const QColor c = colors.at(n++ % colors.size());
            QRadialGradient shine(at - QPointF(1.2, 1.2), 4.5);
            shine.setColorAt(0, Shade(c, 0.6));
            shine.setColorAt(1, c);
            p.setBrush(shine);
            p.drawEllipse(at, 3.4, 3.4);
        }
    }
    if (s.yes("topstar")) {
        // The star is centred on the tree's peak at (0, -50) and drawn last, so it sits in front
        // of the branches.
        DrawInnerMotif(p, s, "star", 0, -50, 0.2, s.colorOr(s.color2, "#ffd166"));
    }
}

// A glass bauble on a thread of length hang= (units above the cap).
void Ornament(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#c1121f");
    const QColor band = s.colorOr(s.color2, "#ffd166");
    const double hang = s.number("hang", 0);
    // A hang of zero or less draws no thread. Otherwise it rises from the cap's top at y -46, so
    // 20 takes it to y -66, outside the usual box.
    if (hang > 0) {
        p.setPen(QPen(s.colorOr(s.color3, "#d4af37"), 1.2));
        p.drawLine(QPointF(0, -46), QPointF(0, -46 - hang));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#d4af37"));
    // The cap ends at y -36 while the ball begins at -38, so the ball painted afterwards hides the
    // cap's lower edge.
    p.drawRoundedRect(QRectF(-8, -46, 16, 10), 2, 2);
    QRadialGradient shade(QPointF(-14, -14), 60, QPointF(-16, -16));
    shade.setColorAt(0, Shade(color, 0.55));
    shade.setColorAt(0.3, color);
    shade.setColorAt(1, Shade(color, -0.45));
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), 38, 38);
    if (!s.yes("plain")) {
        QPainterPath zigzag;
        zigzag.moveTo(-37, 2);
        for (int i = 1; i <= 8; ++i)
            zigzag.lineTo(-37 + 74.0 * i / 8, i % 2 ? -6 : 2);
        p.save();
        QPainterPath ball;
        ball.addEllipse(QPointF(0, 0), 38, 38);
        // Clipping keeps the thick strokes inside the ball. The restore afterwards lifts the clip,
        // which would otherwise cut whatever is drawn next.
        p.setClipPath(ball);
        p.strokePath(zigzag, QPen(band, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(zigzag.translated(0, 12), QPen(WithAlpha(band, 0.7), 2));
        p.restore();
    }
    // Relies on the pen still being off from the cap, since strokePath uses its own pen and leaves
    // the painter's alone.
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(-15, -17), 6, 9);
}

void Pumpkin(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#f77f00");
    // Each pair is a lobe's centre x and half width. The outer lobes come first and the middle one
    // last, so the overlaps fall away evenly on both sides. Together they span x -48 to 48.
    const double lobes[][2] = { { -26, 22 }, { 26, 22 }, { -12, 26 }, { 12, 26 }, { 0, 28 } };
    for (const auto& lobe : lobes) {
        // Taking 0.6 of the lobe's x pulls each light spot towards the middle, for example from
        // -26 to -15.6, so the lobes look like parts of one round body.
        QRadialGradient shade(QPointF(lobe[0] * 0.6, -10), 50);
        shade.setColorAt(0, Shade(color, 0.25));
        shade.setColorAt(1, Shade(color, -0.3));
        p.setPen(QPen(Shade(color, -0.35), 1));
        p.setBrush(shade);
        p.drawEllipse(QPointF(lobe[0], 8), lobe[1], 36);
    }
    QPainterPath stem;
    // The stem starts 2 units below the top of the middle lobe at y -28, so it does not appear to
    // float.
    stem.moveTo(-4, -26);
    stem.cubicTo(-4, -38, 2, -46, 10, -48);
    stem.lineTo(12, -42);
    stem.cubicTo(6, -38, 5, -32, 5, -26);
    stem.closeSubpath();
    p.fillPath(stem, s.colorOr(s.color2, "#6a994e"));
}

void Egg(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#a2d2ff");
    const QColor band = s.colorOr(s.color2, "#ffffff");
    QPainterPath egg;
    egg.moveTo(0, -50);
    egg.cubicTo(26, -50, 38, 0, 36, 16);
    egg.cubicTo(34, 40, 18, 50, 0, 50);
    egg.cubicTo(-18, 50, -34, 40, -36, 16);
    egg.cubicTo(-38, 0, -26, -50, 0, -50);
    QRadialGradient shade(QPointF(-12, -16), 64);
    shade.setColorAt(0, Shade(color, 0.4));
    shade.setColorAt(1, Shade(color, -0.2));
    p.fillPath(egg, shade);
    p.save();
    // The zigzag and the upper band both run from x -40 to 40, wider than the shell, and rely on
    // this clip to end at its curved edge.
    p.setClipPath(egg);
    QPainterPath zigzag;
    zigzag.moveTo(-40, 0);
    for (int i = 1; i <= 10; ++i)
        zigzag.lineTo(-40 + 8 * i, i % 2 ? -8 : 0);
    p.strokePath(zigzag, QPen(band, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setPen(Qt::NoPen);
    p.setBrush(s.colorOr(s.color3, "#ffafcc"));
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(QPointF(i * 14, 24), 4, 4);
    p.fillRect(QRectF(-40, -28, 80, 5), WithAlpha(band, 0.8));
    p.restore();
}

void House(QPainter& p, const MotifSpec& s)
{
    const QColor wall = s.colorOr(s.color, "#f4e3c1");
    const QColor roof = s.colorOr(s.color2, "#bc4749");
    const QColor trim = s.colorOr(s.color3, "#386641");
    // The chimney goes first so the roof can cover its foot. Its right side at x 28 meets the
    // roof's slope at y -21.5, and the chimney reaches down to -18, leaving no gap.
    p.fillRect(QRectF(18, -40, 10, 22), Shade(roof, -0.3));
    QLinearGradient side(-40, 0, 40, 0);
    side.setColorAt(0, Shade(wall, 0.1));
    side.setColorAt(1, Shade(wall, -0.12));
    p.fillRect(QRectF(-38, -6, 76, 54), side);
    QPainterPath top;
    // The roof overhangs the walls by 10 units on each side and overlaps their top edge by 2.
    top.moveTo(-48, -4);
    top.lineTo(0, -46);
    top.lineTo(48, -4);
    top.closeSubpath();
    p.fillPath(top, roof);
    p.fillRect(QRectF(-8, 16, 16, 32), trim);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#ffd166"));
    p.drawEllipse(QPointF(4, 33), 1.6, 1.6);
    // These are left edges, not centres: with windows 14 wide, -28 and 14 place them symmetrically
    // about the door.
    for (double x : { -28.0, 14.0 }) {
        p.fillRect(QRectF(x, 8, 14, 14), QColor("#ffe8a3"));
        p.setPen(QPen(trim, 2));
        p.drawRect(QRectF(x, 8, 14, 14));
        p.drawLine(QPointF(x + 7, 8), QPointF(x + 7, 22));
        p.drawLine(QPointF(x, 15), QPointF(x + 14, 15));
        p.setPen(Qt::NoPen);
    }
    p.setBrush(QColor("#ffe8a3"));
    p.drawEllipse(QPointF(0, -18), 6, 6);
}

void Pram(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#a2d2ff");
    const QColor hood = s.colorOr(s.color2, "#7fb3e6");
    QPainterPath body;
    body.moveTo(-44, -6);
    body.lineTo(40, -6);
    body.cubicTo(40, 22, 20, 30, -2, 30);
    body.cubicTo(-26, 30, -44, 22, -44, -6);
    QLinearGradient shade(0, -6, 0, 30);
    shade.setColorAt(0, Shade(color, 0.25));
    shade.setColorAt(1, Shade(color, -0.15));
    p.fillPath(body, shade);
    QPainterPath cover;
    cover.moveTo(-44, -6);
    cover.cubicTo(-44, -40, -10, -46, -2, -46);
    cover.lineTo(-2, -6);
    cover.closeSubpath();
    p.fillPath(cover, hood);
    p.setPen(QPen(Shade(hood, -0.25), 1.5));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(-2, -6),
            QPointF(-2 - 44 * std::cos(i * M_PI / 8), -6 - 40 * std::sin(i * M_PI / 8)));
    p.setPen(QPen(QColor("#4a4e69"), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, -6), QPointF(50, -20));
    // Both struts end inside the area of a wheel, so the white wheels drawn afterwards cover their
    // lower ends.
    p.drawLine(QPointF(-30, 28), QPointF(-24, 36));
    p.drawLine(QPointF(26, 28), QPointF(20, 36));
    p.setBrush(Qt::white);
    // The wheels keep the dark 3 unit pen from the frame, which forms their rims.
    for (double x : { -24.0, 20.0 })
        p.drawEllipse(QPointF(x, 40), 9, 9);
}

void GradCap(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#22223b");
    const QColor tassel = s.colorOr(s.color2, "#ffd166");
    QPainterPath base;
    base.moveTo(-26, -2);
    base.lineTo(26, -2);
    base.lineTo(24, 26);
    base.cubicTo(10, 32, -10, 32, -24, 26);
    base.closeSubpath();
    p.fillPath(base, Shade(color, 0.1));
    QPainterPath board;
    // The board hides the top of the cap below it. At x 26 its lower edge is at y -0.4, just past
    // the base's top corners at -2.
    board.moveTo(0, -30);
    board.lineTo(50, -10);
    board.lineTo(0, 10);
    board.lineTo(-50, -10);
    board.closeSubpath();
    QLinearGradient shade(-50, -30, 50, 10);
    shade.setColorAt(0, Shade(color, 0.25));
    shade.setColorAt(1, color);
    p.fillPath(board, shade);
    p.setPen(QPen(tassel, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -10), QPointF(34, -4));
    // The cord runs from the button to near the board's edge, then hangs down. The tuft is centred
    // on its end at x 36 and begins 2 units above it, so the two join.
    p.drawLine(QPointF(34, -4), QPointF(36, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(tassel);
    p.drawEllipse(QPointF(0, -10), 3.5, 3.5);
    p.drawRoundedRect(QRectF(32, 22, 8, 16), 3, 3);
}

void Teacup(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#ffffff");
    const QColor accent = s.colorOr(s.color2, "#e07a5f");
    p.setPen(
        QPen(WithAlpha(s.colorOr(s.color3, "#ffffff"), 0.85), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        QPainterPath steam;
        steam.moveTo(i * 11, -16);
        // Taking the absolute value shortens both outer wisps alike: they stop at y -38, while the
        // middle one reaches -44.
        steam.cubicTo(i * 11 - 7, -24, i * 11 + 7, -32, i * 11, -44 + std::abs(i) * 6);
        p.drawPath(steam);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(color, -0.08));
    p.drawEllipse(QPointF(0, 40), 48, 9);
    QPainterPath cup;
    cup.moveTo(-34, -8);
    cup.lineTo(34, -8);
    cup.cubicTo(32, 24, 18, 36, 0, 36);
    cup.cubicTo(-18, 36, -32, 24, -34, -8);
    QLinearGradient shade(-34, 0, 34, 0);
    shade.setColorAt(0, Shade(color, 0.1));
    shade.setColorAt(1, Shade(color, -0.15));
    p.fillPath(cup, shade);
    p.strokePath(cup, QPen(Shade(color, -0.2), 1));
    QPainterPath handle;
    handle.addEllipse(QPointF(38, 8), 10, 9);
    p.strokePath(handle, QPen(Shade(color, -0.12), 5));
    p.fillRect(QRectF(-32, 0, 64, 3), accent);
    DrawInnerMotif(p, s, "heart", 0, 15, 0.16, accent);
    // Pen and brush are set afresh, so the tea does not depend on the state in which
    // DrawInnerMotif leaves the painter.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#9c6644"));
    // The ellipse is as wide as the cup's mouth, 34 units either side at y -8. Painted last, it
    // turns the straight top edge into a round opening.
    p.drawEllipse(QPointF(0, -8), 34, 5);
}

void Envelope(QPainter& p, const MotifSpec& s)
{
    const QColor paper = s.colorOr(s.color, "#fdfaf3");
    const QColor line = s.colorOr(s.color2, "#b08968");
    const QRectF body(-48, -32, 96, 64);
    p.fillRect(body, paper);
    p.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush, the outline calls below add lines without filling over the paper or the flap.
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    // The lower folds stop at y 2, right by the flap's edge, which passes y 1.3 at the same x.
    // They look as if they continue beneath it.
    p.drawLine(body.bottomLeft(), QPointF(-8, 2));
    p.drawLine(body.bottomRight(), QPointF(8, 2));
    QPainterPath flap;
    // The path is left open on purpose of its two uses: filling closes it across the top, while
    // drawing it strokes just the two slanted edges.
    flap.moveTo(body.topLeft());
    flap.lineTo(0, 8);
    flap.lineTo(body.topRight());
    p.fillPath(flap, Shade(paper, -0.06));
    p.drawPath(flap);
    if (s.yes("seal")) {
        DrawInnerMotif(p, s, "heart", 0, 8, 0.22, s.colorOr(s.color3, "#d62839"));
    }
}

// A ribbon banner for a title, width= units wide (default 300) and the size high.
void Ribbon(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#c1121f");
    // The width option covers the front panel alone. The tails reach 34 units further on each
    // side, so the default 300 spans 368 in total.
    const double half = s.number("width", 300) / 2;
    const double h = 50;
    for (int side : { -1, 1 }) {
        QPainterPath tail;
        // The tails hang 22 units lower than the panel and start 30 units inside its ends, so the
        // panel drawn afterwards covers their upper inner part.
        tail.moveTo(side * (half - 30), -h / 2 + 22);
        tail.lineTo(side * (half + 34), -h / 2 + 22);
        tail.lineTo(side * (half + 18), h / 2 + 11);
        tail.lineTo(side * (half + 34), h / 2 + 22);
        tail.lineTo(side * (half - 30), h / 2 + 22);
        tail.closeSubpath();
        p.fillPath(tail, Shade(color, -0.22));
        QPainterPath fold;
        // This dark triangle links the panel's bottom corner to the tail's lower inner corner. At
        // the default width its corners are (150, 25), (120, 47) and (120, 25).
        fold.moveTo(side * half, h / 2);
        fold.lineTo(side * (half - 30), h / 2 + 22);
        fold.lineTo(side * (half - 30), h / 2);
        fold.closeSubpath();
        p.fillPath(fold, Shade(color, -0.5));
    }
    QLinearGradient shade(0, -h / 2, 0, h / 2);
    shade.setColorAt(0, Shade(color, 0.2));
    shade.setColorAt(1, Shade(color, -0.1));
    p.fillRect(QRectF(-half, -h / 2, 2 * half, h), shade);
    p.setPen(QPen(WithAlpha(Shade(color, 0.5), 0.7), 1.2, Qt::DashLine));
    p.drawLine(QPointF(-half + 6, -h / 2 + 5), QPointF(half - 6, -h / 2 + 5));
    p.drawLine(QPointF(-half + 6, h / 2 - 5), QPointF(half - 6, h / 2 - 5));
}

// A corner scroll: a curl with a leaf, for stationery corners (turn it with rotate=).
void Flourish(QPainter& p, const MotifSpec& s)
{
    const QColor color = s.colorOr(s.color, "#b08968");
    QPainterPath scroll;
    scroll.moveTo(-50, 50);
    scroll.cubicTo(-50, 0, -20, -40, 30, -46);
    // A second move starts another stroke from the same corner, so both arms grow out of (-50,
    // 50), where the larger dot is later drawn.
    scroll.moveTo(-50, 50);
    scroll.cubicTo(0, 50, 40, 20, 46, -30);
    QPainterPath curl;
    // Each curl begins exactly where one scroll arm ends, at (30, -46) and (46, -30). Move an
    // arm's end and its curl has to follow.
    curl.moveTo(30, -46);
    curl.cubicTo(46, -48, 50, -30, 38, -28);
    curl.cubicTo(30, -28, 30, -36, 35, -37);
    curl.moveTo(46, -30);
    curl.cubicTo(48, -46, 30, -50, 28, -38);
    QPainterPath inner;
    inner.moveTo(-40, 40);
    inner.cubicTo(-30, 0, -6, -10, 4, -4);
    inner.cubicTo(12, 2, 4, 12, -2, 8);
    // These are open curves, and drawPath would fill them with any brush left on the painter.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, s.number("width", 3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(scroll);
    p.drawPath(curl);
    // The inner vine is drawn at 0.6 of the chosen width, so the default 3 gives 1.8 and the
    // proportion holds for other widths.
    p.setPen(QPen(color, s.number("width", 3) * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(inner);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(-50, 50), 5, 5);
    p.drawEllipse(QPointF(-14, 14), 3, 3);
}

} // namespace

// The last entry must remain the null pair, as the array carries no count of its own.
const MotifEntry ThingMotifs[] = {
    { "pine", Pine },
    { "ornament", Ornament },
    { "pumpkin", Pumpkin },
    { "egg", Egg },
    { "house", House },
    { "pram", Pram },
    { "gradcap", GradCap },
    { "teacup", Teacup },
    { "envelope", Envelope },
    { "ribbon", Ribbon },
    { "flourish", Flourish },
    { nullptr, nullptr },
};
