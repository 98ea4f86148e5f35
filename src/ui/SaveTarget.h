#pragma once
#include <QString>

class QWidget;

QString OverwriteQuestion(); // "This file already exists. Do you want to overwrite it?"

QString SaveFailedMessage(); // "The card could not be saved as "%1": %2"

// Tells the user that path could not be written, and why.
void ShowSaveFailed(const QString& path, const QString& reason);

// Asks where to save: the file dialog with filters ("*.bmp;;*.png"), the first filter's
// extension added to a name without one, and a question before an existing file is replaced.
// Empty when the user cancelled at either step.
QString AskSaveTarget(
    QWidget* owner, const QString& title, const QString& filters, const QString& defaultExtension);
