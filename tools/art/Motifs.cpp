/*
 * Gives motifs access to their options and colours, and finds and calls them by name. A spec only
 * points to its command and random generator, so copies of it read the same options and draw from
 * the same random sequence. The command must be set before an option is asked for.
 */
#include "Motifs.h"

#include "ArtScript.h"
#include "ArtValues.h"

#include <algorithm>

double MotifSpec::number(const char* key, double fallback) const
{
    return ArtValues::NumberOr(command->option(QLatin1String(key)), fallback);
}

QColor MotifSpec::colorOr(const QColor& given, const char* fallback) const
{
    return given.isValid() ? given : ArtValues::Color(QLatin1String(fallback));
}

bool MotifSpec::yes(const char* key) const
{
    return ArtValues::Yes(command->option(QLatin1String(key)));
}

bool MotifSpec::has(const char* key) const
{
    // Presence alone counts, so key=no is also true here, unlike in yes().
    return command->options.contains(QLatin1String(key));
}

QList<QColor> MotifSpec::colors(const char* key, const QList<QColor>& fallback) const
{
    const QString text = command->option(QLatin1String(key));
    return text.isEmpty() ? fallback : ArtValues::Colors(text);
}

double MotifSpec::random01() const
{
    return random->generateDouble();
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    auto channel = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(channel(a.redF(), b.redF())),
        float(channel(a.greenF(), b.greenF())), float(channel(a.blueF(), b.blueF())),
        float(channel(a.alphaF(), b.alphaF())));
}

QColor Shade(const QColor& color, double amount)
{
    // The target keeps the colour's alpha, so only the tone changes: -0.25 takes a channel of 200
    // to 150.
    const QColor target
        = amount < 0 ? QColor(0, 0, 0, color.alpha()) : QColor(255, 255, 255, color.alpha());
    return Mix(color, target, std::min(1.0, std::abs(amount)));
}

QColor WithAlpha(const QColor& color, double alpha)
{
    QColor result = color;
    // Multiplies with the alpha already there: 0.5 on a half-opaque colour gives 0.25.
    result.setAlphaF(float(alpha * color.alphaF()));
    return result;
}

MotifDraw FindMotif(const QString& name)
{
    for (const MotifEntry* table : { PartyMotifs, FloraMotifs, SkyMotifs, ThingMotifs })
        for (const MotifEntry* entry = table; entry->name; ++entry)
            if (name == QLatin1String(entry->name))
                return entry->draw;
    return nullptr;
}

void DrawInnerMotif(QPainter& p, const MotifSpec& s, const char* name, double dx, double dy,
    double scale, const QColor& color)
{
    p.save();
    // Moving before scaling keeps dx and dy in the outer motif's units.
    p.translate(dx, dy);
    p.scale(scale, scale);
    MotifSpec inner = s;
    inner.color = color;
    // The name must be in one of the tables, as the result is called without a check.
    FindMotif(QLatin1String(name))(p, inner);
    p.restore();
}
