/*
 * Converts strictly: " 12" gives 12, but "12 " leaves ok false and throws.
 */
#include "base/StrToInt.h"

#include "base/VellomaError.h"

int StrToInt(const QString& text)
{
    bool ok = false;
    // Emptiness is tested first because back() needs a character.
    const int value
        = text.trimmed().isEmpty() || text.back().isSpace() ? 0 : text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw VellomaError::notAnInteger(text);
    return value;
}
