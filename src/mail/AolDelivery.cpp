/*
 * Fills in a mail message by finding the client's windows and sending them text, clicks and
 * commands. DeliverToAol gets a message from FindAolCompose, reused or newly opened, then sets the
 * fields, inserts the picture and pastes the plain message and the signature into the body.
 * Pauses, idle waits and window waits separate the steps that the client needs time to carry out,
 * so their order matters.
 */
#include "mail/AolDelivery.h"

#include "mail/AolClient.h"
#include "mail/MessageBody.h"
#include "mail/WaitCursor.h"
#include "mail/WindowSearch.h"

#include <QFileInfo>

namespace {
const QString ComposeClass = QStringLiteral("AOL Child");
const QString FieldClass = QStringLiteral("_AOL_Edit");
const QString PlainRichEditClass = QStringLiteral("RICHCNTL");
const QString FileDialogClass = QStringLiteral("#32770");
const QString FileDialogTitle = QStringLiteral("Open");
const QString QuestionClass = QStringLiteral("_AOL_Modal");
const QString ResizeQuestionTitle = QStringLiteral("Resize this image?");
const QString QuestionButtonClass = QStringLiteral("_AOL_Icon");
} // namespace

AolComposeSettings ComposeSettingsFor(const AolEdition& edition)
{
    // Later rules override earlier ones.
    AolComposeSettings settings { QStringLiteral("Write Mail"), PlainRichEditClass, 'M' };
    // Replaces all three settings, while the later rules change one each: a UK client of version 5
    // that is not CompuServe ends with "Write Email", "RICHCNTL" and 'E'.
    if (edition.AolIsCompuServe)
        settings = { QStringLiteral("Create Mail"), QStringLiteral("CS_RICHCNTL"), 'M' };
    if (edition.AolIsAU)
        settings.title = QStringLiteral("Write e-mail");
    if (edition.AolIsUK)
        settings.newMailKey = 'E';
    if (edition.AolIsUK && edition.AolIsVersion5)
        settings.title = QStringLiteral("Write Email");
    return settings;
}

bool AolDelivery::reusable(WindowId window)
{
    // The plain rich edit class whatever the edition: a CompuServe message is never reused.
    WindowSystem& windows = m_body.windows();
    // The three fields and the body must all be present, so another kind of document on top is not
    // mistaken for a message.
    return window && FindNthChild(windows, window, FieldClass, 1)
        && FindNthChild(windows, window, FieldClass, 2)
        && FindNthChild(windows, window, FieldClass, 3)
        && windows.findChildWindow(window, 0, PlainRichEditClass);
}

void AolDelivery::bringClientForward()
{
    WindowSystem& windows = m_body.windows();
    const WindowId main = m_body.aol().AolMainWindow();
    if (windows.isMinimised(main))
        windows.restoreWindow(main);
    windows.setForegroundWindow(main);
}

AolCompose AolDelivery::FindAolCompose()
{
    AolClient& aol = m_body.aol();
    WindowSystem& windows = m_body.windows();
    AolCompose found;
    if (!aol.EnsureAolRunning())
        return found;
    // Read only after EnsureAolRunning, because detection is what sets the edition flags.
    const AolComposeSettings settings = ComposeSettingsFor(aol.edition());
    const WindowId topmost = windows.firstChild(aol.AolMdiClient());
    if (reusable(topmost)) {
        found.compose = topmost;
    } else {
        // The shortcut is keyboard input and reaches the window in front, so the client has to be
        // there first, with a pause to let the switch take effect.
        bringClientForward();
        aol.PumpMessagesFor(BeforeNewMailKeyMs);
        SendCtrlShortcut(windows, settings.newMailKey);
        aol.WaitForAolIdle(IdleSeconds);
        aol.PumpMessagesFor(AfterNewMailKeyMs);
        found.compose
            = windows.findChildWindow(aol.AolMdiClient(), 0, ComposeClass, settings.title);
    }
    if (!found.compose)
        return found;
    // Fields are told apart only by their order among the children of one class, counted from 1.
    // One that is not found stays 0, and callers judge success by compose alone.
    found.to = FindNthChild(windows, found.compose, FieldClass, 1);
    found.cc = FindNthChild(windows, found.compose, FieldClass, 2);
    found.subject = FindNthChild(windows, found.compose, FieldClass, 3);
    found.body = FindNthChild(windows, found.compose, settings.richEditClass, 1);
    return found;
}

bool AolDelivery::DeliverToAol(
    const QString& renderedFile, const QString& to, const QString& cc, const QString& subject)
{
    const AolCompose compose = FindAolCompose();
    if (!compose.compose)
        return false;
    WindowSystem& windows = m_body.windows();
    WaitCursor waiting;
    SetFieldText(windows, compose.to, to);
    SetFieldText(windows, compose.cc, cc);
    SetFieldText(windows, compose.subject, subject);
    ClickAtOrigin(windows, compose.body);
    insertPicture(compose.body, renderedFile);
    m_body.PastePlainMessage(compose.body, false);
    m_body.PasteSignature(compose.body);
    // Needed here as well, since a reused message skips the call in FindAolCompose.
    bringClientForward();
    return true;
}

void AolDelivery::insertPicture(WindowId body, const QString& renderedFile)
{
    AolClient& aol = m_body.aol();
    WindowSystem& windows = m_body.windows();
    MessagePump& pump = aol.pump();
    // Posted rather than sent: a sent command would not return while the client's file dialog is
    // open, and that dialog is answered below.
    PostCommand(windows, body, InsertPictureCommand);
    aol.WaitForAolIdle(IdleSeconds);
    // The idle wait before this also ends at its time limit, so the dialog gets up to 5 seconds of
    // its own to appear.
    const WindowId dialog = pump.WaitForWindow(FileDialogLimitMs,
        [&windows] { return windows.findWindow(FileDialogClass, FileDialogTitle); });
    pump.PumpMessagesFor(AfterFileDialogMs);
    // Without the dialog these reach no window.
    windows.setWindowText(
        windows.dialogItem(dialog, FileNameControl), QFileInfo(renderedFile).absoluteFilePath());
    ClickControl(windows, windows.dialogItem(dialog, OkButton));
    aol.WaitForAolIdle(IdleSeconds);
    const WindowId question = pump.WaitForWindow(ResizeQuestionLimitMs,
        [&windows] { return windows.findWindow(QuestionClass, ResizeQuestionTitle); });
    // The question need not appear; without it in 5 seconds there is nothing to answer and
    // delivery goes on.
    if (!question)
        return;
    pump.PumpMessagesFor(BeforeResizeAnswerMs);
    ClickControl(windows, FindNthChild(windows, question, QuestionButtonClass, 2));
}
