#pragma once
#include "mail/WindowSystem.h"

// Window look-ups and clicks that both deliveries use.

// The n-th (n >= 1) direct child of the class, any title; 0 when the parent has fewer.
WindowId FindNthChild(WindowSystem& windows, WindowId parent, const QString& className, int n);

// The command message a click on the control sends its parent: the control's id from the
// control itself.
void ClickControl(WindowSystem& windows, WindowId control);

// A left button press and release at the window's point (0, 0).
void ClickAtOrigin(WindowSystem& windows, WindowId window);

// Sets an edit field's text; an empty text leaves what the field holds.
void SetFieldText(WindowSystem& windows, WindowId field, const QString& text);
