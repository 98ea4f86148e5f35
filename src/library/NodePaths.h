#pragma once
#include <QString>

// The folder tree's node paths: captions from the root down, joined by "\" (an identity text
// that find results store). The root's caption "Cards and Stationery" stands for the library
// root folder "Cards And Stationery", which differs in case on this case-sensitive system.
namespace NodePaths {

QString RootCaption(); // "Cards and Stationery"
extern const QString RootFolderName; // "Cards And Stationery"

// The library root folder in the program folder.
QString LibraryRoot();

// The one mapping from a node path to its folder on disk.
QString FolderOfNodePath(const QString& nodePath);

} // namespace NodePaths
