/*
 * Picks the desktop mail program from the user's setting or, when that names none, from the
 * handler the desktop reports for mailto links, and checks candidates against the PATH.
 * ChosenProgram makes the basic choice; InstalledProgram narrows it to what is on the PATH, and
 * ProgramForSend to what is ready to take a card. Nothing is cached, so each call reads the
 * setting and the PATH afresh.
 */
#include "mail/DesktopMailFinder.h"

#include "mail/ThunderbirdProfile.h"
#include "settings/Settings.h"

#include <QProcess>
#include <QStandardPaths>

namespace DesktopMailFinder {

namespace {
constexpr int QueryLimitMs = 3000;
// The programs looked for by name, in this order, when the desktop names no default handler.
constexpr DesktopMailProgram NamedPrograms[]
    = { DesktopMailProgram::Thunderbird, DesktopMailProgram::Evolution, DesktopMailProgram::KMail };
} // namespace

DesktopMailProgram ProgramOfHandler(const QString& desktopFile)
{
    // Matching a part of the lowercased name covers the varying forms of desktop files:
    // "org.mozilla.Thunderbird.desktop" gives Thunderbird and "org.kde.kmail2.desktop" gives
    // KMail, while "firefox.desktop" falls through to XdgEmail.
    const QString name = desktopFile.toLower();
    if (name.contains(QLatin1String("thunderbird")))
        return DesktopMailProgram::Thunderbird;
    if (name.contains(QLatin1String("evolution")))
        return DesktopMailProgram::Evolution;
    if (name.contains(QLatin1String("kmail")))
        return DesktopMailProgram::KMail;
    return DesktopMailProgram::XdgEmail;
}

QString DefaultMailHandler()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return QString();
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime,
        { QStringLiteral("query"), QStringLiteral("default"),
            QStringLiteral("x-scheme-handler/mailto") });
    // False here also covers a query that never started. The second wait lets the killed process
    // end before the QProcess is destroyed.
    if (!query.waitForFinished(QueryLimitMs)) {
        query.kill();
        query.waitForFinished();
        return QString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(query.readAllStandardOutput())
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}

QString Executable(DesktopMailProgram program)
{
    return QStandardPaths::findExecutable(DesktopMail::ExecutableName(program));
}

std::optional<DesktopMailProgram> ChosenProgram()
{
    // A named program is returned without a look at the PATH, so callers that need it installed
    // must check for themselves.
    if (const auto named = DesktopMail::FromSettingValue(Settings::MailProgram.read()))
        return named;
    const QString handler = DefaultMailHandler();
    if (!handler.isEmpty()) {
        const DesktopMailProgram program = ProgramOfHandler(handler);
        if (!Executable(program).isEmpty())
            return program;
        // Reached when the handler's own program is not on the PATH. A handler that already mapped
        // to XdgEmail fails this second test too and ends with none; the named programs are not
        // tried once a handler is known.
        if (!Executable(DesktopMailProgram::XdgEmail).isEmpty())
            return DesktopMailProgram::XdgEmail;
        return std::nullopt;
    }
    for (DesktopMailProgram program : NamedPrograms)
        if (!Executable(program).isEmpty())
            return program;
    return std::nullopt;
}

std::optional<DesktopMailProgram> InstalledProgram()
{
    const auto program = ChosenProgram();
    // Matters for a program named in the setting; the automatic choices have passed this test
    // already.
    if (program && Executable(*program).isEmpty())
        return std::nullopt;
    return program;
}

QString Unready(DesktopMailProgram program)
{
    if (program != DesktopMailProgram::Thunderbird)
        return QString();
    return ThunderbirdProfile::Problem(
        ThunderbirdProfile::ReadinessOf(ThunderbirdProfile::ProfilesFolder()));
}

std::optional<DesktopMailProgram> ProgramForSend(QStringList& problems)
{
    const auto chosen = ChosenProgram();
    if (!chosen)
        return std::nullopt;
    const QString problem = Unready(*chosen);
    if (problem.isEmpty())
        return chosen;
    // Added before the setting is looked at, so the caller can show the reason even when no
    // program is returned.
    problems << problem;
    if (DesktopMail::FromSettingValue(Settings::MailProgram.read()))
        return std::nullopt; // the user's own choice is not replaced behind their back
    // Only Thunderbird can have a problem in Unready, so for Evolution and KMail being on the PATH
    // is enough.
    for (DesktopMailProgram next : NamedPrograms)
        if (next != *chosen && !Executable(next).isEmpty() && Unready(next).isEmpty())
            return next;
    return std::nullopt;
}

} // namespace DesktopMailFinder
