#pragma once
#include <QString>
#include <QStringList>

// Starts a mail program with its arguments (no shell between) and watches it for a moment
// while the program's own events run. One that cannot start or ends with an error within that
// moment is reported; one still running is left alone and outlives this program.
namespace MailProgramLauncher {

constexpr int WatchMs = 2000;

struct Outcome {
    bool started = false;
    QString failure; // why it failed, for the user; empty when it started
};

Outcome Launch(const QString& executable, const QStringList& arguments, int watchMs = WatchMs);

} // namespace MailProgramLauncher
