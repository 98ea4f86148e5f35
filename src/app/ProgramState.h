#pragma once
#include "card/CardFile.h"
#include "mail/DesktopMail.h"

#include <optional>

// The program state the main window owns and its subsystems share.
struct ProgramState {
    TOpenCard OpenCard;
    QString CurrentFolder;         // folder whose cards the list shows
    bool Loading = false;          // set from creation until the start-up timer has run
    bool UseOutlookExpress = true; // mail mode
    // The third mail mode: cards go to this desktop mail program instead of Outlook Express.
    // Chosen at start-up when neither Outlook Express nor AOL is found; none otherwise.
    std::optional<DesktopMailProgram> DesktopMail;
};
