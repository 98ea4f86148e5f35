#pragma once
#include "base/MailRoute.h"
#include "base/OpenCard.h"

// The program state the main window owns and its subsystems share.
struct ProgramState {
    TOpenCard OpenCard;
    QString CurrentFolder; // folder whose cards the list shows
    bool Loading = false; // set from creation until the start-up timer has run
    MailMode Mail; // AOL or not from start-up; otherwise the way the last send took
};
