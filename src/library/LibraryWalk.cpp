#include "library/LibraryWalk.h"

#include "platform/FolderListing.h"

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

Entries Walk(const QString& folder)
{
    Entries entries;
    FolderListing listing(folder);
    while (listing.next()) {
        const QString name = listing.name();
        if (listing.isFolder() && !name.startsWith(QLatin1Char('.'))) {
            entries.folders.append(name);
        } else if (IsCardName(name)) {
            entries.cards.append(name);
        }
    }
    return entries;
}

} // namespace LibraryWalk
