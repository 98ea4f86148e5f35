/*
 * Exercises AolClient from recognising a client and its edition to launching it and waiting for
 * it. Before each test, init() builds a new ManualClock, a SimulatedDesktop on that clock and an
 * AolClient on both. A test then arranges the desktop or Settings, calls the client and compares
 * window handles, stored paths, edition flags and elapsed clock time. Most waits are measured on
 * the manual clock, so long limits can be checked exactly. The last two tests use
 * NativeWindowSystem instead, and one of them also measures real time.
 */
#include "common/ManualClock.h"
#include "common/SimulatedAol.h"
#include "common/SimulatedDesktop.h"
#include "common/TestEnvironment.h"
#include "mail/AolClient.h"
#include "mail/NativeWindowSystem.h"
#include "settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <ctime>

using Edition = SimulatedDesktop::AolEdition;
// Lets the enum travel through QTest data columns, which store values as QVariant. The macro has
// to stand at global scope, so it precedes the unnamed namespace.
Q_DECLARE_METATYPE(Edition)

namespace {
const QString AppPathsKey
    = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");

// Joins the set flags in a fixed order, so one comparison proves both which flags are set and
// which are not. Version 5 together with UK gives "5 UK", and no flag gives an empty string.
// Expected values in the data tables must keep this order.
QString Flags(const AolEdition& e)
{
    QStringList set;
    if (e.AolIsCompuServe)
        set << QStringLiteral("CompuServe");
    if (e.AolIsVersion5)
        set << QStringLiteral("5");
    if (e.AolIsAU)
        set << QStringLiteral("AU");
    if (e.AolIsUK)
        set << QStringLiteral("UK");
    return set.join(QLatin1Char(' '));
}

// Opening for writing is enough to create the file, which stays empty, so the tests depend on its
// existence and not on its content. A failing QVERIFY leaves only this helper; the calling test is
// marked as failed but runs on.
void MakeProgramFile(const QString& folder)
{
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/aol.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

// QTest runs the private slots in declaration order and calls init() before each test and each
// data row. A slot ending in _data only fills the table for the test it is named after.
class AolDetectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void editionFlags_data();
    void editionFlags();
    void detectsEachEdition_data();
    void detectsEachEdition();
    void detectNeedsFrameDocumentAreaAndToolbar();
    void installationFolderCutBeforeIdb();
    void unknownProcessFolderStoresEmptyPath();
    void processFolderNeedsExtensionAndFitsCapacity();
    void isAolInstalled_data();
    void isAolInstalled();
    void launchStartsTheClientAndWaitsForItsWindow();
    void launchGivesUpAfterSixtySeconds();
    void launchWithoutFolderDoesNothing();
    void ensureRunningLaunchesOnlyWhenNeeded();
    void mdiChildWaitEndsWhenClientCloses();
    void idleWait();
    void idleWaitSleepsOnTheEventQueue();
    void nativeSystemFindsNoMailProgram();

private:
    TestEnvironment m_env;
    // The desktop is built on the clock and the client on both. Declared in this order, they are
    // destroyed in reverse, the client first.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SimulatedDesktop> m_desktop;
    std::unique_ptr<AolClient> m_aol;
    // Collects what the launch timeout handler was given, so a test can check the text as well as
    // how often it was called.
    QStringList m_timeouts;
};

void AolDetectTest::init()
{
    m_env.reset();
    // Removed separately so that settings kept in this file by one test cannot influence the next.
    QFile::remove(m_env.path(QStringLiteral("xdg/Microsoft/Windows.ini")));
    // The old client and desktop go before the assignment below destroys the clock they were built
    // on.
    m_aol.reset();
    m_desktop.reset();
    m_clock = std::make_unique<ManualClock>();
    m_desktop = std::make_unique<SimulatedDesktop>(*m_clock);
    m_aol = std::make_unique<AolClient>(*m_desktop, *m_clock);
    m_timeouts.clear();
    m_aol->setLaunchTimedOutHandler([this](const QString& message) { m_timeouts << message; });
}

// Both numbers come from text, and the build ranges exclude their ends: 140.5 sets AU, while 140
// and 141.0 set nothing; 142.7 sets UK, while 143 does not. "5.0" counts anywhere in the version,
// so "v15.05" matches. "2000.0" must match as a whole, and it suppresses the UK flag that build
// 142.7 would give otherwise.
void AolDetectTest::editionFlags_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("flags");
    const auto row = [](const char* name, const char* v, const char* b, const char* f) {
        QTest::newRow(name) << QString::fromLatin1(v) << QString::fromLatin1(b)
                            << QString::fromLatin1(f);
    };
    row("AU 140.5", "6.0", "140.5", "AU");
    row("AU 174.9", "6.0", "174.9", "AU");
    row("bounds are strict", "6.0", "141.0", "");
    row("140 itself", "6.0", "140", "");
    row("UK 162.3", "7.0", "162.3", "UK");
    row("UK 142.7", "7.0", "142.7", "UK");
    row("143 itself", "7.0", "143", "");
    row("CompuServe only", "2000.0", "142.7", "CompuServe");
    row("CompuServe exactly", "2000.01", "150.1", "");
    row("5.0 with more digits", "5.0.1234", "142.7", "5 UK");
    row("5.0 inside", "v15.05", "150.1", "5");
    // Under the German locale set by the test, "142,7" would be read as 142.7 and set UK. The
    // empty result shows that the locale plays no part in parsing.
    row("comma is no separator", "7.0", "142,7", "");
    row("unavailable", "0", "0", "");
}

void AolDetectTest::editionFlags()
{
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QString, flags);
    // A default-constructed QLocale copies the current default, which is put back before the first
    // comparison. A failing QCOMPARE returns at once and would otherwise leave the German locale
    // on for later tests.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // decimal comma
    AolEdition edition;
    ApplyEditionFlags(edition, version, build);
    QLocale::setDefault(kept);
    QCOMPARE(Flags(edition), flags);

    // Flags are only ever added.
    ApplyEditionFlags(edition, QStringLiteral("6.0"), QStringLiteral("140.5"));
    // The same object is passed twice without clearing it. After the "UK 162.3" row it must hold
    // both AU and UK, and after a row without UK that flag must still be off.
    QVERIFY(edition.AolIsAU);
    QCOMPARE(edition.AolIsUK, flags.contains(QLatin1String("UK")));
}

void AolDetectTest::detectsEachEdition_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("flags");
    QTest::newRow("US") << Edition::US << QString();
    QTest::newRow("UK version 5") << Edition::UKVersion5 << QStringLiteral("5 UK");
    QTest::newRow("UK other") << Edition::UKOther << QStringLiteral("UK");
    QTest::newRow("AU") << Edition::AU << QStringLiteral("AU");
    QTest::newRow("CompuServe") << Edition::CompuServe << QStringLiteral("CompuServe");
}

void AolDetectTest::detectsEachEdition()
{
    QFETCH(Edition, edition);
    QFETCH(QString, flags);
    // Nothing runs on the new desktop yet, so the success further down can only come from
    // startAol().
    QVERIFY(!m_aol->DetectAol());
    SimulatedAol& client = m_desktop->startAol(edition);
    QVERIFY(m_aol->DetectAol());
    QCOMPARE(m_aol->AolMainWindow(), client.mainWindow());
    QCOMPARE(m_aol->AolMdiClient(), client.mdiClient());
    QCOMPARE(m_aol->AolToolbar(), client.toolbar());
    QCOMPARE(Flags(m_aol->edition()), flags);
    // Detection also writes the folder of the client's program to Settings, and AolProgramPath()
    // appends "/aol.exe" to it.
    QCOMPARE(Settings::AolPath.read(), client.folder());
    QCOMPARE(m_aol->AolProgramPath(), client.folder() + QStringLiteral("/aol.exe"));
    QCOMPARE(m_aol->ReadAolVersionText().isEmpty(), false);
}

// With the toolbar gone, detection fails although the frame exists. The frame handle is kept all
// the same, but the folder is not stored, so a false result does not mean that the client object
// is unchanged.
void AolDetectTest::detectNeedsFrameDocumentAreaAndToolbar()
{
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    m_desktop->destroyWindow(client.toolbar());
    QVERIFY(!m_aol->DetectAol());
    QCOMPARE(m_aol->AolMainWindow(), client.mainWindow());
    QVERIFY(Settings::AolPath.read().isEmpty());
}

void AolDetectTest::installationFolderCutBeforeIdb()
{
    const QString root = m_env.path(QStringLiteral("apps"));
    // The stored path ends before the "idb" of "idbase", and the separator in front goes too:
    // ".../apps/idbase/AOL 7.0" becomes ".../apps". The program path follows the shortened folder.
    SimulatedAol& client
        = m_desktop->installAol(Edition::AU, root + QStringLiteral("/idbase/AOL 7.0"));
    client.start();
    QVERIFY(m_aol->DetectAol());
    QCOMPARE(Settings::AolPath.read(), root);
    QCOMPARE(m_aol->AolProgramPath(), root + QStringLiteral("/aol.exe"));
    // The database is still read from the client's own folder.
    QVERIFY(m_aol->edition().AolIsAU);
}

// A missing folder does not make detection fail. The old setting is overwritten with an empty
// path, the program path shrinks to "/aol.exe", and the build reads "0", which sets no flag even
// for an AU client.
void AolDetectTest::unknownProcessFolderStoresEmptyPath()
{
    SimulatedAol& client = m_desktop->startAol(Edition::AU);
    client.setProgramFile(client.folder() + QStringLiteral("/aol")); // no three-letter extension
    Settings::AolPath.write(QStringLiteral("/old"));
    QVERIFY(m_aol->DetectAol());
    QCOMPARE(Settings::AolPath.read(), QString());
    QCOMPARE(m_aol->AolProgramPath(), QStringLiteral("/aol.exe"));
    QCOMPARE(m_aol->ReadAolBuildNumber(), QStringLiteral("0"));
    QCOMPARE(Flags(m_aol->edition()), QString());
}

void AolDetectTest::processFolderNeedsExtensionAndFitsCapacity()
{
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    const WindowId frame = client.mainWindow();
    QCOMPARE(m_aol->GetWindowProcessFolder(frame, 4096), client.folder());
    // The second argument limits the length of the result: with 5, only the first five characters
    // of the folder come back instead of an error.
    QCOMPARE(m_aol->GetWindowProcessFolder(frame, 5), client.folder().left(5));
    QVERIFY(m_aol->GetWindowProcessFolder(0, 4096).isNull());
    // Four letters after the dot are refused just like none, and the result is a null string, not
    // merely an empty one.
    client.setProgramFile(QStringLiteral("/opt/aol/aol.exe2"));
    QVERIFY(m_aol->GetWindowProcessFolder(frame, 4096).isNull());
    // Backslashes separate folders too, and the dot in "AOL 9.0" is not taken for the start of the
    // extension.
    client.setProgramFile(QStringLiteral("C:\\AOL 9.0\\aol.exe"));
    QCOMPARE(m_aol->GetWindowProcessFolder(frame, 4096), QStringLiteral("C:\\AOL 9.0"));
}

// "a" and "b" name folders, and an empty value leaves that step out. A program file alone is not
// enough when no setting points to it. In the last row AOL Path leads to "a" without a program,
// and the valid App Paths entry for "b" is not tried, so the answer is false.
void AolDetectTest::isAolInstalled_data()
{
    QTest::addColumn<QString>("aolPath"); // setting, relative to the test root
    QTest::addColumn<QString>("appPaths"); // App Paths entry
    QTest::addColumn<QString>("programIn"); // where "aol.exe" exists
    QTest::addColumn<bool>("installed");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), none;
    QTest::newRow("nothing known") << none << none << a << false;
    QTest::newRow("AOL Path with program") << a << none << a << true;
    QTest::newRow("AOL Path without program") << a << none << none << false;
    QTest::newRow("App Paths with program") << none << b << b << true;
    QTest::newRow("App Paths without program") << none << b << a << false;
    QTest::newRow("AOL Path comes first") << a << b << b << false;
}

void AolDetectTest::isAolInstalled()
{
    QFETCH(QString, aolPath);
    QFETCH(QString, appPaths);
    QFETCH(QString, programIn);
    QFETCH(bool, installed);
    // The row's name is part of the path, so a program file made for one row is not found by
    // another.
    const auto folder = [this](const QString& name) {
        return m_env.path(QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('/') + name);
    };
    if (!aolPath.isEmpty())
        Settings::AolPath.write(folder(aolPath));
    if (!appPaths.isEmpty())
        QVERIFY(WriteSetting(AppPathsKey, QStringLiteral("Aol.exe"), QStringLiteral("Path"),
            folder(appPaths), true));
    if (!programIn.isEmpty())
        MakeProgramFile(folder(programIn));
    QCOMPARE(m_aol->IsAolInstalled(), installed);
}

// Only the App Paths entry is written here, so the launch has to find the folder without AOL Path.
void AolDetectTest::launchStartsTheClientAndWaitsForItsWindow()
{
    SimulatedAol& client
        = m_desktop->installAol(Edition::UKOther, m_env.path(QStringLiteral("AOL")));
    QVERIFY(WriteSetting(
        AppPathsKey, QStringLiteral("Aol.exe"), QStringLiteral("Path"), client.folder(), true));
    const qint64 start = m_clock->nowMs();
    QVERIFY(m_aol->LaunchAol());
    QCOMPARE(m_desktop->startedPrograms(), QStringList { client.programFile() });
    const qint64 took = m_clock->nowMs() - start;
    // LaunchAol() returns only after the frame and then the first window inside it have appeared,
    // so both delays add up. The 100 ms on top leave room for polling.
    QVERIFY2(took >= client.options.launchDelayMs + client.options.welcomeDelayMs,
        qPrintable(QString::number(took)));
    QVERIFY(took < client.options.launchDelayMs + client.options.welcomeDelayMs + 100);
    QVERIFY(m_desktop->firstChild(m_aol->AolMdiClient()));
    QVERIFY(m_aol->edition().AolIsUK);
    QVERIFY(m_timeouts.isEmpty());
}

void AolDetectTest::launchGivesUpAfterSixtySeconds()
{
    SimulatedAol& client = m_desktop->installAol(Edition::US, m_env.path(QStringLiteral("AOL")));
    // A negative delay means that the started client never shows its window.
    client.options.launchDelayMs = -1;
    Settings::AolPath.write(client.folder());
    const qint64 start = m_clock->nowMs();
    QVERIFY(!m_aol->LaunchAol());
    const qint64 took = m_clock->nowMs() - start;
    // The limit must be passed, not just reached, and by no more than 50 ms.
    QVERIFY(took > AolClient::LaunchLimitMs && took <= AolClient::LaunchLimitMs + 50);
    QCOMPARE(m_timeouts,
        QStringList { QStringLiteral("Velloma has timed out waiting for AOL to start.") });
}

// With neither setting present, the call fails before starting anything or waiting: the clock
// stands still and the timeout handler stays silent.
void AolDetectTest::launchWithoutFolderDoesNothing()
{
    const qint64 start = m_clock->nowMs();
    QVERIFY(!m_aol->LaunchAol());
    QVERIFY(m_desktop->startedPrograms().isEmpty());
    QCOMPARE(m_clock->nowMs(), start);
    QVERIFY(m_timeouts.isEmpty());
}

void AolDetectTest::ensureRunningLaunchesOnlyWhenNeeded()
{
    SimulatedAol& client
        = m_desktop->installAol(Edition::CompuServe, m_env.path(QStringLiteral("CS")));
    Settings::AolPath.write(client.folder());
    QVERIFY(m_aol->EnsureAolRunning());
    QCOMPARE(m_desktop->startedPrograms().size(), 1);
    QVERIFY(m_aol->edition().AolIsCompuServe);
    // The client is already up, so the second call succeeds and the count of started programs
    // stays at one.
    QVERIFY(m_aol->EnsureAolRunning());
    QCOMPARE(m_desktop->startedPrograms().size(), 1);

    // The simulated client object outlives quit(), so its options can still be changed. The next
    // launch then runs into the timeout and reports it once.
    client.quit();
    client.options.launchDelayMs = -1;
    QVERIFY(!m_aol->EnsureAolRunning());
    QCOMPARE(m_timeouts.size(), 1);
}

void AolDetectTest::mdiChildWaitEndsWhenClientCloses()
{
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    QVERIFY(m_aol->DetectAol());
    // Removes the window already open in the document area, so that the wait has nothing to find
    // and lasts until the client closes.
    m_desktop->destroyWindow(m_desktop->firstChild(client.mdiClient()));
    m_desktop->schedule(5000, [&client] { client.quit(); });
    QVERIFY(!m_aol->WaitForAolMdiChild());
    QVERIFY(m_clock->nowMs() >= 6000);
}

void AolDetectTest::idleWait()
{
    // No client known: the document area does not answer, so the wait ends after 250 ms.
    qint64 start = m_clock->nowMs();
    QVERIFY(m_aol->WaitForAolIdle(60));
    QCOMPARE(m_clock->nowMs() - start, 250);

    SimulatedAol& client = m_desktop->startAol(Edition::US);
    QVERIFY(m_aol->DetectAol());
    // The argument of the wait is in seconds, the busy time in milliseconds. The wait may end only
    // after the 3000 ms of work, plus up to 250 ms of quiet and 20 ms for polling.
    client.setBusy(3000);
    start = m_clock->nowMs();
    QVERIFY(m_aol->WaitForAolIdle(60));
    const qint64 took = m_clock->nowMs() - start;
    QVERIFY2(took >= 3000 && took <= 3000 + 250 + 20, qPrintable(QString::number(took)));

    // Busy past the limit: false when the limit is reached.
    client.setBusy(100000);
    start = m_clock->nowMs();
    QVERIFY(!m_aol->WaitForAolIdle(5));
    QVERIFY(m_clock->nowMs() - start >= 5000 && m_clock->nowMs() - start < 5100);

    // A modal window of the client ends the wait at once, busy or not.
    m_desktop->createWindow(
        &client, 0, QStringLiteral("_AOL_Modal"), QStringLiteral("Resize this image?"));
    start = m_clock->nowMs();
    QVERIFY(m_aol->WaitForAolIdle(5));
    // Not even one polling step may pass, although the client is still busy from the call above.
    QCOMPARE(m_clock->nowMs(), start);
    QVERIFY(client.cursorQueries() > 0);
}

// Runs on the real clock and event queue. The wait must last at least 250 ms of wall time but use
// less than 100 ms of processor time, which a loop that polls without sleeping would exceed.
void AolDetectTest::idleWaitSleepsOnTheEventQueue()
{
    NativeWindowSystem native;
    SystemClock clock;
    AolClient aol(native, clock);
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    QVERIFY(aol.WaitForAolIdle(1));
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    QVERIFY(wall.elapsed() >= 250);
    QVERIFY2(cpuMs < 100, qPrintable(QString::number(cpuMs)));
}

// Expects a machine on which neither mail program has a window open. The test's own process serves
// as the known case for looking up a program file; canonical paths make both sides equal even when
// a symbolic link is involved.
void AolDetectTest::nativeSystemFindsNoMailProgram()
{
    NativeWindowSystem native;
    QCOMPARE(native.findWindow(QStringLiteral("AOL Frame25")), WindowId(0));
    QCOMPARE(native.findWindow(QStringLiteral("Outlook Express Browser Class")), WindowId(0));
    QVERIFY(native.processFilesAvailable());
    QCOMPARE(QFileInfo(native.programFileOfProcess(QCoreApplication::applicationPid()))
                 .canonicalFilePath(),
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    QVERIFY(native.programFileOfProcess(0).isEmpty());
    AolClient aol(native, *m_clock);
    QVERIFY(aol.LoadProcessFunctions());
    QVERIFY(!aol.DetectAol());
}

// The .moc include below is needed because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(AolDetectTest)
#include "tst_aoldetect.moc"
