#pragma once
#include <QColor>
#include <QPainter>
#include <QRandomGenerator>

struct ArtCommand;

// What a motif is drawn with. The painter is moved to the motif's place and turned by its
// rotation; motifs draw centred on the origin within a box of 100 by 100 units, scaled to size.
struct MotifSpec {
    double size = 100;
    QColor color;  // main colour ("color=")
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

// The motif of that name; nullptr when there is none.
MotifDraw FindMotif(const QString& name);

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
