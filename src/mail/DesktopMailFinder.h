#pragma once
#include "mail/DesktopMail.h"

// Which desktop mail program receives a card: the one named in the options, or, set to
// automatic, the program of the desktop's default mail handler.
namespace DesktopMailFinder {

// The program of a desktop file named as the default handler of mailto: addresses; any other
// handler is reached through xdg-email.
DesktopMailProgram ProgramOfHandler(const QString& desktopFile);

// What `xdg-mime query default x-scheme-handler/mailto` answers; empty when it cannot tell.
QString DefaultMailHandler();

// Full path of the program on the PATH; empty when it is not there.
QString Executable(DesktopMailProgram program);

// The program the options name (whether or not it is installed); set to automatic, the
// program of the default handler when it is on the PATH, else xdg-email when that is; with no
// default handler, the first of Thunderbird, Evolution and KMail on the PATH. None otherwise.
std::optional<DesktopMailProgram> ChosenProgram();

// The chosen program when it is on the PATH.
std::optional<DesktopMailProgram> InstalledProgram();

// Why the program cannot take a card as things stand (Thunderbird without an account); empty
// when it can, or when only starting it can tell.
QString Unready(DesktopMailProgram program);

// The program that takes this send: the chosen one when it is ready. Set to automatic, a chosen
// program that is not ready gives way to the next of Thunderbird, Evolution and KMail on the
// PATH that is (never to xdg-email, which reaches the default handler again). What made a
// program give way is added to problems, for the user.
std::optional<DesktopMailProgram> ProgramForSend(QStringList& problems);

} // namespace DesktopMailFinder
