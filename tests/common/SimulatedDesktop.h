#pragma once
#include "mail/WindowSystem.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Clock;
class SimulatedAol;
class SimulatedDesktop;
class SimulatedOutlookExpress;

// A program that runs on the simulated desktop and answers for its windows.
class SimulatedProgram {
public:
    SimulatedProgram(SimulatedDesktop& desktop, QString programFile, qint64 processId)
        : m_desktop(desktop)
        , m_programFile(std::move(programFile))
        , m_processId(processId)
    {
    }
    virtual ~SimulatedProgram() = default;

    const QString& programFile() const { return m_programFile; }
    void setProgramFile(const QString& file) { m_programFile = file; }
    qint64 processId() const { return m_processId; }

    // A message sent or posted to one of its windows; the answer of a sent message.
    virtual qintptr handleMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam)
        = 0;
    // A key pressed down while one of its windows has the focus.
    virtual void handleKey(WindowId focus, quint8 key, bool ctrlHeld) = 0;
    // Started by program file; false when it cannot start.
    virtual bool launch() { return false; }

protected:
    SimulatedDesktop& m_desktop;

private:
    QString m_programFile;
    qint64 m_processId;
};

struct SimWindow {
    WindowId id = 0;
    QString className;
    QString text;
    int controlId = 0;
    WindowId parent = 0;
    QList<WindowId> children; // topmost first
    SimulatedProgram* owner = nullptr;
    bool minimised = false;
    int restoreCount = 0;
};

// What a compose window holds, as the tests read it.
struct SimulatedCompose {
    WindowId window = 0;
    QString to, cc, subject;
    QString body; // pasted text, with each inserted picture as PictureMark(path)
    QStringList pictures;
};

// How an inserted picture shows in a simulated message body.
QString PictureMark(const QString& path);

struct SimMessage {
    WindowId window;
    quint32 message;
    quintptr wParam;
    qintptr lParam;
    bool posted;
};

struct SimKey {
    quint8 key;
    bool down;
    WindowId focus;
};

// A desktop for tests: windows of simulated programs that react to the messages and keys the
// deliveries send. The other programs work between the calls the program makes: actions
// scheduled on the clock run at the first call once their time has come.
class SimulatedDesktop : public WindowSystem {
public:
    explicit SimulatedDesktop(Clock& clock);
    ~SimulatedDesktop() override;

    // Programs.
    SimulatedOutlookExpress& startOutlookExpress();
    enum class AolEdition { US, UKVersion5, UKOther, AU, CompuServe };
    // An installed client in that folder ("aol.exe" and its "idb" database), not running.
    SimulatedAol& installAol(AolEdition edition, const QString& folder);
    // A client installed in a folder of the desktop's own, running with its welcome window.
    SimulatedAol& startAol(AolEdition edition);

    // Time line: the action runs at the first call after delayMs have passed on the clock.
    void schedule(int delayMs, std::function<void()> action);
    // Runs every action whose time has come.
    void settle();
    Clock& clock() const { return m_clock; }

    // Windows, for the simulated programs and the tests. Top-level windows open topmost;
    // children are added after their siblings.
    WindowId createWindow(SimulatedProgram* owner, WindowId parent, const QString& className,
        const QString& text = QString(), int controlId = 0);
    void destroyWindow(WindowId window);
    void bringToTop(WindowId window);
    SimWindow* window(WindowId id);
    WindowId topLevelOf(WindowId window);
    // Gives the window the keyboard focus and brings its top-level window forward.
    void setFocus(WindowId window);
    WindowId focus() const { return m_focus; }
    void minimise(WindowId window);

    // What the program did.
    const QList<SimMessage>& messageLog() const { return m_messages; }
    const QList<SimKey>& keyLog() const { return m_keys; }
    const QStringList& startedPrograms() const { return m_started; }
    QString clipboardText() const;

    // WindowSystem
    WindowId findWindow(const QString& className, const QString& title = QString()) override;
    WindowId findChildWindow(WindowId parent, WindowId after, const QString& className,
        const QString& title = QString()) override;
    WindowId firstChild(WindowId parent) override;
    WindowId dialogItem(WindowId dialog, int controlId) override;
    int controlId(WindowId window) override;
    WindowId parentWindow(WindowId window) override;
    bool isWindow(WindowId window) override;
    QString className(WindowId window) override;
    QString windowText(WindowId window) override;
    bool setWindowText(WindowId window, const QString& text) override;
    qintptr sendMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    bool postMessage(WindowId window, quint32 message, quintptr wParam, qintptr lParam) override;
    void sendKey(quint8 virtualKey, bool down) override;
    bool setForegroundWindow(WindowId window) override;
    WindowId foregroundWindow() override;
    bool isMinimised(WindowId window) override;
    void restoreWindow(WindowId window) override;
    qint64 processIdOfWindow(WindowId window) override;
    QString programFileOfProcess(qint64 processId) override;
    bool processFilesAvailable() override { return true; }
    bool startProcess(const QString& program) override;

private:
    struct Scheduled {
        qint64 due;
        quint64 order;
        std::function<void()> action;
    };

    qintptr dispatch(WindowId window, quint32 message, quintptr wParam, qintptr lParam);
    static bool Matches(const SimWindow& window, const QString& className, const QString& title);
    QList<WindowId>& siblingsOf(WindowId window);
    qint64 nextProcessId() { return ++m_lastProcessId; }

    Clock& m_clock;
    QTemporaryDir m_root;
    std::vector<std::unique_ptr<SimulatedProgram>> m_programs;
    std::map<WindowId, SimWindow> m_windows;
    QList<WindowId> m_topLevels; // topmost first
    std::vector<Scheduled> m_timeline;
    quint64 m_scheduled = 0;
    WindowId m_lastId = 0x10000;
    WindowId m_focus = 0;
    WindowId m_foreground = 0;
    qint64 m_lastProcessId = 4000;
    bool m_ctrlDown = false;
    bool m_settling = false;
    QList<SimMessage> m_messages;
    QList<SimKey> m_keys;
    QStringList m_started;
};
