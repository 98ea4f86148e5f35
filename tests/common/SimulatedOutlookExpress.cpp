/*
 * Plays a mail client on the simulated desktop by building its windows and reacting to commands
 * and keys. Commands schedule a compose window or picture dialog after the delay set in the
 * options; keys then paste clipboard text or confirm the dialog. Field and body text lives in the
 * desktop's windows, while m_composes remembers which window plays which part and which pictures
 * went in. At most one picture dialog is open at a time, held in m_dialog until Enter confirms it.
 */
#include "common/SimulatedOutlookExpress.h"

#include <QClipboard>
#include <QGuiApplication>

// The picture's place in a body is exactly this string, so a test can compare against a call with
// the same path.
QString PictureMark(const QString& path)
{
    return QStringLiteral("<img src=\"%1\">").arg(path);
}

SimulatedOutlookExpress::SimulatedOutlookExpress(SimulatedDesktop& desktop, qint64 processId)
    : SimulatedProgram(
        desktop, QStringLiteral("C:/Program Files/Outlook Express/msimn.exe"), processId)
{
}

void SimulatedOutlookExpress::start()
{
    m_main = m_desktop.createWindow(this, 0, QStringLiteral("Outlook Express Browser Class"),
        QStringLiteral("Inbox - Outlook Express"));
}

WindowId SimulatedOutlookExpress::openCompose(const QString& title)
{
    Compose created;
    created.window = m_desktop.createWindow(this, 0, QStringLiteral("ATH_Note"), title);
    const WindowId envelope
        = m_desktop.createWindow(this, created.window, QStringLiteral("OE_Envelope"));
    // compose() reads edit 1 as To, 2 as Cc and 3 as subject; edit 0 is not reported. With a
    // richEditCount of 2, Cc and subject come back as null strings.
    for (int i = 0; i < options.richEditCount; ++i)
        created.richEdits.append(
            m_desktop.createWindow(this, envelope, QStringLiteral("RICHEDIT")));
    const WindowId host
        = m_desktop.createWindow(this, created.window, QStringLiteral("ME_DocHost"));
    const WindowId server = m_desktop.createWindow(this, host, QStringLiteral("##MimeEdit_Server"));
    created.body = m_desktop.createWindow(this, server, QStringLiteral("Internet Explorer_Server"));
    m_composes.append(created);
    // A new message starts in its To field.
    m_desktop.setFocus(created.richEdits.size() > 1 ? created.richEdits.at(1) : created.window);
    return created.window;
}

QList<WindowId> SimulatedOutlookExpress::composeWindows() const
{
    m_desktop.settle(); // what is due on the clock has happened before anyone looks
    QList<WindowId> windows;
    for (const Compose& compose : m_composes) {
        // Closed windows stay in m_composes, so each entry is checked against the desktop. The
        // result is in order of opening, not topmost first.
        if (m_desktop.window(compose.window))
            windows.append(compose.window);
    }
    return windows;
}

SimulatedCompose SimulatedOutlookExpress::compose(WindowId window) const
{
    auto& desktop = m_desktop;
    if (!window)
        window = desktop.findWindow(QStringLiteral("ATH_Note"));
    SimulatedCompose result;
    for (const Compose& compose : m_composes) {
        if (compose.window != window || !desktop.window(window))
            continue;
        const auto field = [&](int i) {
            return i < compose.richEdits.size() ? desktop.window(compose.richEdits.at(i))->text
                                                : QString();
        };
        result = { window, field(1), field(2), field(3), desktop.window(compose.body)->text,
            compose.pictures };
    }
    return result;
}

// Accepts the compose window or anything inside it, and gives null once it is destroyed. The
// pointer leads into m_composes, so it must not be kept across openCompose(), which appends to
// that list.
SimulatedOutlookExpress::Compose* SimulatedOutlookExpress::composeOf(WindowId window)
{
    const WindowId top = m_desktop.topLevelOf(window);
    for (Compose& compose : m_composes) {
        if (compose.window == top)
            return &compose;
    }
    return nullptr;
}

qintptr SimulatedOutlookExpress::handleMessage(
    WindowId window, quint32 message, quintptr wParam, qintptr)
{
    if (message != WindowMessage::Command)
        return 0;
    // The command is in the low 16 bits: a wParam of 106001 (65536 + 40465) still means 40465.
    const int command = int(wParam & 0xFFFF);
    if (window == m_main && command == NewMessageCommand && options.composeDelayMs >= 0)
        m_desktop.schedule(options.composeDelayMs, [this] { openCompose(); });
    // The command may go to any window inside a compose window. A negative delay leaves it without
    // effect.
    if (command == InsertPictureCommand && composeOf(window) && options.pictureDialogDelayMs >= 0)
        m_desktop.schedule(
            options.pictureDialogDelayMs, [this, window] { openPictureDialog(window); });
    return 0;
}

void SimulatedOutlookExpress::openPictureDialog(WindowId compose)
{
    // The compose window may have closed during the delay, and a second request is dropped while a
    // dialog is open.
    if (!m_desktop.window(compose) || m_dialog.window)
        return;
    m_dialog
        = { m_desktop.createWindow(this, 0, QStringLiteral("Internet Explorer_TridentDlgFrame"),
                QStringLiteral("Picture")),
              compose, QString() };
    WindowId field = m_dialog.window;
    if (options.pictureDialogHasServer)
        field = m_desktop.createWindow(
            this, m_dialog.window, QStringLiteral("Internet Explorer_Server"));
    // Focus may land on the inner window or the frame; paste() and handleKey() accept both because
    // they compare the top-level window.
    m_desktop.setFocus(field);
}

void SimulatedOutlookExpress::confirmPictureDialog()
{
    // Recorded even if nothing was pasted, or if the compose window has closed since; in that
    // second case the dialog just closes.
    m_dialogEntries.append(m_dialog.source);
    if (Compose* compose = composeOf(m_dialog.compose)) {
        compose->pictures.append(m_dialog.source);
        m_desktop.window(compose->body)->text += PictureMark(m_dialog.source);
        m_desktop.destroyWindow(m_dialog.window);
        // Destroying the dialog clears the focus, so it is given to the body afterwards and the
        // next paste lands there.
        m_desktop.setFocus(compose->body);
    } else {
        m_desktop.destroyWindow(m_dialog.window);
    }
    // Clearing the record lets openPictureDialog() open a new dialog.
    m_dialog = {};
}

void SimulatedOutlookExpress::paste(WindowId target)
{
    const QString text = QGuiApplication::clipboard()->text();
    // In the dialog a paste replaces the source, so the last one counts; elsewhere it is appended
    // to the window's text.
    if (m_dialog.window && m_desktop.topLevelOf(target) == m_dialog.window)
        m_dialog.source = text;
    else if (SimWindow* field = m_desktop.window(target))
        field->text += text;
}

void SimulatedOutlookExpress::handleKey(WindowId focus, quint8 key, bool ctrlHeld)
{
    const bool inDialog = m_dialog.window && m_desktop.topLevelOf(focus) == m_dialog.window;
    if (ctrlHeld && key == 'V')
        paste(focus);
    else if (key == VirtualKey::Return && inDialog)
        confirmPictureDialog();
    else if (key == VirtualKey::Return && m_desktop.window(focus))
        m_desktop.window(focus)->text += QStringLiteral("\r\n");
}
