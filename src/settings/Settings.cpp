#include "settings/Settings.h"

namespace Settings {

QString Value::read() const
{
    return ReadSetting(ProductKey, sectionName(), QString::fromLatin1(name), machineHive);
}

bool Value::write(const QString& value) const
{
    return WriteSetting(ProductKey, sectionName(), QString::fromLatin1(name), value, machineHive);
}

QString ReadPackValue(const QString& packFileName, const QString& suffix)
{
    return ReadSetting(ProductKey, QString::fromLatin1(Sections::GreetingPacks),
                       packFileName + QLatin1Char(' ') + suffix, false);
}

bool WritePackValue(const QString& packFileName, const QString& suffix, const QString& value)
{
    return WriteSetting(ProductKey, QString::fromLatin1(Sections::GreetingPacks),
                        packFileName + QLatin1Char(' ') + suffix, value, false);
}

} // namespace Settings
