#pragma once
#include "card/CardFile.h"

// The program state the main window owns and its subsystems share.
struct ProgramState {
    TOpenCard OpenCard;
    QString CurrentFolder;         // folder whose cards the list shows
    bool Loading = false;          // set from creation until the start-up timer has run
    bool UseOutlookExpress = true; // mail mode
};
