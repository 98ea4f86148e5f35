#include "app/VellomaApplication.h"

#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "platform/FontConfigAhead.h"

namespace {

// Before the application object is made, which takes a moment of its own.
int& StartingFontsAhead(int& argc)
{
    FontConfigAhead::Start();
    return argc;
}

} // namespace

VellomaApplication::VellomaApplication(int& argc, char** argv)
    : QApplication(StartingFontsAhead(argc), argv)
{
    setApplicationName(QStringLiteral("Velloma"));
    setDesktopFileName(QStringLiteral("com.velloma.Velloma")); // the installed desktop entry
    setApplicationDisplayName(QStringLiteral("Velloma"));
    setOrganizationName(QStringLiteral("Tarsel"));
}

VellomaApplication::~VellomaApplication()
{
    FontConfigAhead::Finish();
}

bool VellomaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const VellomaError& error) {
        ShowApplicationError(error.text());
    } catch (const std::exception& error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
