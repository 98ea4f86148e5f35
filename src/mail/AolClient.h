#pragma once
#include "mail/AolDatabase.h"
#include "mail/AolEdition.h"
#include "mail/MessagePump.h"
#include "mail/WindowSystem.h"

#include <functional>

class Clock;

// The running AOL client as the program knows it: its windows, installation folder and
// edition, with starting it and the waits that all automation of it uses. The handles are
// refreshed and the edition flags extended by every DetectAol.
class AolClient {
public:
    static constexpr int LaunchLimitMs = 60000;
    static constexpr int FolderCapacity = 4096;
    static QString LaunchTimedOutMessage();

    AolClient(WindowSystem& windows, Clock& clock);

    // Called when the client has not come up within the limit of LaunchAol, with the message
    // for the user; the program's handler shows it and ends the program.
    void setLaunchTimedOutHandler(std::function<void(const QString&)> handler);

    bool LoadProcessFunctions();
    bool IsAolInstalled();
    bool DetectAol();
    bool LaunchAol();
    bool EnsureAolRunning();
    // True when the client's document area holds a child; false when the client went away.
    bool WaitForAolMdiChild();
    // True when the client is ready or shows a modal window, false at the time limit.
    bool WaitForAolIdle(int seconds);
    void PumpMessagesFor(int ms) { m_pump.PumpMessagesFor(ms); }
    void PumpMessagesOnce() { m_pump.PumpMessagesOnce(); }
    // Folder of the program file of the window's process, cut to capacity; null when unknown.
    QString GetWindowProcessFolder(WindowId window, int capacity);
    QString ReadAolBuildNumber();
    QString ReadAolVersionText();

    WindowId AolMainWindow() const { return m_mainWindow; }
    WindowId AolMdiClient() const { return m_mdiClient; }
    WindowId AolToolbar() const { return m_toolbar; }
    QString AolProgramPath() const { return m_programPath; }
    const AolEdition& edition() const { return m_edition; }
    bool processFunctionsLoaded() const { return m_processFunctions; }

    WindowSystem& windows() const { return m_windows; }
    MessagePump& pump() { return m_pump; }

private:
    QString knownInstallationFolder() const;
    QString databasePath();

    WindowSystem& m_windows;
    MessagePump m_pump;
    AolDatabase m_database;
    std::function<void(const QString&)> m_launchTimedOut;
    WindowId m_mainWindow = 0;
    WindowId m_mdiClient = 0;
    WindowId m_toolbar = 0;
    QString m_programPath;
    AolEdition m_edition;
    bool m_processFunctions = false;
};
