/*
 * Decides from a directory entry's type and raw name bytes whether it is a folder, a card or
 * neither, and collects names by that rule. The two change trackers are given the same card test,
 * so what they follow agrees with what a walk lists.
 */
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

// As IsCardName, by the name's bytes: every name decodes its ASCII bytes as themselves.
bool IsCardNameBytes(QByteArrayView name)
{
    return name.endsWith(QByteArrayView(CardEnding.data(), CardEnding.size()));
}

bool IsShownFolder(const FolderListing& listing)
{
    return listing.isFolder() && !listing.nameBytes().startsWith('.');
}

} // namespace

FolderChanges& Changes()
{
    // Built at the first call and shared by all callers; C++ guarantees a single construction even
    // when threads arrive together.
    static FolderChanges changes(IsCardNameBytes);
    return changes;
}

FolderChanges& EntryChanges()
{
    static FolderChanges changes(IsCardNameBytes, FolderChanges::Follows::EntriesOnly);
    return changes;
}

Kind KindOf(const FolderListing& listing)
{
    // The folder test comes first, so a folder named "old.vlm" is a folder and not a card.
    if (IsShownFolder(listing))
        return Kind::Folder;
    return IsCardNameBytes(listing.nameBytes()) ? Kind::Card : Kind::Other;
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
