/*
 * Turns the client's version text and build number into edition flags on the caller's AolEdition.
 */
#include "mail/AolEdition.h"

namespace {
bool StrictlyBetween(double value, double low, double high)
{
    return low < value && value < high;
}
} // namespace

void ApplyEditionFlags(AolEdition& edition, const QString& versionText, const QString& buildNumber)
{
    // Only this exact text counts, and the early return leaves the other flags untouched whatever
    // the build number says.
    if (versionText == QLatin1String("2000.0")) {
        edition.AolIsCompuServe = true;
        return;
    }
    if (versionText.contains(QLatin1String("5.0")))
        edition.AolIsVersion5 = true;
    // QString::toDouble always reads "." as the decimal separator, whatever the locale.
    bool ok = false;
    const double build = buildNumber.toDouble(&ok);
    if (!ok)
        return;
    // Both bounds are excluded: 140.5 sets the flag, 140 and 141 do not.
    if (StrictlyBetween(build, 140, 141) || StrictlyBetween(build, 174, 175))
        edition.AolIsAU = true;
    if (StrictlyBetween(build, 142, 143) || StrictlyBetween(build, 162, 163))
        edition.AolIsUK = true;
}
