/*
 * Checks which mail mode the main window picks from the stored AOL path, and what happens when the
 * client never comes up. The mode is settled while the window is constructed, so each test
 * prepares settings and simulated desktop first and creates the window afterwards.
 */
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/ManualClock.h"
#include "common/ScriptedPrompts.h"
#include "common/SimulatedAol.h"
#include "common/TestEnvironment.h"
#include "mail/AolClient.h"
#include "mail/Automation.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The mail mode chosen while the main window is created, and the end of the program when the
// AOL client does not start.
class MailModeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env.reset(); }
    void outlookExpressUnlessAolIsInstalled();
    void launchTimeoutTellsTheUserAndCloses();

private:
    TestEnvironment m_env;
};

void MailModeTest::outlookExpressUnlessAolIsInstalled()
{
    {
        // With no AOL path stored, Outlook Express is used. The block ends this window before the
        // path changes.
        Tfrm_VLMMain window;
        QVERIFY(window.useOutlookExpress());
        QVERIFY(window.aol().processFunctionsLoaded());
    }
    const QString folder = m_env.path(QStringLiteral("AOL 9.0"));
    QDir().mkpath(folder);
    QFile program(folder + QStringLiteral("/aol.exe"));
    // An empty file named aol.exe is enough for the folder to count as an installation.
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    Settings::AolPath.write(folder);
    Tfrm_VLMMain window;
    QVERIFY(!window.useOutlookExpress());
    QCOMPARE(window.aol().AolProgramPath(), folder + QStringLiteral("/aol.exe"));
}

void MailModeTest::launchTimeoutTellsTheUserAndCloses()
{
    ScriptedPrompts prompts;
    ManualClock clock;
    SimulatedDesktop desktop(clock);
    SetWindows(&desktop);
    SetAutomationClock(&clock);
    SimulatedAol& client
        = desktop.installAol(SimulatedDesktop::AolEdition::US, m_env.path(QStringLiteral("AOL")));
    // Stands for a client that never starts, so LaunchAol gives up and returns false.
    client.options.launchDelayMs = -1;
    Settings::AolPath.write(client.folder());
    {
        Tfrm_VLMMain window;
        QVERIFY(!window.useOutlookExpress());
        window.show();
        QVERIFY(!window.aol().LaunchAol());
        QCOMPARE(prompts.texts(),
            QStringList { QStringLiteral("Velloma has timed out waiting for AOL to start.") });
        QVERIFY(!window.isVisible());
    }
    // The simulated desktop and clock are locals, so the global pointers are cleared after the
    // window is gone and before they are destroyed.
    SetWindows(nullptr);
    SetAutomationClock(nullptr);
}

int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    MailModeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mailmode_ui.moc"
