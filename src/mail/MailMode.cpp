#include "mail/MailMode.h"

#include "app/UserPrompts.h"
#include "mail/AolClient.h"
#include "mail/Automation.h"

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
