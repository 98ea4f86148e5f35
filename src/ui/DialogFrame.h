#pragma once
#include <QSize>

class QWidget;

// The frame the program's small dialogs share: a fixed border around a client area of the
// designed size, captioned "Velloma", centred on the screen when shown.
void SetFixedDialogFrame(QWidget* dialog, QSize clientSize);

// Centres the window on the screen it is on (the primary screen before it is shown).
void CentreOnScreen(QWidget* window);
