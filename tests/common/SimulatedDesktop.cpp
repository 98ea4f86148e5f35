/*
 * Simulates a window system in memory: windows sit in a map by id, linked through parent and child
 * lists, and delayed work waits on a time line. Apart from programFileOfProcess(), the
 * WindowSystem calls here start with settle(), so actions that have come due change the windows
 * before the call looks at them. Messages and keys are logged and then handed to the program that
 * owns the window, whose reactions often go back onto the time line through schedule(). Helpers
 * such as window(), createWindow() and setFocus() do not settle, so programs can use them while an
 * action runs.
 */
#include "common/SimulatedDesktop.h"

#include "base/Clock.h"
#include "common/SimulatedAol.h"
#include "common/SimulatedOutlookExpress.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

SimulatedDesktop::SimulatedDesktop(Clock& clock)
    : m_clock(clock)
{
}

SimulatedDesktop::~SimulatedDesktop() = default;

SimulatedOutlookExpress& SimulatedDesktop::startOutlookExpress()
{
    auto program = std::make_unique<SimulatedOutlookExpress>(*this, nextProcessId());
    // The reference is taken before the move; it stays valid because moving the unique_ptr does
    // not move the program itself.
    SimulatedOutlookExpress& oe = *program;
    m_programs.push_back(std::move(program));
    oe.start();
    return oe;
}

SimulatedAol& SimulatedDesktop::installAol(AolEdition edition, const QString& folder)
{
    auto program = std::make_unique<SimulatedAol>(*this, edition, folder, nextProcessId());
    SimulatedAol& aol = *program;
    m_programs.push_back(std::move(program));
    return aol;
}

SimulatedAol& SimulatedDesktop::startAol(AolEdition edition)
{
    // The number is one more than the programs already held, so a client started after one other
    // program lives in "AOL 2". Each install adds to that list, which keeps the folders apart.
    const QString folder = m_root.path() + QStringLiteral("/AOL %1").arg(m_programs.size() + 1);
    SimulatedAol& aol = installAol(edition, folder);
    aol.start();
    return aol;
}

void SimulatedDesktop::schedule(int delayMs, std::function<void()> action)
{
    // The rising order number keeps actions with the same due time in the order they were
    // scheduled.
    m_timeline.push_back({ m_clock.nowMs() + delayMs, m_scheduled++, std::move(action) });
}

void SimulatedDesktop::settle()
{
    // An action may itself call findWindow() or another settling call. The outer loop is already
    // working through the time line, so the inner call returns and actions never nest.
    if (m_settling)
        return;
    m_settling = true;
    for (;;) {
        // The clock is read again on each round, so an action that schedules another with delay 0
        // sees it run in this same settle().
        const qint64 now = m_clock.nowMs();
        auto next = std::min_element(
            m_timeline.begin(), m_timeline.end(), [](const Scheduled& a, const Scheduled& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == m_timeline.end() || next->due > now)
            break;
        // The entry is moved out and erased before it runs, because the action may call
        // schedule(), and growing the vector would invalidate the iterator.
        auto action = std::move(next->action);
        m_timeline.erase(next);
        action();
    }
    m_settling = false;
}

// Ids rise by 4 from 0x10000, so the first window is 0x10004 and no id is used twice. The parent
// must be 0 or an existing window, since m_windows[parent] would otherwise add a blank entry.
WindowId SimulatedDesktop::createWindow(SimulatedProgram* owner, WindowId parent,
    const QString& className, const QString& text, int controlId)
{
    SimWindow created;
    created.id = (m_lastId += 4);
    created.className = className;
    created.text = text;
    created.controlId = controlId;
    created.parent = parent;
    created.owner = owner;
    m_windows[created.id] = created;
    if (parent)
        m_windows[parent].children.append(created.id);
    else
        m_topLevels.prepend(created.id);
    return created.id;
}

void SimulatedDesktop::destroyWindow(WindowId id)
{
    SimWindow* gone = window(id);
    if (!gone)
        return;
    // A copy, because each recursive call removes the child from the original list.
    const QList<WindowId> children = gone->children;
    for (WindowId child : children)
        destroyWindow(child);
    // This must come before the erase: siblingsOf() looks up the window's own entry to find its
    // parent.
    siblingsOf(id).removeAll(id);
    m_windows.erase(id);
    // Focus lost with the window, or with one of its children, is not passed on; only the
    // foreground moves to the topmost window left. sendKey() then falls back to the foreground
    // window.
    if (!window(m_focus))
        m_focus = 0;
    if (!window(m_foreground))
        m_foreground = m_topLevels.isEmpty() ? 0 : m_topLevels.first();
}

QList<WindowId>& SimulatedDesktop::siblingsOf(WindowId id)
{
    const WindowId parent = m_windows.at(id).parent;
    return parent ? m_windows.at(parent).children : m_topLevels;
}

// Reorders the window among its siblings only; its parent keeps its place.
void SimulatedDesktop::bringToTop(WindowId id)
{
    if (!window(id))
        return;
    QList<WindowId>& siblings = siblingsOf(id);
    siblings.removeAll(id);
    siblings.prepend(id);
}

SimWindow* SimulatedDesktop::window(WindowId id)
{
    auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : &found->second;
}

// Climbs the parent links until a window has none; an id that no longer exists gives 0.
WindowId SimulatedDesktop::topLevelOf(WindowId id)
{
    while (SimWindow* current = window(id)) {
        if (!current->parent)
            return id;
        id = current->parent;
    }
    return 0;
}

void SimulatedDesktop::setFocus(WindowId id)
{
    if (!window(id))
        return;
    m_focus = id;
    // The focus may be on a child, but only its top-level window becomes the foreground and moves
    // to the top.
    m_foreground = topLevelOf(id);
    bringToTop(m_foreground);
}

void SimulatedDesktop::minimise(WindowId id)
{
    if (SimWindow* target = window(id))
        target->minimised = true;
}

QString SimulatedDesktop::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

bool SimulatedDesktop::Matches(
    const SimWindow& window, const QString& className, const QString& title)
{
    // A null title matches any text, while an empty but non-null one matches only windows without
    // text.
    return window.className.compare(className, Qt::CaseInsensitive) == 0
        && (title.isNull() || window.text.compare(title, Qt::CaseInsensitive) == 0);
}

WindowId SimulatedDesktop::findWindow(const QString& className, const QString& title)
{
    settle();
    // The list is topmost first, so of several matches the one on top is returned.
    for (WindowId id : std::as_const(m_topLevels)) {
        if (Matches(m_windows.at(id), className, title))
            return id;
    }
    return 0;
}

WindowId SimulatedDesktop::findChildWindow(
    WindowId parent, WindowId after, const QString& className, const QString& title)
{
    settle();
    SimWindow* owner = window(parent);
    if (!owner)
        return 0;
    const QList<WindowId>& children = owner->children;
    qsizetype start = 0;
    if (after) {
        // The search goes on behind the given child: at index 2 it resumes at 3. If the window is
        // not a child of this parent, indexOf() gives -1, start becomes 0 and nothing is found.
        start = children.indexOf(after) + 1;
        if (start == 0)
            return 0;
    }
    for (qsizetype i = start; i < children.size(); ++i) {
        if (Matches(m_windows.at(children.at(i)), className, title))
            return children.at(i);
    }
    return 0;
}

WindowId SimulatedDesktop::firstChild(WindowId parent)
{
    settle();
    SimWindow* owner = window(parent);
    return owner && !owner->children.isEmpty() ? owner->children.first() : 0;
}

WindowId SimulatedDesktop::dialogItem(WindowId dialog, int controlId)
{
    settle();
    SimWindow* owner = window(dialog);
    if (!owner)
        return 0;
    // Only direct children are searched, not windows nested deeper.
    for (WindowId child : std::as_const(owner->children)) {
        if (m_windows.at(child).controlId == controlId)
            return child;
    }
    return 0;
}

int SimulatedDesktop::controlId(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target ? target->controlId : 0;
}

WindowId SimulatedDesktop::parentWindow(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target ? target->parent : 0;
}

bool SimulatedDesktop::isWindow(WindowId id)
{
    settle();
    return window(id) != nullptr;
}

QString SimulatedDesktop::className(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target ? target->className : QString();
}

QString SimulatedDesktop::windowText(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target ? target->text : QString();
}

bool SimulatedDesktop::setWindowText(WindowId id, const QString& text)
{
    settle();
    SimWindow* target = window(id);
    if (!target)
        return false;
    target->text = text;
    return true;
}

qintptr SimulatedDesktop::dispatch(WindowId id, quint32 message, quintptr wParam, qintptr lParam)
{
    // Looked up again here because a posted message may arrive after its window has been
    // destroyed.
    SimWindow* target = window(id);
    if (!target)
        return 0;
    // A click moves the focus before the owner sees the message, so its handler already finds the
    // clicked window focused.
    if (message == WindowMessage::LButtonDown)
        setFocus(id);
    return target->owner ? target->owner->handleMessage(id, message, wParam, lParam) : 0;
}

qintptr SimulatedDesktop::sendMessage(WindowId id, quint32 message, quintptr wParam, qintptr lParam)
{
    // Messages posted earlier are delivered here first, so a sent message does not overtake them.
    settle();
    if (!window(id))
        return 0;
    m_messages.append({ id, message, wParam, lParam, false });
    return dispatch(id, message, wParam, lParam);
}

bool SimulatedDesktop::postMessage(WindowId id, quint32 message, quintptr wParam, qintptr lParam)
{
    settle();
    if (!window(id))
        return false;
    m_messages.append({ id, message, wParam, lParam, true });
    // The message is due at once but runs only in the next settling call, so the caller gets its
    // answer before the owner reacts. The owner's result is dropped.
    schedule(0, [=] { dispatch(id, message, wParam, lParam); });
    return true;
}

void SimulatedDesktop::sendKey(quint8 virtualKey, bool down)
{
    settle();
    // The log takes every press and release, Control included, with the focus at that moment.
    m_keys.append({ virtualKey, down, m_focus });
    if (virtualKey == VirtualKey::Control) {
        m_ctrlDown = down;
        return;
    }
    // Without a focused window the key goes to the foreground window. Only presses are delivered:
    // Control down, V down, V up, Control up makes one handleKey() call, for V with ctrlHeld true.
    const WindowId target = window(m_focus) ? m_focus : m_foreground;
    SimWindow* receiver = window(target);
    if (down && receiver && receiver->owner)
        receiver->owner->handleKey(target, virtualKey, m_ctrlDown);
}

bool SimulatedDesktop::setForegroundWindow(WindowId id)
{
    settle();
    if (!window(id))
        return false;
    setFocus(id);
    return true;
}

WindowId SimulatedDesktop::foregroundWindow()
{
    settle();
    return m_foreground;
}

bool SimulatedDesktop::isMinimised(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target && target->minimised;
}

void SimulatedDesktop::restoreWindow(WindowId id)
{
    settle();
    if (SimWindow* target = window(id)) {
        target->minimised = false;
        // Counts each restore request, even when the window was not minimised.
        ++target->restoreCount;
    }
}

qint64 SimulatedDesktop::processIdOfWindow(WindowId id)
{
    settle();
    SimWindow* target = window(id);
    return target && target->owner ? target->owner->processId() : 0;
}

QString SimulatedDesktop::programFileOfProcess(qint64 processId)
{
    for (const auto& program : m_programs) {
        if (program->processId() == processId)
            return program->programFile();
    }
    return QString();
}

bool SimulatedDesktop::startProcess(const QString& program)
{
    settle();
    // Recorded before the search, so a request for a program that is not installed also shows in
    // startedPrograms().
    m_started.append(program);
    const QString wanted = QDir::cleanPath(program);
    for (const auto& candidate : m_programs) {
        // Paths are compared after cleanPath() and without regard to case, so
        // "C:/AOL/../AOL/aol.exe" finds "c:/aol/aol.exe".
        if (QDir::cleanPath(candidate->programFile()).compare(wanted, Qt::CaseInsensitive) == 0)
            return candidate->launch();
    }
    return false;
}
