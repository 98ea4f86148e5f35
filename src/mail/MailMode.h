#pragma once
#include "base/MailRoute.h"

#include <memory>

class AolClient;
class QWidget;

// The program's AOL client on the installed window system and clock. When the client does not
// come up within the launch limit, the user is told and the program ends (the main window
// closes first, so the open card is written back).
std::unique_ptr<AolClient> CreateProgramAolClient(QWidget* mainWindow);

// The start-up choice of the mail mode: AOL when its client is installed and Ctrl is not held
// down at this moment; else the installed desktop mail program when Ctrl is not held down and
// Outlook Express is not running; else Outlook Express.
MailMode StartingMailMode(AolClient& aol);
