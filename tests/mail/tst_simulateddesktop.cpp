/*
 * Plays the part of a mail delivery against simulated Outlook Express and AOL clients: it finds
 * their windows, sends commands, clicks and keys, fills the clipboard, and compares the message
 * each client recorded with what was put in. The desktop and the message pump share one manual
 * clock, so waiting for a window moves simulated time and delays can be checked to the
 * millisecond. A step that opens a window is therefore followed by a wait on the pump before the
 * window is used. Window id 0 stands for "not found" throughout, both in lookups and in waits that
 * run out.
 */
#include "common/ManualClock.h"
#include "common/SimulatedAol.h"
#include "common/SimulatedDesktop.h"
#include "common/SimulatedOutlookExpress.h"
#include "mail/MessagePump.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using Edition = SimulatedDesktop::AolEdition;
// The data tables store this enum in a column, which needs it known to Qt's meta type system.
Q_DECLARE_METATYPE(Edition)

// The simulated mail programs, driven through the window system the way the deliveries drive
// the real ones.
class SimulatedDesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no window,
    // option or clock reading carries over from one row to the next.
    void init();
    void outlookExpressTakesPictureAndText();
    void outlookExpressEnvelopeMayLackFields();
    void aolEditionAnswersItsOwnNewMailKey_data();
    void aolEditionAnswersItsOwnNewMailKey();
    void aolInsertsPictureThroughOpenDialogAndResizeQuestion();
    void aolIgnoresKeysWhileMinimised();

private:
    // Returns 0 if no such window turns up within limitMs of simulated time. The title is left out
    // where the class name is enough to tell the window apart.
    WindowId waitFor(int limitMs, const QString& className, const QString& title = QString());
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SimulatedDesktop> m_desktop;
    std::unique_ptr<MessagePump> m_pump;
};

void SimulatedDesktopTest::init()
{
    // The pump and the desktop hold the clock: they go before it does.
    m_pump.reset();
    m_desktop.reset();
    m_clock = std::make_unique<ManualClock>();
    // Desktop and pump must be given the same clock, or the pump's waiting would not bring the
    // simulated programs' delayed windows any nearer.
    m_desktop = std::make_unique<SimulatedDesktop>(*m_clock);
    m_pump = std::make_unique<MessagePump>(*m_clock);
}

WindowId SimulatedDesktopTest::waitFor(int limitMs, const QString& className, const QString& title)
{
    // The lookup is passed as a function because it has to be repeated while time moves on: the
    // window usually does not exist yet at the first try.
    return m_pump->WaitForWindow(limitMs, [&] { return m_desktop->findWindow(className, title); });
}

void SimulatedDesktopTest::outlookExpressTakesPictureAndText()
{
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    SimulatedDesktop& ws = *m_desktop;
    const WindowId main = ws.findWindow(QStringLiteral("Outlook Express Browser Class"));
    QCOMPARE(main, oe.mainWindow());
    // No message window may be open beforehand, otherwise the wait below could find an old one and
    // prove nothing about the command.
    QCOMPARE(ws.findWindow(QStringLiteral("ATH_Note")), WindowId(0));

    SendCommand(ws, main, SimulatedOutlookExpress::NewMessageCommand);
    const qint64 asked = m_clock->nowMs();
    const WindowId compose = waitFor(20000, QStringLiteral("ATH_Note"));
    QVERIFY(compose);
    // The wait has to end at the simulated moment the window appears, not at the 20000 ms limit,
    // so the elapsed time equals the configured delay exactly.
    QCOMPARE(m_clock->nowMs() - asked, qint64(oe.options.composeDelayMs));

    const WindowId envelope = ws.findChildWindow(compose, 0, QStringLiteral("OE_Envelope"));
    // The second argument is the sibling to search after, and 0 starts at the first child. Passing
    // the last hit each time therefore walks through the four fields in order.
    QList<WindowId> edits { ws.findChildWindow(envelope, 0, QStringLiteral("RICHEDIT")) };
    for (int i = 1; i < 4; ++i)
        edits << ws.findChildWindow(envelope, edits.last(), QStringLiteral("RICHEDIT"));
    // A missing field puts a 0 in the list, so this check comes before the fields are used by
    // index.
    QVERIFY(!edits.contains(0));
    // Fields are told apart by position alone: index 1 comes back as the To line and index 3 as
    // the subject. Index 2 is left untouched, and the Cc line is expected to be empty.
    ws.setWindowText(edits[1], QStringLiteral("ann@example.com"));
    ws.setWindowText(edits[3], QStringLiteral("Happy birthday"));
    const WindowId host = ws.findChildWindow(compose, 0, QStringLiteral("ME_DocHost"));
    const WindowId server = ws.findChildWindow(host, 0, QStringLiteral("##MimeEdit_Server"));
    const WindowId body = ws.findChildWindow(server, 0, QStringLiteral("Internet Explorer_Server"));
    QVERIFY(body);

    ws.setForegroundWindow(body);
    ws.sendMessage(body, WindowMessage::LButtonDown, MessageParam::LeftButton, 0);
    ws.sendMessage(body, WindowMessage::LButtonUp, MessageParam::LeftButton, 0);
    PostCommand(ws, compose, SimulatedOutlookExpress::InsertPictureCommand);
    const WindowId dialog = waitFor(30000, QStringLiteral("Internet Explorer_TridentDlgFrame"));
    QVERIFY(dialog);
    QVERIFY(ws.findChildWindow(dialog, 0, QStringLiteral("Internet Explorer_Server")));
    // The path has to be on the clipboard before Ctrl+V is sent. Return then closes the dialog, so
    // that the next Ctrl+V lands in the message body instead.
    QGuiApplication::clipboard()->setText(QStringLiteral("/tmp/card/temp.jpg"));
    SendCtrlShortcut(ws, 'V');
    SendKeyPress(ws, VirtualKey::Return);
    QVERIFY(!ws.isWindow(dialog));

    const QString text = QStringLiteral("\n\r\n\rDear Ann\n\r\n\r");
    QGuiApplication::clipboard()->setText(text);
    SendCtrlShortcut(ws, 'V');

    const SimulatedCompose result = oe.compose();
    QCOMPARE(result.window, compose);
    QCOMPARE(result.to, QStringLiteral("ann@example.com"));
    QCOMPARE(result.cc, QString());
    QCOMPARE(result.subject, QStringLiteral("Happy birthday"));
    // The picture was inserted before the text was pasted, so its mark comes first. The text must
    // arrive unchanged, including its unusual \n\r line ends.
    QCOMPARE(result.body, PictureMark(QStringLiteral("/tmp/card/temp.jpg")) + text);
    QCOMPARE(oe.pictureDialogEntries(), QStringList { QStringLiteral("/tmp/card/temp.jpg") });
}

void SimulatedDesktopTest::outlookExpressEnvelopeMayLackFields()
{
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    // The options are set before the message window is opened, so that it is built with three
    // fields instead of the four the other test finds.
    oe.options.richEditCount = 3;
    // With a delay of -1 the dialog does not appear within the wait below.
    oe.options.pictureDialogDelayMs = -1;
    const WindowId compose = oe.openCompose(QStringLiteral("Re: hello"));
    const WindowId envelope = m_desktop->findChildWindow(compose, 0, QStringLiteral("OE_Envelope"));
    WindowId edit = 0;
    // One lookup more than there are fields: the first three each find one, and the fourth,
    // starting after the last, gives 0.
    for (int i = 0; i < 4; ++i)
        edit = m_desktop->findChildWindow(envelope, edit, QStringLiteral("RICHEDIT"));
    QCOMPARE(edit, WindowId(0));
    PostCommand(*m_desktop, compose, SimulatedOutlookExpress::InsertPictureCommand);
    QCOMPARE(waitFor(30000, QStringLiteral("Internet Explorer_TridentDlgFrame")), WindowId(0));
    // A wait that returned 0 at once would pass the line above, so the clock is checked too.
    QVERIFY(m_clock->nowMs() >= 31000);
}

// Each row pairs the key that opens a new mail with one that must do nothing in that edition. The
// two UK rows share their keys and differ in the window title, and CompuServe has a rich edit
// class of its own.
void SimulatedDesktopTest::aolEditionAnswersItsOwnNewMailKey_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<char>("key");
    QTest::addColumn<char>("otherKey");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("richEdit");
    QTest::newRow("US") << Edition::US << 'M' << 'E' << QStringLiteral("Write Mail")
                        << QStringLiteral("RICHCNTL");
    QTest::newRow("UK 5") << Edition::UKVersion5 << 'E' << 'M' << QStringLiteral("Write Email")
                          << QStringLiteral("RICHCNTL");
    QTest::newRow("UK other") << Edition::UKOther << 'E' << 'M' << QStringLiteral("Write Mail")
                              << QStringLiteral("RICHCNTL");
    QTest::newRow("AU") << Edition::AU << 'M' << 'E' << QStringLiteral("Write e-mail")
                        << QStringLiteral("RICHCNTL");
    QTest::newRow("CompuServe") << Edition::CompuServe << 'M' << 'E'
                                << QStringLiteral("Create Mail") << QStringLiteral("CS_RICHCNTL");
}

void SimulatedDesktopTest::aolEditionAnswersItsOwnNewMailKey()
{
    QFETCH(Edition, edition);
    QFETCH(char, key);
    QFETCH(char, otherKey);
    QFETCH(QString, title);
    QFETCH(QString, richEdit);
    SimulatedAol& aol = m_desktop->startAol(edition);
    SimulatedDesktop& ws = *m_desktop;
    const WindowId mdi = ws.findChildWindow(aol.mainWindow(), 0, QStringLiteral("MDIClient"));
    // Asks the client for its cursor the way a mouse move would. The answer is nonzero while the
    // client is busy and 0 once it is idle.
    const auto cursorAnswer = [&] {
        return ws.sendMessage(mdi, WindowMessage::SetCursor, mdi,
            MakeLParam(MessageParam::HitClient, WindowMessage::MouseMove));
    };
    // Gives the new mail window only when it is also the first child of the MDI area. Until then
    // it gives 0, which keeps the pump waiting.
    const auto composeOnTop = [&] {
        return ws.findChildWindow(mdi, 0, QStringLiteral("AOL Child"), title) == ws.firstChild(mdi)
            ? ws.firstChild(mdi)
            : 0;
    };
    QCOMPARE(cursorAnswer(), qintptr(0));

    ws.setForegroundWindow(aol.mainWindow());
    // The wrong key goes first and gets the same 5000 ms as the right one, so a window it opened
    // would have had time to appear.
    SendCtrlShortcut(ws, quint8(otherKey));
    m_pump->PumpMessagesFor(5000);
    QVERIFY(aol.composeWindows().isEmpty());

    SendCtrlShortcut(ws, quint8(key));
    // Asked before the pump runs again, because the busy state ends as simulated time passes.
    QVERIFY(cursorAnswer() != 0);
    const WindowId compose = m_pump->WaitForWindow(5000, composeOnTop);
    QVERIFY(compose);
    for (const QString& cls : { QStringLiteral("_AOL_Edit"), richEdit })
        QVERIFY(ws.findChildWindow(compose, 0, cls));
    m_pump->PumpMessagesFor(aol.options.busyMs);
    QCOMPARE(cursorAnswer(), qintptr(0));
}

void SimulatedDesktopTest::aolInsertsPictureThroughOpenDialogAndResizeQuestion()
{
    SimulatedAol& aol = m_desktop->startAol(Edition::US);
    SimulatedDesktop& ws = *m_desktop;
    const WindowId compose = aol.openCompose();
    const WindowId body = ws.findChildWindow(compose, 0, QStringLiteral("RICHCNTL"));
    ws.sendMessage(body, WindowMessage::LButtonDown, MessageParam::LeftButton, 0);
    ws.sendMessage(body, WindowMessage::LButtonUp, MessageParam::LeftButton, 0);
    PostCommand(ws, body, SimulatedAol::InsertPictureCommand);

    const WindowId dialog = waitFor(5000, QStringLiteral("#32770"), QStringLiteral("Open"));
    QVERIFY(dialog);
    // Item 1152 takes the file name, and command 1 below confirms the dialog and closes it.
    ws.setWindowText(ws.dialogItem(dialog, 1152), QStringLiteral("/tmp/card/temp.bmp"));
    SendCommand(ws, dialog, 1, ws.dialogItem(dialog, 1));
    QVERIFY(!ws.isWindow(dialog));

    const WindowId question
        = waitFor(5000, QStringLiteral("_AOL_Modal"), QStringLiteral("Resize this image?"));
    QVERIFY(question);
    const WindowId first = ws.findChildWindow(question, 0, QStringLiteral("_AOL_Icon"));
    // Searching on from the first icon gives the second one, whose press is recorded as answer 2.
    const WindowId second = ws.findChildWindow(question, first, QStringLiteral("_AOL_Icon"));
    SendCommand(ws, question, ws.controlId(second), second);
    QCOMPARE(aol.resizeAnswers(), QList<int> { 2 });
    QCOMPARE(aol.openedFiles(), QStringList { QStringLiteral("/tmp/card/temp.bmp") });

    // The client pastes its own format in preference to plain text.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("plain"));
    // The length 7 counts the six characters of "-- Ann" and the closing zero byte, which must not
    // show up in the body.
    data->setData(QLatin1String(AolMailMimeType), QByteArray("-- Ann\0", 7));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    SendCommand(ws, body, SimulatedAol::PasteCommand);
    ws.sendMessage(body, WindowMessage::VScroll, MessageParam::ScrollTop, 0);
    const SimulatedAol::Compose result = aol.compose();
    QCOMPARE(
        result.body, PictureMark(QStringLiteral("/tmp/card/temp.bmp")) + QStringLiteral("-- Ann"));
    QVERIFY(result.scrolledToTop);
}

void SimulatedDesktopTest::aolIgnoresKeysWhileMinimised()
{
    SimulatedAol& aol = m_desktop->startAol(Edition::AU);
    m_desktop->minimise(aol.mainWindow());
    QVERIFY(m_desktop->isMinimised(aol.mainWindow()));
    // Being in the foreground does not restore a minimised window, so the key below must still be
    // ignored.
    m_desktop->setForegroundWindow(aol.mainWindow());
    SendCtrlShortcut(*m_desktop, 'M');
    m_pump->PumpMessagesFor(5000);
    QVERIFY(aol.composeWindows().isEmpty());
    m_desktop->restoreWindow(aol.mainWindow());
    // The same key now works without another call to bring the window forward, which shows that
    // the minimised state alone had blocked it.
    SendCtrlShortcut(*m_desktop, 'M');
    m_pump->PumpMessagesFor(5000);
    QCOMPARE(aol.compose().window, m_desktop->firstChild(aol.mdiClient()));
    QCOMPARE(m_desktop->windowText(aol.compose().window), QStringLiteral("Write e-mail"));
}

// The clipboard needs a GUI application object, which this macro creates.
QTEST_MAIN(SimulatedDesktopTest)
#include "tst_simulateddesktop.moc"
