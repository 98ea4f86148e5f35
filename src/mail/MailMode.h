#pragma once
#include "mail/DesktopMail.h"

#include <memory>
#include <optional>

class AolClient;
class QWidget;

// The program's AOL client on the installed window system and clock. When the client does not
// come up within the launch limit, the user is told and the program ends (the main window
// closes first, so the open card is written back).
std::unique_ptr<AolClient> CreateProgramAolClient(QWidget* mainWindow);

// The start-up choice of the mail mode: true (Outlook Express) unless the AOL client is
// installed and Ctrl is not held down at this moment.
bool StartsInOutlookExpressMode(AolClient& aol);

// The desktop mail mode, chosen after the two above: the installed desktop mail program when
// the mode is not AOL, Ctrl is not held down and Outlook Express is not running; else none.
std::optional<DesktopMailProgram> StartsInDesktopMailMode(bool useOutlookExpress);
