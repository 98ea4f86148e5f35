/*
 * Starts the program, or hands the given files to a copy already running and ends with 0.
 * Otherwise it listens for later copies and runs the main window. Files from the command line and
 * from other copies share one waiting list until startupFinished, and after that are opened as
 * they come.
 */
#include "app/GivenFiles.h"
#include "app/SingleInstance.h"
#include "app/Tfrm_VLMMain.h"
#include "app/Translations.h"
#include "app/VellomaApplication.h"

#include <QLocale>
#include <QMessageBox>

#include <utility>

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    InstallTranslations(QLocale::system().uiLanguages());
    SingleInstance instance;
    const QStringList givenFiles = SingleInstance::GivenFiles(app.arguments());
    if (!SingleInstance::skipsCheck(app.arguments()) && instance.handOverToRunningCopy(givenFiles))
        return 0;
    instance.listen();
    // Takes what is thrown outside event handling, such as by the window's constructor;
    // VellomaApplication::notify deals with the rest.
    try {
        Tfrm_VLMMain window;
        // Files handed over while the start-up still runs (its questions are modal) wait for it.
        QStringList waiting = givenFiles;
        bool started = false;
        QObject::connect(&window, &Tfrm_VLMMain::startupFinished, &window, [&] {
            // Set before the waiting files are opened: files that arrive meanwhile are then opened
            // directly, not added to a list that has already been emptied.
            started = true;
            OpenGivenFiles(window, std::exchange(waiting, {}));
        });
        QObject::connect(
            &instance, &SingleInstance::filesReceived, &window, [&](const QStringList& files) {
                if (!started) {
                    waiting += files;
                    return;
                }
                window.activateWindow();
                OpenGivenFiles(window, files);
            });
        window.show();
        // Without a window manager nothing else gives the new window the keyboard.
        window.activateWindow();
        return app.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(
            nullptr, QStringLiteral("Velloma"), QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
