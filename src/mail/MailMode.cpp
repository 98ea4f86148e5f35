/*
 * Chooses the mail route the program starts with and creates the AOL client that the choice
 * consults. The tests run in order of precedence: Ctrl held down, AOL installed, Outlook Express
 * running, then a desktop mail program; with none of these the default mode stands.
 */
#include "mail/MailMode.h"

#include "base/UserPrompts.h"
#include "mail/AolClient.h"
#include "mail/Automation.h"
#include "mail/DesktopMailFinder.h"
#include "mail/OutlookExpressDelivery.h"
#include "mail/WindowSystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

std::unique_ptr<AolClient> CreateProgramAolClient(QWidget* mainWindow)
{
    auto aol = std::make_unique<AolClient>(Windows(), AutomationClock());
    // The handler may run after the window is gone; the QPointer is null by then, and the program
    // still exits.
    QPointer<QWidget> window(mainWindow);
    aol->setLaunchTimedOutHandler([window](const QString& message) {
        ShowMessageBox(message, MessageButtons::Ok);
        if (window)
            window->close();
        QCoreApplication::exit(0);
    });
    return aol;
}

MailMode StartingMailMode(AolClient& aol)
{
    // Installed first: the look-up may take a moment, and Ctrl counts as it is afterwards.
    const bool aolInstalled = aol.IsAolInstalled();
    // Asks for the keys held at this moment, not those of the last event handled.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
        return {};
    if (aolInstalled)
        return { MailRoute::Aol };
    if (Windows().findWindow(OutlookExpressDelivery::MainWindowClass))
        return {};
    if (const auto program = DesktopMailFinder::InstalledProgram())
        return { MailRoute::DesktopMail, *program };
    return {};
}
