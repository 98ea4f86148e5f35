/*
 * Works out where the program keeps its files, finds supplied ones and keeps its running state.
 * ProgramFolder() and SuppliedFile() pass the environment and the program file's place to the
 * rules in ProgramFolders, which take them as parameters. No result is cached, so a later call can
 * answer differently once the environment or the disk has changed.
 */
#include "base/ProgramFolder.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString WithoutTrailingSeparator(QString folder)
{
    // The size test keeps the root folder "/" whole; "/opt/cards//" becomes "/opt/cards".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return QDir::cleanPath(folder);
}

} // namespace

namespace ProgramFolders {

QString InstalledDataFolder(const QString& programDir)
{
    // cleanPath resolves ".." in the text alone, without following links or needing the folder to
    // exist.
    return QDir::cleanPath(PathIn(programDir, QStringLiteral(VELLOMA_DATA_FROM_BIN)));
}

bool IsInstalled(const QString& programDir)
{
    return QFileInfo(InstalledDataFolder(programDir)).isDir();
}

QString UserDataFolder()
{
    return PathIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStringLiteral("Velloma"));
}

QString Choose(
    const QString& homeOverride, const QString& programDir, const QString& userDataFolder)
{
    // The override is taken as given: it is neither created nor tested for being writable.
    if (!homeOverride.isEmpty())
        return WithoutTrailingSeparator(homeOverride);
    if (!IsInstalled(programDir) && QFileInfo(programDir).isWritable())
        return WithoutTrailingSeparator(programDir);
    // An installed program's folder is shared and read-only: the user's own folder stands in.
    QDir().mkpath(userDataFolder);
    return WithoutTrailingSeparator(userDataFolder);
}

QString FindSupplied(const QString& name, const QString& programFolder, const QString& dataFolder)
{
    const QString own = PathIn(programFolder, name);
    if (QFileInfo::exists(own))
        return own;
    const QString installed = PathIn(dataFolder, name);
    return QFileInfo::exists(installed) ? installed : own;
}

} // namespace ProgramFolders

QString ProgramFolder()
{
    return ProgramFolders::Choose(qEnvironmentVariable("VELLOMA_HOME"),
        QCoreApplication::applicationDirPath(), ProgramFolders::UserDataFolder());
}

QString SuppliedFile(const QString& name)
{
    return ProgramFolders::FindSupplied(name, ProgramFolder(),
        ProgramFolders::InstalledDataFolder(QCoreApplication::applicationDirPath()));
}

QString StateFolder()
{
    // A variable set to an empty text counts as unset.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = PathIn(base, QStringLiteral("Velloma"));
    QDir().mkpath(folder);
    return folder;
}

QString PathIn(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

bool IsPathIn(const QString& path, const QString& folder, const QString& name)
{
    // The length test comes first: it keeps at() within the path and stops folder and name from
    // overlapping. "/a/b" with "/a" and "b" passes as 4 = 2 + 1 + 1.
    return path.size() == folder.size() + 1 + name.size() && path.startsWith(folder)
        && path.at(folder.size()) == QLatin1Char('/') && path.endsWith(name);
}
