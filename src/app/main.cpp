#include "app/SingleInstance.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"

#include <QMessageBox>

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    SingleInstance instance;
    if (!SingleInstance::skipsCheck(app.arguments()) && instance.handOverToRunningCopy())
        return 0;
    instance.listen();
    try {
        Tfrm_VLMMain window;
        window.show();
        // Without a window manager nothing else gives the new window the keyboard.
        window.activateWindow();
        return app.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Velloma"), QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
