#include "library/LibraryWalk.h"

#include <QDir>
#include <QFileInfo>

namespace LibraryWalk {

bool IsCardName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String("vlm"), Qt::CaseSensitive);
}

Entries Walk(const QString& folder)
{
    Entries entries;
    const QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : infos) {
        const QString name = info.fileName();
        const bool plainFolder = info.isDir() && !info.isSymLink() && !name.startsWith(QLatin1Char('.'));
        if (plainFolder)
            entries.folders.append(name);
        else if (IsCardName(name))
            entries.cards.append(name);
    }
    return entries;
}

} // namespace LibraryWalk
