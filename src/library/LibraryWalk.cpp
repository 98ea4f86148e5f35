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

namespace {

bool NameMatters(QByteArrayView name)
{
    return name.endsWith(QByteArrayView(CardEnding.data(), CardEnding.size()));
}

} // namespace

FolderChanges& Changes()
{
    static FolderChanges changes(NameMatters);
    return changes;
}

FolderChanges& EntryChanges()
{
    static FolderChanges changes(NameMatters, FolderChanges::Follows::EntriesOnly);
    return changes;
}

namespace {

// The bytes decide alike: every name decodes its ASCII bytes as themselves.
bool IsShownFolder(const FolderListing& listing)
{
    return listing.isFolder() && !listing.nameBytes().startsWith('.');
}

} // namespace

Kind KindOf(const FolderListing& listing)
{
    if (IsShownFolder(listing))
        return Kind::Folder;
    return listing.nameBytes().endsWith(QByteArrayView(CardEnding.data(), CardEnding.size()))
        ? Kind::Card
        : Kind::Other;
}

Entries Walk(const QString& folder)
{
    Entries entries;
    FolderListing listing(folder);
    while (listing.next()) {
        switch (KindOf(listing)) {
        case Kind::Folder:
            entries.folders.append(listing.name());
            break;
        case Kind::Card:
            entries.cards.append(listing.name());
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
        if (IsShownFolder(listing))
            folders.append(listing.name());
    }
    return folders;
}

} // namespace LibraryWalk
