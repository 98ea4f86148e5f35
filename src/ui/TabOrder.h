#pragma once

class QWidget;

// Tab moves through a window's controls as they are read: row by row from the top, left to
// right within a row, whatever order they were made in.
void SetTabOrderByPosition(QWidget* window);
