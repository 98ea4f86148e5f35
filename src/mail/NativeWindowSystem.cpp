/*
 * Answers window questions with "none" and drops messages and keys, while process questions and
 * program starts are really carried out through /proc and QProcess.
 */
#include "mail/NativeWindowSystem.h"

#include <QFileInfo>
#include <QProcess>

// With 0 here, a search through MessagePump::WaitForWindow runs to its full limit, and
// FindOutlookExpressCompose gives up at the main window.
WindowId NativeWindowSystem::findWindow(const QString&, const QString&)
{
    return 0;
}

WindowId NativeWindowSystem::findChildWindow(WindowId, WindowId, const QString&, const QString&)
{
    return 0;
}

WindowId NativeWindowSystem::firstChild(WindowId)
{
    return 0;
}
WindowId NativeWindowSystem::dialogItem(WindowId, int)
{
    return 0;
}
int NativeWindowSystem::controlId(WindowId)
{
    return 0;
}
WindowId NativeWindowSystem::parentWindow(WindowId)
{
    return 0;
}
// False makes MessageBody::PasteAolMailText return before it changes the clipboard.
bool NativeWindowSystem::isWindow(WindowId)
{
    return false;
}
QString NativeWindowSystem::className(WindowId)
{
    return QString();
}
QString NativeWindowSystem::windowText(WindowId)
{
    return QString();
}
bool NativeWindowSystem::setWindowText(WindowId, const QString&)
{
    return false;
}
qintptr NativeWindowSystem::sendMessage(WindowId, quint32, quintptr, qintptr)
{
    return 0;
}
bool NativeWindowSystem::postMessage(WindowId, quint32, quintptr, qintptr)
{
    return false;
}
void NativeWindowSystem::sendKey(quint8, bool)
{
}
bool NativeWindowSystem::setForegroundWindow(WindowId)
{
    return false;
}
WindowId NativeWindowSystem::foregroundWindow()
{
    return 0;
}
bool NativeWindowSystem::isMinimised(WindowId)
{
    return false;
}
void NativeWindowSystem::restoreWindow(WindowId)
{
}
qint64 NativeWindowSystem::processIdOfWindow(WindowId)
{
    return 0;
}

QString NativeWindowSystem::programFileOfProcess(qint64 processId)
{
    // 0 is what processIdOfWindow answers here for a window, and it names no process.
    if (processId <= 0)
        return QString();
    // Process 42 is looked up as /proc/42/exe, a link to its program file. The result is empty
    // when the process has ended or the link cannot be read.
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget();
}

bool NativeWindowSystem::processFilesAvailable()
{
    return QFileInfo::exists(QStringLiteral("/proc/self/exe"));
}

bool NativeWindowSystem::startProcess(const QString& program)
{
    // The program starts without arguments in its own folder and runs on independently of this
    // one.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
