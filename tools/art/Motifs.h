#pragma once
#include <QColor>
#include <QPainter>
#include <QRandomGenerator>

struct ArtCommand;

// What a motif is drawn with. The painter is moved to the motif's place and turned by its
// rotation; motifs draw centred on the origin within a box of 100 by 100 units, scaled to size.
struct MotifSpec {
    double size = 100;
    QColor color; // main colour ("color=")
    QColor color2; // accent ("color2=")
    QColor color3; // detail ("color3=")
    const ArtCommand* command = nullptr;
    QRandomGenerator* random = nullptr;

    double number(const char* key, double fallback) const;
    QColor colorOr(const QColor& given, const char* fallback) const;
    bool yes(const char* key) const;
    bool has(const char* key) const;
    QList<QColor> colors(const char* key, const QList<QColor>& fallback) const;
    double random01() const;
};

using MotifDraw = void (*)(QPainter&, const MotifSpec&);

// The motif of that name; nullptr when there is none. The motifs and their own options:
//   party:  balloon (string=), heart (outline= flat= width=), star (points= inner= outline=
//           flat=), sparkle, dot, confetti, bunting (length= sag= flags= colors=), firework
//           (rays=), bow, gift, candle, cake (candles=), cupcake, flute
//   flora:  leaf (lightveins=), flower (petals= petalwidth= pointed= layers= centre=), tulip,
//           rose, sprig (bend= leaves= berries=), mapleleaf, holly, wreath (leaves=)
//   sky:    sun (rays=), moon (full=), cloud, gull, rainbow (colors=), snowflake (width=),
//           butterfly, glow (core=)
//   things: pine (ornaments= colors= topstar=), ornament (hang= plain=), pumpkin, egg, house,
//           pram, gradcap, teacup, envelope (seal=), ribbon (width=), flourish (width=)
MotifDraw FindMotif(const QString& name);
// Draws another motif inside this one: moved by (dx, dy), scaled, in the given main colour, with
// the rest of the motif's settings as they are.
void DrawInnerMotif(QPainter& p, const MotifSpec& s, const char* name, double dx, double dy,
    double scale, const QColor& color);

// Colour helpers the motifs share.
QColor Mix(const QColor& a, const QColor& b, double t);
QColor Shade(const QColor& color, double amount); // < 0 darker, > 0 lighter, -1..1
QColor WithAlpha(const QColor& color, double alpha);

// Motif tables of each family, ended by a null name.
struct MotifEntry {
    const char* name;
    MotifDraw draw;
};
extern const MotifEntry PartyMotifs[];
extern const MotifEntry FloraMotifs[];
extern const MotifEntry SkyMotifs[];
extern const MotifEntry ThingMotifs[];
