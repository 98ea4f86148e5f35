#include "library/LibraryWalk.h"

#include "platform/FolderChanges.h"
#include "platform/FolderListing.h"

namespace LibraryWalk {

namespace {

constexpr QLatin1StringView CardEnding("vlm");

} // namespace

bool IsCardName(const QString& fileName)
{
    return fileName.endsWith(CardEnding, Qt::CaseSensitive);
}

FolderChanges& Changes()
{
    static FolderChanges changes([](QByteArrayView name) {
        return name.endsWith(QByteArrayView(CardEnding.data(), CardEnding.size()));
    });
    return changes;
}

namespace {

bool IsShownFolder(const FolderListing& listing, const QString& name)
{
    return listing.isFolder() && !name.startsWith(QLatin1Char('.'));
}

} // namespace

Kind KindOf(const FolderListing& listing, const QString& name)
{
    if (IsShownFolder(listing, name))
        return Kind::Folder;
    return IsCardName(name) ? Kind::Card : Kind::Other;
}

Entries Walk(const QString& folder)
{
    Entries entries;
    FolderListing listing(folder);
    while (listing.next()) {
        const QString name = listing.name();
        switch (KindOf(listing, name)) {
        case Kind::Folder:
            entries.folders.append(name);
            break;
        case Kind::Card:
            entries.cards.append(name);
            break;
        case Kind::Other:
            break;
        }
    }
    return entries;
}

QStringList Folders(const QString& folder)
{
    QStringList folders;
    FolderListing listing(folder);
    while (listing.next()) {
        if (!listing.isFolder())
            continue;
        const QString name = listing.name();
        if (IsShownFolder(listing, name))
            folders.append(name);
    }
    return folders;
}

} // namespace LibraryWalk
