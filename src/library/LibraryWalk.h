#pragma once
#include <QString>
#include <QStringList>

class FolderChanges;
class FolderListing;

// How folders and cards are recognised on disk, for every walk of the library.
// A sub-folder is a real folder (not a symbolic link) whose name does not start with ".";
// anything else is judged as a file, and a file is a card when its name ends in "vlm",
// compared case-sensitively. Entries come in the order the file system gives them; a folder
// that cannot be read gives nothing.
namespace LibraryWalk {

struct Entries {
    QStringList folders; // names
    QStringList cards; // names
};

enum class Kind { Folder, Card, Other };

bool IsCardName(const QString& fileName);
// How the listing's current entry takes part in a walk.
Kind KindOf(const FolderListing& listing);
// Names only: no entry is examined beyond what the listing itself tells.
Entries Walk(const QString& folder);
// As Walk, with the cards in the card list's order. A big folder's names are decoded and
// sorted in runs on other threads while the walk reads on, and the runs merged at its end.
Entries WalkInListOrder(const QString& folder);
// The sub-folders' names alone: a folder of many cards costs no name of a card.
QStringList Folders(const QString& folder);
// The changes to the library's folders that a walk would see: those of cards and folders.
FolderChanges& Changes();
// The same for their entries alone, which are followed at once however many a folder holds.
FolderChanges& EntryChanges();

} // namespace LibraryWalk
