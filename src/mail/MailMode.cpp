#include "mail/MailMode.h"

#include "app/UserPrompts.h"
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
    QPointer<QWidget> window(mainWindow);
    aol->setLaunchTimedOutHandler([window](const QString& message) {
        ShowMessageBox(message, MessageStyle::Ok);
        if (window)
            window->close();
        QCoreApplication::exit(0);
    });
    return aol;
}

bool StartsInOutlookExpressMode(AolClient& aol)
{
    // Installed first: the look-up may take a moment, and Ctrl counts as it is afterwards.
    const bool aolInstalled = aol.IsAolInstalled();
    return !aolInstalled || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
}

std::optional<DesktopMailProgram> StartsInDesktopMailMode(bool useOutlookExpress)
{
    if (!useOutlookExpress || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
        || Windows().findWindow(OutlookExpressDelivery::MainWindowClass))
        return std::nullopt;
    return DesktopMailFinder::InstalledProgram();
}
