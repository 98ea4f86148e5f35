#pragma once
#include "library/CardDetailsWork.h"
#include "platform/FolderChanges.h"

#include <QString>
#include <QStringList>

#include <future>
#include <vector>

// The library's folders as the folder tree shows them, listed apart from the tree itself, so
// that start-up can list them on a worker thread while the window is being made. Positions
// count the folders depth first, the library's root being 0.
struct FolderTree {
    struct Folder {
        int depth = 1; // the root's sub-folders are 1
        QString name;
    };
    // Depth first, each folder's sub-folders in the collation order of their names.
    std::vector<Folder> folders;
    // The folder at the position asked for (empty when there is none), and its cards in the
    // card list's order.
    QString keptFolder;
    QStringList keptCards;
    // The mark of its entries alone, taken before its cards were listed, stands for their
    // names. That of its contents comes once they are listed (the kernel starting to follow a
    // big folder's contents holds up a listing of it meanwhile), before any look at them.
    FolderChanges::Mark keptEntriesSince;
    std::future<FolderChanges::Mark> keptSince;
    // Its first cards read, after the mark of its contents; none when none were asked for.
    CardDetailsWork::LookedAhead keptLookedAhead;
};

// Lists the folders under root, and the cards of the one at keptPosition, of which the first
// cardsToRead are read as well.
FolderTree ListFolderTree(const QString& root, int keptPosition, int cardsToRead = 0);
