/*
 * Tests the main window as a whole: the make-up of its menus and tool bar, which commands are
 * enabled, what start-up does, and how placement and pane sizes travel to the settings and back.
 * The menu and command tests only construct a window, since its actions exist before it is shown.
 * Start-up goes on after show and ends with startupFinished, which startWindow waits for. Settings
 * are read while a window is built or shown, so a test writes them beforehand, and init resets the
 * environment before every test and data row.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "settings/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // toolBarOrder, for one, stores a view that a later window would otherwise start with.
    void init() { m_env.reset(); }
    void menusFollowTheCommandTable_data();
    void menusFollowTheCommandTable();
    void toolBarOrder();
    void commandsNotBuiltAreInert();
    void firstRunCreatesRootAndCentres();
    void closeSavesPlacementAndPanes();
    void placementAndPanesComeBack();
    void paneSizeNotANumberReachesTheErrorHandler();
    void startupTimerFillsFontsAndEndsLoading();
    void helpFileMissingIsReported();

private:
    // Returns a shown window once start-up has ended, or after two seconds at the latest; a
    // time-out is not reported, so isLoading tells.
    std::unique_ptr<Tfrm_VLMMain> startWindow();
    TestEnvironment m_env;
};

std::unique_ptr<Tfrm_VLMMain> MainWindowTest::startWindow()
{
    auto window = std::make_unique<Tfrm_VLMMain>();
    // Connected before show, so a signal sent during show is counted as well.
    QSignalSpy finished(window.get(), &Tfrm_VLMMain::startupFinished);
    window->show();
    // Waiting after the signal has already come would use up the full two seconds for a second
    // one.
    if (finished.isEmpty())
        finished.wait(2000);
    return window;
}

void MainWindowTest::menusFollowTheCommandTable_data()
{
    QTest::addColumn<QString>("menu");
    // A lone "-" stands for a separator. The ampersand before the access key is part of the
    // caption.
    QTest::addColumn<QStringList>("entries"); // object name = caption [shortcut]
    QTest::newRow("Folder") << QStringLiteral("mnu_Folder")
                            << QStringList { QStringLiteral("mnu_NewFolder=&New..."),
                                   QStringLiteral("mnu_EditFolder=&Edit"), QStringLiteral("-"),
                                   QStringLiteral("mnu_DeleteFolder=&Delete"), QStringLiteral("-"),
                                   QStringLiteral("ExitVelloma1=E&xit Velloma") };
    QTest::newRow("Greeting")
        << QStringLiteral("mnu_Greeting")
        << QStringList { QStringLiteral("mnu_NewGreeting=&New Greeting Cards"),
               QStringLiteral("mnu_EditGreeting=&Edit"), QStringLiteral("-"),
               QStringLiteral("mnu_DeleteGreeting=&Delete"), QStringLiteral("-"),
               QStringLiteral("mnu_NewTextbox=New &Textbox"),
               QStringLiteral("mnu_EditTextbox=&Edit Textbox"),
               QStringLiteral("mnu_DeleteTextbox=De&lete Textbox"), QStringLiteral("-"),
               QStringLiteral("mnu_NewPicturebox=New &Picturebox"),
               QStringLiteral("mnu_DeletePicturebox=Delete Picturebox"), QStringLiteral("-"),
               QStringLiteral("mnu_Find=&Find by Keyword or Artist Ctrl+F"),
               QStringLiteral("mnu_SendGreeting=&Send Greeting Ctrl+G"), QStringLiteral("-"),
               QStringLiteral("mnu_Print=&Print... Ctrl+P"),
               QStringLiteral("mnu_PrintPreview=Print Pre&view..."),
               QStringLiteral("mnu_ExportPdf=Export as P&DF...") };
    QTest::newRow("Tools")
        << QStringLiteral("mnu_Tools")
        << QStringList { QStringLiteral("mnu_InstallPack=Install Greeting Card Pack..."),
               QStringLiteral("-"), QStringLiteral("mnu_ViewThumbnails=&View Thumbnails..."),
               QStringLiteral("mnu_SentCards=Sent &Cards..."),
               QStringLiteral("mnu_SpellCheck=&Spell Check... F7"), QStringLiteral("-"),
               QStringLiteral("mnu_Options=&Options... Ctrl+O") };
    QTest::newRow("Help") << QStringLiteral("mnu_Help")
                          << QStringList { QStringLiteral("Contents1=Contents F1"),
                                 QStringLiteral("-"),
                                 QStringLiteral("mnu_TechSupport=Velloma Technical Support"),
                                 QStringLiteral("TarselOnlineForum1=Velloma Web Site"),
                                 QStringLiteral("-"),
                                 QStringLiteral("OrvendaGreetingCards1=Orvenda Greeting Cards"),
                                 QStringLiteral("-"),
                                 QStringLiteral("AboutVelloma1=About Velloma") };
}

void MainWindowTest::menusFollowTheCommandTable()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    // Not shown: the menus are complete once the window is constructed.
    Tfrm_VLMMain window;
    auto* found = window.findChild<QMenu*>(menu);
    QVERIFY(found);
    QStringList actual;
    for (QAction* action : found->actions()) {
        // A separator is an action too; it is set apart first because its name and text say
        // nothing here.
        if (action->isSeparator()) {
            actual << QStringLiteral("-");
            continue;
        }
        QString entry = action->objectName() + QLatin1Char('=') + action->text();
        // toString gives the portable form, so the expected "Ctrl+F" holds whatever the system's
        // language.
        if (!action->shortcut().isEmpty())
            entry += QLatin1Char(' ') + action->shortcut().toString();
        actual << entry;
    }
    // Comparing whole lists catches a missing, an extra and a misplaced entry alike.
    QCOMPARE(actual, entries);
}

void MainWindowTest::toolBarOrder()
{
    Tfrm_VLMMain window;
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(bar);
    QStringList names;
    for (QAction* action : bar->actions()) {
        // An ordinary action has a widget on the bar as well, its tool button, so the cast to
        // QComboBox is what singles out the two boxes. They are listed by the widget's name, the
        // buttons by action name and tool tip.
        if (action->isSeparator())
            names << QStringLiteral("|");
        else if (QWidget* widget = bar->widgetForAction(action);
                 widget && qobject_cast<QComboBox*>(widget))
            names << widget->objectName();
        else
            names << action->objectName() + QLatin1Char(':') + action->toolTip();
    }
    const QString expected
        = QStringLiteral("btn_NewTextBox:Insert new text box,btn_Picturebox:Insert New "
                         "Picturebox,|,btn_Mail:Send selected card,btn_Print:Print card,|,"
                         "btn_Undo:Undo,btn_Redo:Redo,|,"
                         "ComboBox1,|,ComboBox2,|,btn_Bold:Bold,btn_Italic:Italic,btn_Underline:"
                         "Underline,|,btn_FontColor:Text Color,|,"
                         "btn_LAlign:Left Align,btn_CAlign:Center Align,btn_RAlign:Right "
                         "Align,|,btn_Spell:Spell Check,|,"
                         "btn_ListView:List View,btn_DetailView:Detail View");
    // Joined into one string, so a failure shows the order of the whole bar.
    QCOMPARE(names.join(QLatin1Char(',')), expected);
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus.join(QLatin1Char(',')), QStringLiteral("&Folder,&Greeting,&Edit,&Tools,&Help"));
    // Without a stored view the list view is down.
    QVERIFY(window.commands()->action(QStringLiteral("btn_ListView"))->isChecked());
    QVERIFY(!window.commands()->action(QStringLiteral("btn_DetailView"))->isChecked());
    // Stored before the second window is constructed, which picks its view from it; the first
    // window was built without a stored view.
    Settings::ListView.write(QStringLiteral("vsReport"));
    Tfrm_VLMMain report;
    QVERIFY(report.commands()->action(QStringLiteral("btn_DetailView"))->isChecked());
}

void MainWindowTest::commandsNotBuiltAreInert()
{
    // A bare table: a command stays disabled until its handler is bound, and binding one
    // handler enables every command that shares it.
    QMainWindow bare;
    // A plain QMainWindow binds no handlers, so the table shows its initial state.
    CommandTable table(&bare);
    QVERIFY(!table.action(QStringLiteral("mnu_SendGreeting"))->isEnabled());
    int sent = 0;
    // btn_Mail and mnu_SendGreeting share this handler, so one call to bind enables both.
    table.bind(QStringLiteral("btn_MailClick"), [&sent] { ++sent; });
    QVERIFY(table.action(QStringLiteral("mnu_SendGreeting"))->isEnabled());
    table.action(QStringLiteral("btn_Mail"))->trigger();
    table.action(QStringLiteral("mnu_SendGreeting"))->trigger();
    // Triggering a disabled action does nothing, so 2 proves that both commands were enabled and
    // both reached the handler.
    QCOMPARE(sent, 2);
    // Its handler was not bound: binding leaves commands with other handlers alone.
    QVERIFY(!table.action(QStringLiteral("mnu_Options"))->isEnabled());
    // The pop-up menus are there without any binding.
    QVERIFY(table.popup(QStringLiteral("pop_Folder")));
    QVERIFY(table.popup(QStringLiteral("pop_ListView")));
    // The main window binds every command of the table.
    Tfrm_VLMMain window;
    // A sample of the commands; the name is the failure message.
    for (const char* name : { "ExitVelloma1", "Contents1", "mnu_Options", "mnu_Find", "btn_Spell" })
        QVERIFY2(window.commands()->action(QLatin1String(name))->isEnabled(), name);
}

void MainWindowTest::firstRunCreatesRootAndCentres()
{
    auto window = startWindow();
    // The folder is created by the program, not by the test.
    QVERIFY(QFileInfo(m_env.programFolder() + QStringLiteral("/Cards And Stationery")).isDir());
    // The whole screen counts, including what a task bar covers.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window->size(), Tfrm_VLMMain::DesignedSize);
    // 606 and 423 are the designed width and height. On a screen of 1024x768 this gives (1024 -
    // 606) / 2 = 209 and (768 - 423) / 2 = 172, since the half is cut off.
    QCOMPARE(window->pos(), QPoint((screen.width() - 606) / 2, (screen.height() - 423) / 2));
    QVERIFY(!window->isLoading());
}

void MainWindowTest::closeSavesPlacementAndPanes()
{
    auto window = startWindow();
    window->move(40, 30);
    window->resize(700, 500);
    // Lets the move and the resize take effect before the panes are divided.
    QTest::qWait(50);
    window->upperSplitter()->setSizes({ 200, 480 });
    window->splitter()->setSizes({ 180, 250 });
    // The splitter fits the requested sizes to the space it has, so 200 need not come out as 200.
    // What it really gave is read back and expected in the settings.
    const int paneA = window->upperSplitter()->sizes().at(0);
    const int paneC = window->splitter()->sizes().at(1);
    // Closing is what saves; the values are read from the settings afterwards, where numbers are
    // kept as text.
    window->close();
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Max"), false),
        QStringLiteral("No"));
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Left"), false),
        QStringLiteral("40"));
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Width"), false),
        QStringLiteral("700"));
    QCOMPARE(Settings::MainPaneAWidth.read(), QString::number(paneA));
    QCOMPARE(Settings::MainPaneCHeight.read(), QString::number(paneC));
}

void MainWindowTest::placementAndPanesComeBack()
{
    // Everything is stored before the window exists, in the form that closing a window leaves
    // behind.
    WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Max"),
        QStringLiteral("No"), false);
    WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Left"),
        QStringLiteral("50"), false);
    WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Top"),
        QStringLiteral("60"), false);
    WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Width"),
        QStringLiteral("720"), false);
    WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Height"),
        QStringLiteral("520"), false);
    Settings::MainPaneAWidth.write(QStringLiteral("230"));
    Settings::MainPaneCHeight.write(QStringLiteral("300"));
    auto window = startWindow();
    // geometry leaves out the window frame, so 720 by 520 is the inner size.
    QCOMPARE(window->geometry().size(), QSize(720, 520));
    QCOMPARE(window->pos(), QPoint(50, 60));
    // Exact values are expected here, unlike after setSizes in the saving test, because the
    // restored window has room for both panes.
    QCOMPARE(window->upperSplitter()->sizes().at(0), 230);
    QCOMPARE(window->splitter()->sizes().at(1), 300);
}

void MainWindowTest::paneSizeNotANumberReachesTheErrorHandler()
{
    // Has to exist before the window is shown, so that the error message is recorded.
    ScriptedPrompts prompts;
    Settings::MainPaneAWidth.write(QStringLiteral("wide"));
    // startWindow is not used, because the steps after show are what is examined here.
    auto window = std::make_unique<Tfrm_VLMMain>();
    window->show(); // the error escapes the show handler into the application's handler
    // Tries again while events are processed, until the message has come; exactly one is expected.
    QTRY_COMPARE(
        prompts.texts(), QStringList { QStringLiteral("'wide' is not a valid integer value") });
    QCOMPARE(prompts.messages.first().style, MessageIcon::Information);
    QTRY_VERIFY(!window->isLoading()); // the start-up timer still runs
    QCOMPARE(window->splitter()->size(), QSize(594, 345)); // not stretched to the window
}

void MainWindowTest::startupTimerFillsFontsAndEndsLoading()
{
    Tfrm_VLMMain window;
    // Loading begins with construction, not with show.
    QVERIFY(window.isLoading());
    QSignalSpy finished(&window, &Tfrm_VLMMain::startupFinished);
    window.show();
    // wait returns true only for a signal that comes after this call, so start-up must end from
    // the event loop and not within show.
    QVERIFY(finished.wait(2000));
    QVERIFY(!window.isLoading());
    // The list of fonts is filled by the time start-up reports its end.
    QVERIFY(window.commands()->fontNameBox()->count() > 0);
}

void MainWindowTest::helpFileMissingIsReported()
{
    ScriptedPrompts prompts;
    Tfrm_VLMMain window;
    // The command works on a window that was not shown, and its message is there when trigger
    // returns, so no waiting is needed.
    window.commands()->action(QStringLiteral("Contents1"))->trigger();
    QCOMPARE(
        prompts.texts(), QStringList { QStringLiteral("Could not find the Velloma help file!") });
}

// Written out instead of QTEST_MAIN because the error test relies on the handler of
// VellomaApplication, which a plain QApplication does not have.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    // Created after the application and destroyed before it, as widgets and settings need it.
    MainWindowTest test;
    // The result is not 0 when a test failed and becomes the exit code of the program.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_ui.moc"
