/*
 * Maps registry-style key paths onto INI files and keeps text values in them. Both reading and
 * writing first split the path into a location, refuse it if it is incomplete, and then open a
 * QSettings of their own for the chosen hive, already inside the right group. That object is
 * destroyed when the call returns.
 */
#include "settings/SettingsStore.h"

#include <QSettings>
#include <QStringList>

#include <memory>

const QString ProductKey = QStringLiteral("\\Software\\Tarsel\\Velloma\\");

namespace {

struct HiveLocation {
    QString organisation;
    QString application;
    QString group;
    bool valid = false;
};

// "\Software\Org\App\rest" + section -> organisation, application and group "rest/section".
HiveLocation LocationOf(const QString& keyPath, const QString& section)
{
    // Path and section are joined without a separator, so the path must end in a backslash:
    // "\Software\Org\App" with "Find" would name the application "AppFind" and leave no group.
    // Skipping empty parts drops the one before the leading backslash.
    QStringList parts = QString(keyPath + section).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    HiveLocation location;
    if (parts.size() < 3
        || parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return location;
    location.organisation = parts.at(1);
    location.application = parts.at(2);
    location.group = parts.mid(3).join(QLatin1Char('/'));
    // A path that stops at the application is refused, so no value lands outside a group.
    location.valid = !location.group.isEmpty();
    return location;
}

std::unique_ptr<QSettings> OpenHive(const HiveLocation& location, bool useMachineHive)
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat,
        useMachineHive ? QSettings::SystemScope : QSettings::UserScope, location.organisation,
        location.application);
    // A user's read never falls through to the machine hive: they are separate hives.
    settings->setFallbacksEnabled(false);
    settings->beginGroup(location.group);
    return settings;
}

} // namespace

bool WriteSetting(const QString& keyPath, const QString& section, const QString& valueName,
    const QString& value, bool useMachineHive)
{
    const HiveLocation location = LocationOf(keyPath, section);
    if (!location.valid || valueName.isEmpty())
        return false;
    auto settings = OpenHive(location, useMachineHive);
    if (!settings->isWritable())
        return false;
    // Storing the value already stored would only rewrite the file and wait for the disk.
    const QVariant stored = settings->value(valueName);
    // The type test matters for an empty text: a missing value also converts to an empty string,
    // but it has no string type and so is still written.
    if (stored.typeId() == QMetaType::QString && stored.toString() == value)
        return true;
    settings->setValue(valueName, value);
    // Forces the write now, so that the status below reports its outcome; left to the destructor,
    // a failure could not reach the caller.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

QString ReadSetting(
    const QString& keyPath, const QString& section, const QString& valueName, bool useMachineHive)
{
    const HiveLocation location = LocationOf(keyPath, section);
    if (!location.valid || valueName.isEmpty())
        return QString();
    auto settings = OpenHive(location, useMachineHive);
    if (settings->status() != QSettings::NoError)
        return QString();
    const QVariant value = settings->value(valueName);
    // Only text values count; anything else reads as missing.
    if (value.typeId() != QMetaType::QString)
        return QString();
    return value.toString();
}
