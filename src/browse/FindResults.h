#pragma once
#include "browse/CardSearch.h"

#include <QList>

// The saved find results: "Find Results.txt" in the program folder, in the project's INI
// dialect, section "Items" with "Count", "Item n" (file name) and "Sub Item n" (folder).
namespace FindResults {

QString FilePath();

// The rows 0 to Count - 1 whose "Item" holds a file name; a missing Count reads as 0.
QList<CardSearch::Hit> Read(const QString& path);

// Writes Count and the rows in one replacement of the file. Keys of a longer earlier list and
// other sections stay. Raises VellomaError when the file cannot be written.
void Write(const QString& path, const QList<CardSearch::Hit>& rows);

} // namespace FindResults
