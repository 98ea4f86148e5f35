#pragma once

class QWidget;

// A window that stays open beside the main window (help, thumbnails, find, sent cards): Escape
// and the desktop's close keys (Ctrl+W) close it as its title bar's button does, and screen
// readers meet it as a window.
void SetUpSideWindow(QWidget* window);
