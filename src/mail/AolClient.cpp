/*
 * Finds the client by its window class, starts it when needed and waits for it while pumping
 * messages. DetectAol is the centre: it stores the three window handles, writes the installation
 * folder to the settings and extends the edition flags from the database texts. LaunchAol, and
 * IsAolInstalled when nothing is detected, use that stored folder or else the registry's. The two
 * waits on the client use the document area's handle, so a successful DetectAol must come first.
 */
#include "mail/AolClient.h"

#include "base/Clock.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString FrameClass = QStringLiteral("AOL Frame25");
const QString ModalClass = QStringLiteral("_AOL_Modal");
const QString ProgramFile = QStringLiteral("/aol.exe");
const QString DatabaseFile = QStringLiteral("/idb/main.idx");
const QString DatabaseFolder = QStringLiteral("/idb");

// The system's record of where the client is installed (machine hive).
const QString AppPathsKey
    = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
const QString AppPathsEntry = QStringLiteral("Aol.exe");
const QString AppPathsValue = QStringLiteral("Path");

constexpr int IdleRetryMs = 250;
} // namespace

QString AolClient::LaunchTimedOutMessage()
{
    return QCoreApplication::translate(
        "AolClient", "Velloma has timed out waiting for AOL to start.");
}

AolClient::AolClient(WindowSystem& windows, Clock& clock)
    : m_windows(windows)
    , m_pump(clock)
{
}

void AolClient::setLaunchTimedOutHandler(std::function<void(const QString&)> handler)
{
    m_launchTimedOut = std::move(handler);
}

bool AolClient::LoadProcessFunctions()
{
    m_processFunctions = m_windows.processFilesAvailable();
    return m_processFunctions;
}

QString AolClient::knownInstallationFolder() const
{
    const QString folder = Settings::AolPath.read();
    if (!folder.isEmpty())
        return folder;
    return ReadSetting(AppPathsKey, AppPathsEntry, AppPathsValue, true);
}

bool AolClient::IsAolInstalled()
{
    if (DetectAol())
        return true;
    const QString folder = knownInstallationFolder();
    if (folder.isEmpty())
        return false;
    m_programPath = folder + ProgramFile;
    return QFileInfo(m_programPath).isFile();
}

bool AolClient::DetectAol()
{
    // The handles are overwritten before they are checked, so after a false result they may be 0
    // or belong to a client still building its windows.
    m_mainWindow = m_windows.findWindow(FrameClass);
    if (!m_windows.isWindow(m_mainWindow))
        return false;
    m_mdiClient = m_windows.findChildWindow(m_mainWindow, 0, QStringLiteral("MDIClient"));
    m_toolbar = m_windows.findChildWindow(m_mainWindow, 0, QStringLiteral("AOL Toolbar"));
    if (!m_windows.isWindow(m_mdiClient) || !m_windows.isWindow(m_toolbar))
        return false;

    // Cut before the first "/idb", which may lie inside the installation path itself.
    const QString database = GetWindowProcessFolder(m_mainWindow, FolderCapacity) + DatabaseFile;
    // A process folder "/opt/aol" becomes "/opt/aol/idb/main.idx" and is cut back to "/opt/aol".
    const QString folder = database.left(database.indexOf(DatabaseFolder));
    Settings::AolPath.write(folder);
    m_programPath = folder + ProgramFile;

    const QString build = ReadAolBuildNumber();
    const QString version = ReadAolVersionText();
    ApplyEditionFlags(m_edition, version, build);
    return true;
}

bool AolClient::LaunchAol()
{
    const qint64 start = m_pump.clock().nowMs();
    const QString folder = knownInstallationFolder();
    if (folder.isEmpty())
        return false;
    m_programPath = folder + ProgramFile;
    m_windows.startProcess(m_programPath);
    do {
        // Tested before each new attempt, so a client that never appears ends the loop through the
        // handler and false.
        if (m_pump.clock().nowMs() - start > LaunchLimitMs) {
            if (m_launchTimedOut)
                m_launchTimedOut(LaunchTimedOutMessage());
            return false;
        }
        PumpMessagesOnce();
    } while (!DetectAol());
    // The result is not used: true here means that the client was detected, not that it is still
    // there. EnsureAolRunning therefore detects once more, which also refreshes the handles.
    WaitForAolMdiChild();
    return true;
}

bool AolClient::EnsureAolRunning()
{
    return DetectAol() || (LaunchAol() && DetectAol());
}

bool AolClient::WaitForAolMdiChild()
{
    for (;;) {
        PumpMessagesOnce();
        if (m_windows.isWindow(m_windows.firstChild(m_mdiClient)))
            return true;
        // No time limit, but a client that closed meanwhile ends the wait.
        if (!m_windows.isWindow(m_mdiClient))
            return false;
    }
}

bool AolClient::WaitForAolIdle(int seconds)
{
    Clock& clock = m_pump.clock();
    // Widened before multiplying, as an int product would overflow above 2147483 seconds.
    const qint64 deadline = clock.nowMs() + qint64(seconds) * 1000;
    // The client claims the cursor while it is busy.
    const auto askCursor = [this] {
        return m_windows.sendMessage(m_mdiClient, WindowMessage::SetCursor, m_mdiClient,
            MakeLParam(MessageParam::HitClient, WindowMessage::MouseMove));
    };
    while (clock.nowMs() < deadline) {
        // One zero answer may fall in a short gap between two busy phases, so a second one 250 ms
        // later must confirm it.
        if (askCursor() == 0) {
            PumpMessagesFor(IdleRetryMs);
            if (askCursor() == 0)
                return true;
        }
        // A modal window can keep the client from ever looking idle. The caller can't tell the two
        // cases apart by the result and has to look for the window itself.
        if (m_windows.findWindow(ModalClass))
            return true;
        PumpMessagesOnce();
    }
    return false;
}

QString AolClient::GetWindowProcessFolder(WindowId window, int capacity)
{
    const qint64 processId = m_windows.processIdOfWindow(window);
    if (processId == 0)
        return QString();
    const QString program = m_windows.programFileOfProcess(processId);
    const qsizetype separator
        = std::max(program.lastIndexOf(QLatin1Char('/')), program.lastIndexOf(QLatin1Char('\\')));
    // Only a program file with a three-letter extension counts.
    if (program.size() < 4 || program.at(program.size() - 4) != QLatin1Char('.') || separator < 0)
        return QString();
    return program.left(std::min<qsizetype>(separator, capacity));
}

QString AolClient::databasePath()
{
    // Looked up afresh instead of using the stored handle, so the version and build can be read
    // before any DetectAol.
    const WindowId frame = m_windows.findWindow(FrameClass);
    if (!frame)
        return QString();
    const QString folder = GetWindowProcessFolder(frame, FolderCapacity);
    // The null path makes both database readers answer "0".
    return folder.isEmpty() ? QString() : folder + DatabaseFile;
}

QString AolClient::ReadAolBuildNumber()
{
    return m_database.ReadAolBuildNumber(databasePath());
}

QString AolClient::ReadAolVersionText()
{
    return m_database.ReadAolVersionText(databasePath());
}
