#pragma once

class CardCanvas;
class QWidget;
class TextBoxes;

// btn_SpellClick: checks the spelling of the current text box in its editor. The editor is
// opened (the card holding the current text first) and stays open with the corrected text,
// which the card also holds when the check is over.
void SpellCheckCurrentTextBox(QWidget* mainWindow, TextBoxes& textBoxes, const CardCanvas& canvas);
