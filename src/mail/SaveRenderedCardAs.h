#pragma once
#include "ui/SaveTarget.h"

#include <QString>

class QWidget;

// "Save As File...": saves the picture of the last render to a file the user chooses, asking
// before an existing file is replaced. The rendered kind is copied as it is; PNG and JPEG are
// offered besides and converted from it.
void SaveRenderedCardAs(QWidget* owner);
