#pragma once
#include <QSize>

class QWidget;

// The frame the program's small dialogs share: a fixed border around a client area of the
// designed size, captioned "Velloma", centred on the screen when shown. When shown first, the
// client area grows as far as its captions need in the desktop's font.
void SetFixedDialogFrame(QWidget* dialog, QSize clientSize);

// Centres the window on the screen it is on (the primary screen before it is shown).
void CentreOnScreen(QWidget* window);
