#pragma once
#include <QString>

// Decimal text to integer: optional blanks before, an optional sign, digits, nothing after.
// Anything else (the empty text included) raises VellomaError::notAnInteger.
int StrToInt(const QString& text);
