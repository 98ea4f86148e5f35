/*
 * Turns a tree node path into a folder path by swapping its first part, the translated root
 * caption, for the real folder name.
 */
#include "library/NodePaths.h"

#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QStringList>

namespace NodePaths {

QString RootCaption()
{
    return QCoreApplication::translate("NodePaths", "Cards and Stationery");
}
const QString RootFolderName = QStringLiteral("Cards And Stationery");

QString LibraryRoot()
{
    return PathIn(ProgramFolder(), RootFolderName);
}

QString FolderOfNodePath(const QString& nodePath)
{
    QStringList parts = nodePath.split(QLatin1Char('\\'));
    // Splitting an empty path gives one empty part, which fails the caption comparison.
    if (parts.isEmpty() || parts.first().compare(RootCaption(), Qt::CaseInsensitive) != 0)
        return QString();
    parts.first() = RootFolderName;
    return PathIn(ProgramFolder(), parts.join(QLatin1Char('/')));
}

} // namespace NodePaths
