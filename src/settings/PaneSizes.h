#pragma once
#include "settings/Settings.h"

#include <QList>

class QSplitter;

// One kept pane: the pane at index of splitter, its extent along the splitter's orientation.
struct KeptPane {
    Settings::Value value;
    QSplitter* splitter;
    int index;
};

void SavePaneSizes(const QList<KeptPane>& panes);
// An empty value leaves the pane as designed; a value that is not an integer raises
// VellomaError, which the caller lets reach the error handler.
void RestorePaneSizes(const QList<KeptPane>& panes);
