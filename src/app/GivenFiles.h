#pragma once
#include <QStringList>

class Tfrm_VLMMain;

QString InstallPackQuestion(); // "Install the greeting card pack "%1"?"
QString CopyCardQuestion(); // "Copy the card "%1" into which folder of your library?"

// Opens card and pack files given to the program: on its command line, handed over by a later
// copy, or dropped on the window. A pack is installed after a question; a card in the library
// is shown and opened; a card from elsewhere is copied into a library folder the user picks
// (a numbered name when the name is taken) and opened there, never opened in place.
void OpenGivenFiles(Tfrm_VLMMain& window, const QStringList& files);
