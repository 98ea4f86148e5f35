/*
 * Points the process at one temporary root through environment variables, so that program folder,
 * settings, cache and state stay inside it. The variables are set once, while reset() clears files
 * between tests and leaves the cache folder alone.
 */
#include "common/TestEnvironment.h"

#include "card/CardInfoCache.h"

#include <QDir>
#include <QFile>

TestEnvironment::~TestEnvironment()
{
    // This body runs before m_root is destroyed, so the writes end while the temporary folder
    // still exists.
    FolderCardInfo::WaitForWrites();
}

TestEnvironment::TestEnvironment()
{
    QDir().mkpath(path(QStringLiteral("program")));
    QDir().mkpath(path(QStringLiteral("config")));
    QDir().mkpath(path(QStringLiteral("xdg")));
    qputenv("VELLOMA_HOME", programFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", path(QStringLiteral("xdg")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", path(QStringLiteral("state")).toLocal8Bit());
    // An empty PATH folder: no mail program of this machine answers a test's send.
    QDir().mkpath(path(QStringLiteral("bin")));
    qputenv("PATH", path(QStringLiteral("bin")).toLocal8Bit());
    qputenv("HOME", m_root.path().toLocal8Bit());
}

QString TestEnvironment::programFolder() const
{
    return path(QStringLiteral("program"));
}

QString TestEnvironment::userHiveFile() const
{
    return path(QStringLiteral("config/Tarsel/Velloma.ini"));
}

QString TestEnvironment::machineHiveFile() const
{
    return path(QStringLiteral("xdg/Tarsel/Velloma.ini"));
}

QString TestEnvironment::path(const QString& relative) const
{
    return m_root.path() + QLatin1Char('/') + relative;
}

void TestEnvironment::reset()
{
    QFile::remove(userHiveFile());
    QFile::remove(machineHiveFile());
    QDir program(programFolder());
    program.removeRecursively();
    QDir(path(QStringLiteral("state"))).removeRecursively(); // journal of open cards, card locks
    // VELLOMA_HOME goes on naming this folder, so it is made again, empty. The state folder is not
    // recreated here.
    QDir().mkpath(programFolder());
    QDir(path(QStringLiteral(".thunderbird"))).removeRecursively();
}

QString TestDataPath(const QString& name)
{
    return qEnvironmentVariable("VELLOMA_TEST_DATA") + QLatin1Char('/') + name;
}
