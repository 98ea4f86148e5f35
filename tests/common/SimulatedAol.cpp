/*
 * Plays the AOL client on a SimulatedDesktop: it creates the windows, answers messages and keys,
 * and lets its reactions come after delays on the desktop's clock. The new-mail key opens a
 * compose window; an insert-picture command to its body leads to the file dialog, perhaps the
 * resize question, and then a mark in the body text. Window ids are 0 when there is no window, and
 * ids kept after a window closes are checked against the desktop before use. Tests read the
 * outcome through compose and the other queries.
 */
#include "common/SimulatedAol.h"

#include "base/Clock.h"
#include "common/AolDatabaseFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

struct EditionFacts {
    quint8 buildMajor, buildMinor;
    const char* version;
    const char* frameTitle;
    const char* composeTitle;
    const char* richEdit;
    char newMailKey;
};

const EditionFacts& FactsOf(SimulatedAol::Edition edition)
{
    // Indexed by the value of Edition, so the rows must keep the order of that enum, and a new
    // edition needs a row here.
    static const EditionFacts facts[] = {
        { 150, 1, "9.0", "America Online", "Write Mail", "RICHCNTL", 'M' }, // US
        { 142, 7, "5.0", "AOL", "Write Email", "RICHCNTL", 'E' }, // UK, version 5
        { 162, 3, "7.0", "AOL", "Write Mail", "RICHCNTL", 'E' }, // UK, other version
        { 140, 5, "6.0", "AOL", "Write e-mail", "RICHCNTL", 'M' }, // AU
        { 142, 2, "2000.0", "CompuServe 2000", "Create Mail", "CS_RICHCNTL", 'M' }, // CompuServe
    };
    return facts[int(edition)];
}

const QString ChildClass = QStringLiteral("AOL Child");
const QString EditClass = QStringLiteral("_AOL_Edit");
const QString IconClass = QStringLiteral("_AOL_Icon");

} // namespace

SimulatedAol::SimulatedAol(
    SimulatedDesktop& desktop, Edition edition, const QString& folder, qint64 processId)
    : SimulatedProgram(desktop, folder + QStringLiteral("/aol.exe"), processId)
    , m_edition(edition)
    , m_folder(folder)
{
    // Puts a program file and a client database on disk, so that the folder carries the build
    // number and version text of the chosen edition.
    const EditionFacts& facts = FactsOf(edition);
    AolDbFixture::WriteFile(programFile(), QByteArray("MZ"));
    AolDbFixture::ClientDatabase(facts.buildMajor, facts.buildMinor, facts.version).write(folder);
}

QString SimulatedAol::composeTitle() const
{
    return QString::fromLatin1(FactsOf(m_edition).composeTitle);
}
QString SimulatedAol::richEditClass() const
{
    return QString::fromLatin1(FactsOf(m_edition).richEdit);
}
quint8 SimulatedAol::newMailKey() const
{
    return quint8(FactsOf(m_edition).newMailKey);
}

void SimulatedAol::start()
{
    openMainWindow();
    openWelcome();
}

bool SimulatedAol::launch()
{
    if (running())
        return true;
    // A negative delay plays a launch that reports success but never shows a window. The welcome
    // delay starts when the main window opens: with delays of 500 and 300 the welcome window comes
    // at 800 ms.
    if (options.launchDelayMs >= 0) {
        m_desktop.schedule(options.launchDelayMs, [this] {
            openMainWindow();
            m_desktop.schedule(options.welcomeDelayMs, [this] { openWelcome(); });
        });
    }
    return true;
}

void SimulatedAol::openMainWindow()
{
    if (running())
        return;
    m_main = m_desktop.createWindow(
        this, 0, QStringLiteral("AOL Frame25"), QString::fromLatin1(FactsOf(m_edition).frameTitle));
    m_toolbar = m_desktop.createWindow(this, m_main, QStringLiteral("AOL Toolbar"));
    m_mdi = m_desktop.createWindow(this, m_main, QStringLiteral("MDIClient"));
}

void SimulatedAol::openWelcome()
{
    // The client may have quit during the welcome delay, and then there is no MDI window to put
    // this in.
    if (running())
        m_desktop.createWindow(this, m_mdi, ChildClass, QStringLiteral("Welcome"));
}

void SimulatedAol::quit()
{
    // The dialog and the question are created without a parent, so they are closed by their own
    // ids. The entries in m_composes stay; lookups skip those whose windows are gone.
    m_desktop.destroyWindow(m_dialog);
    m_desktop.destroyWindow(m_question);
    m_desktop.destroyWindow(m_main);
    m_main = m_mdi = m_toolbar = m_dialog = m_question = 0;
}

bool SimulatedAol::running() const
{
    // Asks the desktop too, so a main window destroyed by other means also counts as not running.
    return m_main && m_desktop.window(m_main);
}

WindowId SimulatedAol::openCompose(const QString& title)
{
    ComposeWindows created;
    // A null title means the edition's own; an empty but non-null one is used as it is.
    created.window
        = m_desktop.createWindow(this, m_mdi, ChildClass, title.isNull() ? composeTitle() : title);
    m_desktop.bringToTop(created.window);
    // The order is fixed: compose() reads these three as to, cc and subject.
    for (int i = 0; i < 3; ++i)
        created.edits.append(m_desktop.createWindow(this, created.window, EditClass));
    created.body = m_desktop.createWindow(this, created.window, richEditClass());
    m_desktop.createWindow(this, created.window, IconClass, QStringLiteral("Send Now"), 0x200);
    m_composes.append(created);
    m_desktop.setFocus(created.edits.first());
    return created.window;
}

QList<WindowId> SimulatedAol::composeWindows() const
{
    m_desktop.settle(); // what is due on the clock has happened before anyone looks
    QList<WindowId> windows;
    for (const ComposeWindows& compose : m_composes) {
        if (m_desktop.window(compose.window))
            windows.append(compose.window);
    }
    return windows;
}

SimulatedAol::Compose SimulatedAol::compose(WindowId window) const
{
    // Settled before the window is chosen, since a delayed event that is now due may change which
    // one comes first.
    m_desktop.settle();
    // Window 0 stands for the first child of the MDI window. If that is not a compose window, such
    // as the welcome window, the result stays empty.
    if (!window && m_desktop.window(m_mdi) && !m_desktop.window(m_mdi)->children.isEmpty())
        window = m_desktop.window(m_mdi)->children.first();
    Compose result;
    for (const ComposeWindows& compose : m_composes) {
        if (compose.window != window || !m_desktop.window(window))
            continue;
        const auto text = [this](WindowId id) { return m_desktop.window(id)->text; };
        result.window = window;
        result.to = text(compose.edits.at(0));
        result.cc = text(compose.edits.at(1));
        result.subject = text(compose.edits.at(2));
        result.body = text(compose.body);
        result.pictures = compose.pictures;
        result.scrolledToTop = compose.scrolledToTop;
    }
    return result;
}

WindowId SimulatedAol::fileDialog() const
{
    return m_desktop.window(m_dialog) ? m_dialog : 0;
}
WindowId SimulatedAol::resizeQuestion() const
{
    return m_desktop.window(m_question) ? m_question : 0;
}
bool SimulatedAol::busy() const
{
    // The end is exclusive: at m_busyUntil itself the client is idle again.
    return m_desktop.clock().nowMs() < m_busyUntil;
}

void SimulatedAol::setBusy(int ms)
{
    // Extends the busy time but never shortens it. At 1000 with the end at 1500, 200 ms more
    // changes nothing, while 600 moves the end to 1600.
    m_busyUntil = std::max(m_busyUntil, m_desktop.clock().nowMs() + ms);
}

// The pointer leads into m_composes and may dangle once another compose window is added, so
// delayed work keeps the window id and looks it up again.
SimulatedAol::ComposeWindows* SimulatedAol::composeOfBody(WindowId body)
{
    for (ComposeWindows& compose : m_composes) {
        if (compose.body == body && m_desktop.window(body))
            return &compose;
    }
    return nullptr;
}

qintptr SimulatedAol::handleMessage(WindowId window, quint32 message, quintptr wParam, qintptr)
{
    // The reply is how a caller learns that the client is busy: 1 while it is, 0 when idle. The
    // queries are counted as well.
    if (window == m_mdi && message == WindowMessage::SetCursor) {
        ++m_cursorQueries;
        return busy() ? 1 : 0;
    }
    // A command message carries the control id in the low 16 bits of wParam; the upper bits hold
    // the notification code and are dropped.
    const int command = int(wParam & 0xFFFF);
    if (window == m_dialog && message == WindowMessage::Command)
        fileDialogCommand(command);
    else if (window == m_question && message == WindowMessage::Command)
        resizeCommand(command);
    else if (ComposeWindows* compose = composeOfBody(window)) {
        if (message == WindowMessage::Command && command == InsertPictureCommand) {
            setBusy(options.busyMs);
            // With a negative delay the client turns busy but the dialog never appears.
            if (options.fileDialogDelayMs >= 0)
                m_desktop.schedule(
                    options.fileDialogDelayMs, [this, window] { openFileDialog(window); });
        } else if (message == WindowMessage::Command && command == PasteCommand) {
            paste(window);
        } else if (message == WindowMessage::VScroll && wParam == MessageParam::ScrollTop) {
            compose->scrolledToTop = true;
        }
    }
    return 0;
}

void SimulatedAol::handleKey(WindowId focus, quint8 key, bool ctrlHeld)
{
    // Shortcuts work only while the client is on screen and in front.
    const bool usable = running() && !m_desktop.window(m_main)->minimised
        && m_desktop.topLevelOf(focus) == m_main;
    // The key differs by edition, so another edition's shortcut does nothing here. The compose
    // window opens after a delay, and by then the client may have quit, hence the second check of
    // running().
    if (usable && ctrlHeld && key == newMailKey()) {
        setBusy(options.busyMs);
        m_desktop.schedule(options.composeDelayMs, [this] {
            if (running())
                openCompose();
        });
    }
}

void SimulatedAol::openFileDialog(WindowId body)
{
    // The compose window may have closed during the delay, and a second command may come due while
    // a dialog is open; neither opens another.
    if (!composeOfBody(body) || fileDialog())
        return;
    m_dialog = m_desktop.createWindow(this, 0, QStringLiteral("#32770"), QStringLiteral("Open"));
    m_dialogBody = body;
    const WindowId field = m_desktop.createWindow(
        this, m_dialog, QStringLiteral("Edit"), QString(), FileNameControl);
    m_desktop.createWindow(
        this, m_dialog, QStringLiteral("Button"), QStringLiteral("&Open"), OkButton);
    m_desktop.createWindow(
        this, m_dialog, QStringLiteral("Button"), QStringLiteral("Cancel"), CancelButton);
    m_desktop.setFocus(field);
}

void SimulatedAol::fileDialogCommand(int command)
{
    if (command != OkButton && command != CancelButton)
        return;
    // Read before the dialog is destroyed, because the name field goes with it. The text is taken
    // as typed, without a check that the file exists.
    const QString file = m_desktop.window(m_desktop.dialogItem(m_dialog, FileNameControl))->text;
    // Copied, because a later dialog may overwrite m_dialogBody while the resize question is still
    // waiting for its delay.
    const WindowId body = m_dialogBody;
    m_desktop.destroyWindow(m_dialog);
    m_dialog = 0;
    // Cancel leaves no trace in m_openedFiles and inserts nothing.
    if (command == CancelButton)
        return;
    m_openedFiles.append(file);
    setBusy(options.busyMs);
    if (options.asksResize)
        m_desktop.schedule(options.resizeDelayMs, [this, file, body] { askResize(file, body); });
    else
        insertPicture(file, body);
}

void SimulatedAol::askResize(const QString& file, WindowId body)
{
    m_question = m_desktop.createWindow(
        this, 0, QStringLiteral("_AOL_Modal"), QStringLiteral("Resize this image?"));
    m_questionFile = file;
    m_questionBody = body;
    m_desktop.createWindow(this, m_question, IconClass, QStringLiteral("Yes"), 0x301);
    m_desktop.createWindow(this, m_question, IconClass, QStringLiteral("No"), 0x302);
    m_desktop.setFocus(m_question);
}

void SimulatedAol::resizeCommand(int command)
{
    // A copy of the child list, since the window that owns it is destroyed inside the loop.
    const QList<WindowId> buttons = m_desktop.window(m_question)->children;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (m_desktop.window(buttons.at(i))->controlId != command)
            continue;
        // Records the button's position counted from 1, so a match at index 0 is stored as 1.
        // Either button inserts the picture, and an unknown id leaves the question open.
        m_resizeAnswers.append(int(i) + 1);
        m_desktop.destroyWindow(m_question);
        m_question = 0;
        insertPicture(m_questionFile, m_questionBody);
        return;
    }
}

void SimulatedAol::insertPicture(const QString& file, WindowId body)
{
    // If the body closed in the meantime the picture is dropped, though m_openedFiles still lists
    // it.
    if (ComposeWindows* compose = composeOfBody(body)) {
        compose->pictures.append(file);
        m_desktop.window(body)->text += PictureMark(file);
        m_desktop.setFocus(body);
    }
}

void SimulatedAol::paste(WindowId body)
{
    // The client's own format comes first; its data is the text's bytes, perhaps zero-ended.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QString text;
    if (data && data->hasFormat(QLatin1String(AolMailMimeType))) {
        QByteArray bytes = data->data(QLatin1String(AolMailMimeType));
        // Cut at the first zero byte, so "Hello\0" pastes as "Hello"; without one the whole data
        // is used.
        const qsizetype end = bytes.indexOf('\0');
        text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    } else if (data) {
        text = data->text();
    }
    // Added at the end of the text, after any picture marks already there; no cursor position is
    // kept.
    m_desktop.window(body)->text += text;
}
