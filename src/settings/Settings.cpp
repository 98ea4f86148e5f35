/*
 * Turns the setting descriptors into store calls under the product key. Flags and integers convert
 * to and from text and pass through Value, which supplies the section, name and hive. Pack values
 * have names built at run time, so they skip the descriptors and go straight to the user hive.
 */
#include "settings/Settings.h"

#include "base/StrToInt.h"
#include "base/YesNo.h"

#include <algorithm>

namespace Settings {

QString Value::read() const
{
    return ReadSetting(ProductKey, sectionName(), QString::fromLatin1(name), machineHive);
}

bool Value::write(const QString& value) const
{
    return WriteSetting(ProductKey, sectionName(), QString::fromLatin1(name), value, machineHive);
}

bool Flag::read() const
{
    const QString text = value.read();
    return byDefault ? text != YesNoText(false) : IsYesText(text);
}

bool Flag::write(bool on) const
{
    return value.write(YesNoText(on));
}

int Integer::read() const
{
    const QString text = value.read();
    // The default is returned unclamped. For Port, an empty text gives 465 and a stored 70000
    // gives 65535.
    return text.isEmpty() ? byDefault : std::clamp(StrToInt(text), min, max);
}

bool Integer::write(int number) const
{
    return value.write(QString::number(std::clamp(number, min, max)));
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
