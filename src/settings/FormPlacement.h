#pragma once
#include <QString>

class QWidget;

// Keeps a window's "Max", "Left", "Top", "Width" and "Height" in the user hive.
void SaveFormPlacement(const QString& keyPath, const QWidget* window, const QString& section,
    bool saveWidth, bool saveHeight);
// Call before the window is first shown: its current size is its designed size.
void RestoreFormPlacement(const QString& keyPath, QWidget* window, const QString& section,
    bool restoreWidth, bool restoreHeight);
