/*
 * Fills an Outlook Express message by finding its windows and acting on them from outside.
 * Delivery first finds or opens a compose window, then sets the address fields, puts the focus in
 * the body and adds picture, text and signature in that order. The later steps type to whatever
 * has the focus, so the order of calls matters. Waits go through the AOL client's message pump,
 * which keeps this program's own events running.
 */
#include "mail/OutlookExpressDelivery.h"

#include "mail/AolClient.h"
#include "mail/MessageBody.h"
#include "mail/WaitCursor.h"
#include "mail/WindowSearch.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

const QString OutlookExpressDelivery::MainWindowClass
    = QStringLiteral("Outlook Express Browser Class");

namespace {
const QString ComposeClass = QStringLiteral("ATH_Note");
const QString EnvelopeClass = QStringLiteral("OE_Envelope");
const QString FieldClass = QStringLiteral("RICHEDIT");
const QString BodyHostClass = QStringLiteral("ME_DocHost");
const QString BodyServerClass = QStringLiteral("##MimeEdit_Server");
const QString BrowserClass = QStringLiteral("Internet Explorer_Server");
const QString PictureDialogClass = QStringLiteral("Internet Explorer_TridentDlgFrame");
} // namespace

OutlookExpressDelivery::OutlookExpressDelivery(
    MessageBody& body, std::function<void()> showPasteCard)
    : m_body(body)
    , m_showPasteCard(std::move(showPasteCard))
{
}

// Works from the main window inwards and returns what it has found so far when a step fails, so
// callers must check the handles they need.
OeCompose OutlookExpressDelivery::FindOutlookExpressCompose()
{
    WindowSystem& windows = m_body.windows();
    MessagePump& pump = m_body.aol().pump();
    OeCompose found;
    const WindowId main = windows.findWindow(MainWindowClass);
    if (!main)
        return found;
    // One search serves both the first look and the wait, so a message already being written is
    // reused without any delay.
    const auto lookForCompose = [&windows] { return windows.findWindow(ComposeClass); };
    found.compose = lookForCompose();
    if (!found.compose) {
        SendCommand(windows, main, NewMessageCommand);
        found.compose = pump.WaitForWindow(ComposeLimitMs, lookForCompose);
        pump.PumpMessagesFor(AfterComposeMs);
    }
    if (!found.compose)
        return found;
    const WindowId envelope = windows.findChildWindow(found.compose, 0, EnvelopeClass);
    found.to = FindNthChild(windows, envelope, FieldClass, 2);
    found.cc = FindNthChild(windows, envelope, FieldClass, 3);
    found.subject = FindNthChild(windows, envelope, FieldClass, 4);
    // The editable body lies three levels down: the host in the compose window, the server in the
    // host, the browser in the server.
    const WindowId host = windows.findChildWindow(found.compose, 0, BodyHostClass);
    const WindowId server = windows.findChildWindow(host, 0, BodyServerClass);
    found.body = windows.findChildWindow(server, 0, BrowserClass);
    return found;
}

bool OutlookExpressDelivery::DeliverToOutlookExpress(
    const QString& renderedFile, const QString& to, const QString& cc, const QString& subject)
{
    const OeCompose compose = FindOutlookExpressCompose();
    // Only the message and its body are required here; the address fields are not checked.
    if (!compose.compose || !compose.body) {
        if (m_showPasteCard)
            m_showPasteCard();
        return false;
    }
    WindowSystem& windows = m_body.windows();
    WaitCursor waiting;
    SetFieldText(windows, compose.to, to);
    SetFieldText(windows, compose.cc, cc);
    SetFieldText(windows, compose.subject, subject);
    // The body must have the focus before the picture and text steps, as their keystrokes name no
    // window.
    windows.setForegroundWindow(compose.body);
    ClickAtOrigin(windows, compose.body);
    insertPicture(compose, renderedFile);
    m_body.PastePlainMessage(compose.body, true);
    m_body.PasteSignature(compose.body);
    return true;
}

void OutlookExpressDelivery::insertPicture(const OeCompose& compose, const QString& renderedFile)
{
    WindowSystem& windows = m_body.windows();
    MessagePump& pump = m_body.aol().pump();
    // The command is posted, not sent: a sent one returns only when handled, which an open dialog
    // could hold up, and the wait below would not be reached.
    PostCommand(windows, compose.compose, InsertPictureCommand);
    const WindowId dialog = pump.WaitForWindow(
        PictureDialogLimitMs, [&windows] { return windows.findWindow(PictureDialogClass); });
    pump.PumpMessagesFor(AfterPictureDialogMs);
    // Without the dialog the path and the Return key would land in the message text, so nothing is
    // typed.
    if (!dialog || !windows.findChildWindow(dialog, 0, BrowserClass))
        return;
    // The dialog gets the full path, as a relative one would depend on the other program's current
    // folder.
    QGuiApplication::clipboard()->setText(QFileInfo(renderedFile).absoluteFilePath());
    SendCtrlShortcut(windows, 'V');
    SendKeyPress(windows, VirtualKey::Return);
}
