#pragma once
#include <QString>

// The card open on the canvas. All four paths are empty when no card is open.
struct TOpenCard {
    QString CardFile;
    QString WorkFolder;
    QString PictureFile;
    QString IniFile;
    // Open in another running copy: the working copies are private and never written back.
    bool ReadOnly = false;

    bool isOpen() const { return !CardFile.isEmpty(); }
    void clear() { *this = TOpenCard(); }
};
