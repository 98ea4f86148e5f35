#pragma once
#include <QString>

// Yes/no values are stored as the exact words "Yes" and "No", in settings and card INIs alike.
inline QString YesNoText(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

inline bool IsYesText(const QString& text)
{
    return text == QLatin1String("Yes");
}
