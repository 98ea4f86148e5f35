#include "library/LibraryWalk.h"

#include <QDir>
#include <QFileInfo>

namespace LibraryWalk {

bool IsCardName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String("vlm"), Qt::CaseSensitive);
}

Kind KindOf(const QFileInfo& info)
{
    const QString name = info.fileName();
    if (info.isDir() && !info.isSymLink() && !name.startsWith(QLatin1Char('.')))
        return Kind::Folder;
    return IsCardName(name) ? Kind::Card : Kind::Other;
}

Entries Walk(const QString& folder, Detail detail)
{
    Entries entries;
    const QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : infos) {
        switch (KindOf(info)) {
        case Kind::Folder:
            entries.folders.append(info.fileName());
            break;
        case Kind::Card:
            entries.cards.append(info.fileName());
            if (detail == Detail::CardSizes)
                entries.cardSizes.append(info.size());
            break;
        case Kind::Other:
            break;
        }
    }
    return entries;
}

} // namespace LibraryWalk
