#pragma once
#include <QString>
#include <QStringList>

class QComboBox;

// The font families of this machine as other programs name them: without the foundry suffix
// the font database adds to families that several foundries make ("C059 [urw]"), each once,
// sorted.
QStringList FontFamilyNames();
// A family name with any foundry suffix taken off.
QString PlainFamilyName(const QString& family);

// Makes a tool bar combo box act only on a choice: arrow and page keys in the closed box no
// longer step through its entries (each step would be a choice); the open list, Alt+Down,
// and a typed name with Enter still choose.
void ChooseOnlyOnPurpose(QComboBox* box);
