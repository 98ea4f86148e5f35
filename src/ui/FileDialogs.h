#pragma once
#include "settings/DialogFolders.h"

#include <QString>

class QWidget;

// Asks for a file to open, starting where files of this kind are, and remembers the folder of
// the chosen one. Empty when the user cancels.
QString AskOpenFile(
    DialogFolder kind, QWidget* parent, const QString& title, const QString& filter);
