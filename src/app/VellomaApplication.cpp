/*
 * Gives Qt the program's names and wraps event delivery, so that an exception thrown in a handler
 * ends in a message box.
 */
#include "app/VellomaApplication.h"

#include "base/UserPrompts.h"
#include "base/VellomaError.h"

VellomaApplication::VellomaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velloma"));
    setDesktopFileName(QStringLiteral("com.velloma.Velloma")); // the installed desktop entry
    setApplicationDisplayName(QStringLiteral("Velloma"));
    setOrganizationName(QStringLiteral("Tarsel"));
}

bool VellomaApplication::notify(QObject* receiver, QEvent* event)
{
    // VellomaError is itself a std::exception, so it is caught first; its text then skips the
    // local 8-bit decoding.
    try {
        return QApplication::notify(receiver, event);
    } catch (const VellomaError& error) {
        ShowApplicationError(error.text());
    } catch (const std::exception& error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
