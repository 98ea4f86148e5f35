#pragma once
#include <QString>

class QWidget;

// "Save As File...": copies the temporary picture of the last render to a file the user
// chooses, asking before an existing file is replaced.
void SaveRenderedCardAs(QWidget* owner);

extern const QString OverwriteQuestion; // "This file already exists. Do you want to overwrite it?"
