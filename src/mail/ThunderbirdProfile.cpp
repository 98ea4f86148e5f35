#include "mail/ThunderbirdProfile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <QCoreApplication>
#include <algorithm>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ThunderbirdProfile)
};

} // namespace

namespace ThunderbirdProfile {

namespace {

// profiles.ini holds a few lines per profile; prefs.js grows with use but stays far below this.
constexpr qint64 MaxProfilesIniBytes = 1024 * 1024;
constexpr qint64 MaxPrefsBytes = 32 * 1024 * 1024;

struct Section {
    QString name;
    QHash<QString, QString> values;
};

// A file of the profile: missing, read whole, or unreadable (a file too large to read counts
// as unreadable: Thunderbird may still make sense of it).
struct ProfileFile {
    enum class State { Missing, Read, Unreadable } state = State::Missing;
    QByteArray bytes;
};

ProfileFile ReadBounded(const QString& path, qint64 limit)
{
    ProfileFile read;
    QFile file(path);
    if (!file.exists())
        return read;
    read.state = ProfileFile::State::Unreadable;
    if (file.size() > limit || !file.open(QIODevice::ReadOnly))
        return read;
    read.bytes = file.read(limit);
    if (file.error() == QFile::NoError)
        read.state = ProfileFile::State::Read;
    return read;
}

QList<Section> ParseIni(const QString& text)
{
    QList<Section> sections;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({ line.mid(1, line.size() - 2).trimmed(), {} });
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !sections.isEmpty())
            sections.last().values.insert(
                line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

QString Resolved(const QString& profilesFolder, const QString& path, bool relative)
{
    return relative ? QDir(profilesFolder).filePath(path) : path;
}

bool IsProfile(const Section& section)
{
    return section.name.startsWith(QLatin1String("Profile"))
        && !section.values.value(QStringLiteral("Path")).isEmpty();
}

QString ProfileFolderOf(const QString& profilesFolder, const Section& profile)
{
    return Resolved(profilesFolder, profile.values.value(QStringLiteral("Path")),
        profile.values.value(QStringLiteral("IsRelative")) == QLatin1String("1"));
}

// An installation's own default (newer Thunderbird) comes first, then the profile marked as
// the default, then the only profile there is.
QString DefaultOf(const QString& profilesFolder, const QList<Section>& sections)
{
    for (const Section& section : sections) {
        const QString installDefault = section.values.value(QStringLiteral("Default"));
        if (section.name.startsWith(QLatin1String("Install")) && !installDefault.isEmpty())
            return Resolved(profilesFolder, installDefault, QDir::isRelativePath(installDefault));
    }
    QList<Section> profiles;
    for (const Section& section : sections)
        if (IsProfile(section))
            profiles.append(section);
    for (const Section& profile : profiles)
        if (profile.values.value(QStringLiteral("Default")) == QLatin1String("1"))
            return ProfileFolderOf(profilesFolder, profile);
    return profiles.size() == 1 ? ProfileFolderOf(profilesFolder, profiles.first()) : QString();
}

// The string preferences of a prefs.js or user.js, one to a line as Thunderbird writes them
// (a line commented out does not count); a later line overrides an earlier one.
void ReadStringPrefs(const QString& text, QHash<QString, QString>& prefs)
{
    static const QRegularExpression pref(
        QStringLiteral(
            R"re(^[ \t]*user_pref\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)\s*;)re"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression escape(QStringLiteral(R"re(\\(.))re"));
    for (auto match = pref.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        prefs.insert(found.captured(1).replace(escape, QStringLiteral("\\1")),
            found.captured(2).replace(escape, QStringLiteral("\\1")));
    }
}

// An account to send from: one listed by the account manager that has an identity. "Local
// Folders" is an account without one, and Thunderbird cannot compose from it.
bool HasSendingAccount(const QHash<QString, QString>& prefs)
{
    const QStringList accounts = prefs.value(QStringLiteral("mail.accountmanager.accounts"))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& account : accounts) {
        const QString identities
            = QStringLiteral("mail.account.") + account.trimmed() + QStringLiteral(".identities");
        if (!prefs.value(identities).trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString ProfilesFolder()
{
    return QDir::homePath() + QStringLiteral("/.thunderbird");
}

Readiness ReadinessOf(const QString& profilesFolder)
{
    const ProfileFile ini
        = ReadBounded(profilesFolder + QStringLiteral("/profiles.ini"), MaxProfilesIniBytes);
    if (ini.state == ProfileFile::State::Unreadable)
        return Readiness::Unknown;
    const QList<Section> sections = ParseIni(QString::fromUtf8(ini.bytes));
    if (std::none_of(sections.begin(), sections.end(), IsProfile))
        return Readiness::NoProfile;
    const QString profile = DefaultOf(profilesFolder, sections);
    if (profile.isEmpty())
        return Readiness::Unknown; // Thunderbird asks which profile to use
    QHash<QString, QString> prefs;
    // user.js is applied over prefs.js at every start.
    for (const char* name : { "prefs.js", "user.js" }) {
        const ProfileFile text
            = ReadBounded(profile + QLatin1Char('/') + QLatin1String(name), MaxPrefsBytes);
        if (text.state == ProfileFile::State::Unreadable)
            return Readiness::Unknown;
        ReadStringPrefs(QString::fromUtf8(text.bytes), prefs);
    }
    return HasSendingAccount(prefs) ? Readiness::Ready : Readiness::NoAccount;
}

QString Problem(Readiness readiness)
{
    if (readiness != Readiness::NoProfile && readiness != Readiness::NoAccount)
        return QString();
    return Tr::tr("Thunderbird has no e-mail account yet. Set one up in Thunderbird, or "
                  "choose another mail program in Tools > Options > Mail Program.");
}

} // namespace ThunderbirdProfile
