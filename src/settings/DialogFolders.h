#pragma once
#include <QString>

// Which file dialog asks: each kind opens where such files usually are.
enum class DialogFolder { Photos, Packs, Saves };

// The folder a file dialog opens in: the one last used for its kind while it still exists
// (photos and saves), else the desktop's folder for such files (pictures, downloads), else home.
QString StartFolder(DialogFolder kind);
// Keeps the folder of the file just chosen for the next dialog of this kind.
void RememberFolder(DialogFolder kind, const QString& chosenFile);
