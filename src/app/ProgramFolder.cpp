/*
 * Finds the folder the program works from and builds paths below it; trimming stops at one
 * character, so "/" stays "/".
 */
#include "app/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("VELLOMA_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return QDir::cleanPath(folder);
}

QString PathIn(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}
