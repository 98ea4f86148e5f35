#pragma once
#include <QString>

class QComboBox;

// The frequent-entry lists of the program's drop-down boxes: a text file beside the program
// with one entry a line, in the box's order.

enum class FrequentOrder { Unsorted, Sorted };

// Fills the box with the lines of the list file (nothing when it is missing) and selects the
// first one.
void LoadFrequentEntries(QComboBox* box, const QString& listFile);

// Adds the box's text to its items unless it is empty or an item equals it exactly (a sorted
// box places it in order, an unsorted one at the end), then writes every item to the list
// file. An empty text leaves the file untouched. Raises VellomaError when the file cannot be
// written.
void RememberFrequentEntry(
    QComboBox* box, const QString& listFile, FrequentOrder order = FrequentOrder::Unsorted);
