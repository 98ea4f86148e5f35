/*
 * Runs complete deliveries against simulated mail programs and checks what arrives in the message,
 * which keys and commands were sent, how long it took and what is left on the clipboard. init()
 * prepares a new clock, desktop and client, puts a picture on the clipboard and sets default
 * options. A test then adjusts options or opens windows, and calls deliverToOutlookExpress() or
 * deliverToAol(), which note the start time and the reported result. The clipboard is shared by
 * the whole process, so init() has to fill it anew each time.
 */
#include "common/ManualClock.h"
#include "common/SimulatedAol.h"
#include "common/SimulatedDesktop.h"
#include "common/SimulatedOutlookExpress.h"
#include "common/TestEnvironment.h"
#include "mail/AolClient.h"
#include "mail/AolDelivery.h"
#include "mail/MessageBody.h"
#include "mail/OutlookExpressDelivery.h"
#include "mail/WindowSearch.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include <optional>

using Edition = SimulatedDesktop::AolEdition;
Q_DECLARE_METATYPE(Edition)

namespace {

// The states of the signature option and its file. Deleted and Unreadable both leave the option
// on, so they check that a file which cannot be read adds nothing and does not stop the delivery.
enum class Signature { Off, Present, Deleted, Unreadable };

// Both texts contain CRLF line breaks, and message bodies are compared exactly, so pasting must
// keep them.
const QString Memo = QStringLiteral("Dear Ann,\r\nHappy birthday!");
const QString SignatureText = QStringLiteral("-- \r\nBob");

// The text from the text box is expected with the frame on both sides. The signature is pasted
// without it.
QString Framed(const QString& text)
{
    return MessageBody::Frame + text + MessageBody::Frame;
}

// The object belongs to the application and exists only while a QGuiApplication does, so it is
// fetched at each use and never deleted.
QClipboard& Clipboard()
{
    return *QGuiApplication::clipboard();
}

QString AolMail()
{
    return QLatin1String(AolMailMimeType);
}

// What the user entered in the send dialog.
struct Fields {
    // An empty field means that nothing is entered: text already in the message stays there.
    QString to, cc, subject;
};

} // namespace
// Needed for the data columns. It comes after the unnamed namespace is closed because the macro
// specialises a template at global scope.
Q_DECLARE_METATYPE(Signature)

// The deliveries driving the simulated mail programs, from finding the message to the
// clipboard they leave behind.
class DeliveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void outlookExpressFillsANewMessage_data();
    void outlookExpressFillsANewMessage();
    void outlookExpressUsesAnOpenMessage();
    void outlookExpressEnvelopeWithoutSubject();
    void outlookExpressFallbacksAndWaits_data();
    void outlookExpressFallbacksAndWaits();
    void aolFillsANewMessageByEdition_data();
    void aolFillsANewMessageByEdition();
    void aolReusesOnlyAPlainMessageOnTop_data();
    void aolReusesOnlyAPlainMessageOnTop();
    void aolWaitsAndPauses_data();
    void aolWaitsAndPauses();
    void aolRestoresAMinimisedClientTwice();
    void aolNothingWithoutClientOrMessage();
    void aolMailPasteKeepsTextAndAolMailOnly();

private:
    void setOptions(bool plainText, Signature signature);
    MessageBody body(bool useOutlookExpress);
    void deliverToOutlookExpress(const Fields& fields);
    void deliverToAol(const Fields& fields);
    qint64 elapsed() const { return m_clock->nowMs() - m_start; }

    TestEnvironment m_env;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SimulatedDesktop> m_desktop;
    std::unique_ptr<AolClient> m_aol;
    // No value stands for a missing text box, which is not the same as an empty text.
    std::optional<QString> m_memo;
    QString m_rendered;
    // Counts calls of the fallback that Outlook Express deliveries use when they find no message
    // to fill.
    int m_pasteCards = 0;
    bool m_handedOff = false; // what the last delivery reported
    // Taken just before a delivery starts, so elapsed() leaves out the time spent on setting up
    // windows.
    qint64 m_start = 0;
};

void DeliveryTest::init()
{
    // Client and desktop are released before the clock under them is replaced further down.
    m_aol.reset();
    m_desktop.reset();
    m_env.reset();
    m_clock = std::make_unique<ManualClock>();
    m_desktop = std::make_unique<SimulatedDesktop>(*m_clock);
    m_aol = std::make_unique<AolClient>(*m_desktop, *m_clock);
    m_memo = Memo;
    m_rendered = m_env.programFolder() + QStringLiteral("/temp.jpg");
    m_pasteCards = 0;
    // Tests tell from this image whether the clipboard was touched: pasting text replaces it, and
    // a delivery that gives up early leaves it in place.
    Clipboard().setImage(QImage(40, 30, QImage::Format_RGB32)); // the card, as rendered
    setOptions(true, Signature::Present);
}

// Can be called more than once in a test, as init() has already applied its defaults. It therefore
// starts by clearing whatever the previous call left at the path.
void DeliveryTest::setOptions(bool plainText, Signature signature)
{
    const QString file = m_env.path(QStringLiteral("sig.txt"));
    QFile::remove(file);
    // QFile::remove() does not delete a directory, so the one made for Unreadable needs this
    // second step. When nothing is there, both calls do no harm.
    QDir(file).removeRecursively();
    if (signature == Signature::Present || signature == Signature::Deleted) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(SignatureText.toUtf8());
    }
    if (signature == Signature::Deleted)
        QFile::remove(file);
    if (signature == Signature::Unreadable)
        QDir().mkpath(file); // it exists, but no text can be read from it
    Settings::AppendTextbox.value.write(plainText ? QStringLiteral("Yes") : QStringLiteral("No"));
    Settings::AppendSignature.value.write(
        signature == Signature::Off ? QStringLiteral("No") : QStringLiteral("Yes"));
    Settings::SigFile.write(file);
}

// The text is handed over as a callback that reads m_memo when it is asked, so the steps see its
// current value and not a copy made here.
MessageBody DeliveryTest::body(bool useOutlookExpress)
{
    return MessageBody(
        *m_aol, [this] { return m_memo; }, useOutlookExpress);
}

// The fallback only raises a counter here, so a test can check that it ran exactly once or not at
// all.
void DeliveryTest::deliverToOutlookExpress(const Fields& fields)
{
    MessageBody steps = body(true);
    OutlookExpressDelivery delivery(steps, [this] { ++m_pasteCards; });
    m_start = m_clock->nowMs();
    m_handedOff
        = delivery.DeliverToOutlookExpress(m_rendered, fields.to, fields.cc, fields.subject);
}

// This delivery takes no fallback callback. A failure shows in m_handedOff and in the untouched
// clipboard.
void DeliveryTest::deliverToAol(const Fields& fields)
{
    MessageBody steps = body(false);
    m_start = m_clock->nowMs();
    m_handedOff = AolDelivery(steps).DeliverToAol(m_rendered, fields.to, fields.cc, fields.subject);
}

void DeliveryTest::outlookExpressFillsANewMessage_data()
{
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<Signature>("signature");
    QTest::newRow("picture only") << false << true << Signature::Off;
    QTest::newRow("plain text") << true << true << Signature::Off;
    // Without a text box there is no text to insert, but the signature is still added.
    QTest::newRow("plain text, no text box") << true << false << Signature::Present;
    QTest::newRow("plain text and signature") << true << true << Signature::Present;
    QTest::newRow("signature deleted since") << true << true << Signature::Deleted;
    QTest::newRow("signature unreadable") << true << true << Signature::Unreadable;
}

void DeliveryTest::outlookExpressFillsANewMessage()
{
    QFETCH(bool, plainText);
    QFETCH(bool, textBox);
    QFETCH(Signature, signature);
    setOptions(plainText, signature);
    if (!textBox)
        m_memo.reset();
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();

    deliverToOutlookExpress({ QStringLiteral("ann@example.com"), QStringLiteral("bob@example.com"),
        QStringLiteral("Happy birthday") });

    QCOMPARE(oe.composeWindows().size(), 1);
    const SimulatedCompose message = oe.compose();
    QCOMPARE(message.to, QStringLiteral("ann@example.com"));
    QCOMPARE(message.cc, QStringLiteral("bob@example.com"));
    QCOMPARE(message.subject, QStringLiteral("Happy birthday"));
    QCOMPARE(oe.pictureDialogEntries(), QStringList { m_rendered });
    QCOMPARE(message.pictures, QStringList { m_rendered });
    // The text needs both the option and the text box. With everything present the body is the
    // picture, the framed memo and then the signature, in that order; for "picture only" it is the
    // picture alone.
    const QString plain = plainText && textBox ? Framed(Memo) : QString();
    const QString signed_ = signature == Signature::Present ? SignatureText : QString();
    QCOMPARE(message.body, PictureMark(m_rendered) + plain + signed_);
    // The last text pasted stays on the clipboard; the card is gone from it.
    const QString last = !signed_.isEmpty() ? signed_ : !plain.isEmpty() ? plain : m_rendered;
    // For "picture only" this is the path of the picture, because it was pasted into the file
    // dialog and no text followed.
    QCOMPARE(Clipboard().text(), last);
    QVERIFY(!Clipboard().mimeData()->hasImage());
    QCOMPARE(m_pasteCards, 0);
    QVERIFY(m_handedOff);
}

// A message that is already open is filled instead of a new one, whatever its title. The log must
// not contain the command for a new message, and the set of open windows must stay the same.
void DeliveryTest::outlookExpressUsesAnOpenMessage()
{
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    const WindowId reply = oe.openCompose(QStringLiteral("Re: Lunch"));
    const WindowId envelope = m_desktop->findChildWindow(reply, 0, QStringLiteral("OE_Envelope"));
    // The third of these fields is the one read back as cc. It is filled beforehand to show that
    // the empty cc passed below does not erase it.
    m_desktop->setWindowText(FindNthChild(*m_desktop, envelope, QStringLiteral("RICHEDIT"), 3),
        QStringLiteral("kept@example.com"));

    deliverToOutlookExpress({ QStringLiteral("ann@example.com"), QString(), QString() });

    QCOMPARE(oe.composeWindows(), QList<WindowId> { reply });
    for (const SimMessage& message : m_desktop->messageLog())
        QVERIFY(!(message.message == WindowMessage::Command
            && message.wParam == quintptr(OutlookExpressDelivery::NewMessageCommand)));
    QCOMPARE(oe.compose().to, QStringLiteral("ann@example.com"));
    QCOMPARE(oe.compose().cc, QStringLiteral("kept@example.com"));
    QCOMPARE(oe.compose().pictures, QStringList { m_rendered });
}

void DeliveryTest::outlookExpressEnvelopeWithoutSubject()
{
    SimulatedOutlookExpress& oe = m_desktop->startOutlookExpress();
    // Has to be set before the message is opened. With only three edit fields the search still
    // finds to, cc and body and reports 0 for the subject; the delivery then drops the subject and
    // fills in the rest.
    oe.options.richEditCount = 3;
    oe.openCompose();
    MessageBody steps = body(true);
    OutlookExpressDelivery delivery(steps, {});
    const OeCompose found = delivery.FindOutlookExpressCompose();
    QVERIFY(found.to && found.cc && found.body);
    QCOMPARE(found.subject, WindowId(0));

    deliverToOutlookExpress({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("lost") });
    QCOMPARE(oe.compose().to, QStringLiteral("a"));
    QCOMPARE(oe.compose().cc, QStringLiteral("b"));
    QCOMPARE(oe.compose().pictures, QStringList { m_rendered });
}

void DeliveryTest::outlookExpressFallbacksAndWaits_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("composeDelay"); // -1: never opens
    QTest::addColumn<int>("dialogDelay"); // -1: never opens
    QTest::addColumn<bool>("dialogServer"); // the dialog has its browser child
    QTest::addColumn<bool>("pasteCard");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("waited");
    // Compose 400 ms + 1 000 ms of dispatching, dialog 600 ms + 500 ms, signature idle 250 ms.
    QTest::newRow("delivered") << true << 400 << 600 << true << false << true
                               << 400 + 1000 + 600 + 500 + 250;
    // Only the two rows without a message to fill expect the fallback. A picture dialog that never
    // opens, or opens without its browser, still counts as delivered, just without the picture.
    QTest::newRow("no Outlook Express") << false << 400 << 600 << true << true << false << 0;
    QTest::newRow("no message in 20 s")
        << true << -1 << 600 << true << true << false << 20000 + 1000;
    // The 1400 are the 400 + 1000 of the first row. The pause after the dialog and the idle wait
    // take place even when no dialog came, so the total is 32150 ms.
    QTest::newRow("no dialog in 30 s")
        << true << 400 << -1 << true << false << false << 1400 + 30000 + 500 + 250;
    QTest::newRow("dialog without browser")
        << true << 400 << 600 << false << false << false << 1400 + 1100 + 250;
}

void DeliveryTest::outlookExpressFallbacksAndWaits()
{
    QFETCH(bool, running);
    QFETCH(int, composeDelay);
    QFETCH(int, dialogDelay);
    QFETCH(bool, dialogServer);
    QFETCH(bool, pasteCard);
    QFETCH(bool, picture);
    QFETCH(int, waited);
    SimulatedOutlookExpress* oe = running ? &m_desktop->startOutlookExpress() : nullptr;
    if (oe) {
        oe->options.composeDelayMs = composeDelay;
        oe->options.pictureDialogDelayMs = dialogDelay;
        oe->options.pictureDialogHasServer = dialogServer;
    }

    deliverToOutlookExpress({ QStringLiteral("ann@example.com"), QString(), QString() });

    QCOMPARE(m_pasteCards, pasteCard ? 1 : 0);
    QCOMPARE(m_handedOff, !pasteCard);
    // Waiting goes in slices of the message pump, so the total may exceed the sum by up to three
    // slices but must never fall short of it.
    QVERIFY2(elapsed() >= waited && elapsed() <= waited + 3 * MessagePump::SliceMs,
        qPrintable(QString::number(elapsed())));
    // The return also protects the lines below: oe is null when Outlook Express is not running,
    // and that row is one of those expecting the fallback.
    if (pasteCard) {
        QVERIFY(Clipboard().mimeData()->hasImage()); // the card waits on the clipboard
        return;
    }
    QCOMPARE(oe->compose().pictures, picture ? QStringList { m_rendered } : QStringList());
    if (dialogServer) // the text steps still run; without the browser the dialog keeps the focus
        QVERIFY(oe->compose().body.endsWith(Framed(Memo) + SignatureText));
}

// Title and shortcut vary independently. Both UK editions use Ctrl+E, but only version 5 calls its
// window "Write Email"; the other one shares "Write Mail" with the US edition.
void DeliveryTest::aolFillsANewMessageByEdition_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("title");
    QTest::addColumn<char>("key");
    QTest::newRow("US") << Edition::US << QStringLiteral("Write Mail") << 'M';
    QTest::newRow("UK version 5") << Edition::UKVersion5 << QStringLiteral("Write Email") << 'E';
    QTest::newRow("UK other version") << Edition::UKOther << QStringLiteral("Write Mail") << 'E';
    QTest::newRow("AU") << Edition::AU << QStringLiteral("Write e-mail") << 'M';
    QTest::newRow("CompuServe") << Edition::CompuServe << QStringLiteral("Create Mail") << 'M';
}

void DeliveryTest::aolFillsANewMessageByEdition()
{
    QFETCH(Edition, edition);
    QFETCH(QString, title);
    QFETCH(char, key);
    SimulatedAol& client = m_desktop->startAol(edition);

    deliverToAol({ QStringLiteral("ann@example.com"), QStringLiteral("bob@example.com"),
        QStringLiteral("Happy birthday") });

    const quint8 letter = quint8(key);
    const QList<SimKey> keys = m_desktop->keyLog();
    QVERIFY(keys.size() >= 4);
    // Control is released before the letter, and the comparison is strict about this order.
    // Further keys may follow, so only the first four entries are checked.
    const QList<std::pair<quint8, bool>> expected { { VirtualKey::Control, true }, { letter, true },
        { VirtualKey::Control, false }, { letter, false } };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(std::make_pair(keys.at(i).key, keys.at(i).down), expected.at(i));
    QCOMPARE(client.composeWindows().size(), 1);
    const SimulatedAol::Compose message = client.compose();
    QCOMPARE(m_desktop->windowText(message.window), title);
    QCOMPARE(message.to, QStringLiteral("ann@example.com"));
    QCOMPARE(message.cc, QStringLiteral("bob@example.com"));
    QCOMPARE(message.subject, QStringLiteral("Happy birthday"));
    QCOMPARE(client.openedFiles(), QStringList { m_rendered });
    // The question about resizing is answered once, with 2.
    QCOMPARE(client.resizeAnswers(), QList<int> { 2 });
    QCOMPARE(message.body, PictureMark(m_rendered) + Framed(Memo) + SignatureText);
    QVERIFY(message.scrolledToTop);
    // The signature went through "AOLMAIL"; what was there before it is back, and only that.
    const QMimeData* after = Clipboard().mimeData();
    // The memo was pasted as plain text before the signature, so it is what the signature step
    // found on the clipboard and put back. The picture from init() had already been replaced by
    // then.
    QCOMPARE(after->text(), Framed(Memo));
    QVERIFY(!after->hasFormat(AolMail()));
    QVERIFY(!after->hasImage());
    QCOMPARE(m_desktop->foregroundWindow(), client.mainWindow());
}

// An open message is reused only in the US edition. For CompuServe the same situation leads to a
// second window.
void DeliveryTest::aolReusesOnlyAPlainMessageOnTop_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<bool>("reused");
    QTest::newRow("US") << Edition::US << true;
    QTest::newRow("CompuServe") << Edition::CompuServe << false;
}

void DeliveryTest::aolReusesOnlyAPlainMessageOnTop()
{
    QFETCH(Edition, edition);
    QFETCH(bool, reused);
    SimulatedAol& client = m_desktop->startAol(edition);
    const WindowId open = client.openCompose(QStringLiteral("Re: Lunch"));

    deliverToAol({ QStringLiteral("ann@example.com"), QString(), QString() });

    // An empty key log proves that no shortcut for a new message was sent. "Re: Lunch" is reused
    // although it is not the title of a new message.
    QCOMPARE(m_desktop->keyLog().isEmpty(), reused);
    QCOMPARE(client.composeWindows().size(), reused ? 1 : 2);
    // Without reuse, the newest window must have received the delivery.
    const SimulatedAol::Compose target
        = client.compose(reused ? open : client.composeWindows().last());
    QCOMPARE(target.to, QStringLiteral("ann@example.com"));
    QCOMPARE(target.pictures, QStringList { m_rendered });
    if (!reused)
        QCOMPARE(m_desktop->windowText(target.window), QStringLiteral("Create Mail"));
}

void DeliveryTest::aolWaitsAndPauses_data()
{
    QTest::addColumn<int>("dialogDelay"); // -1: never opens
    QTest::addColumn<bool>("asksResize");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("waited");
    // An idle client ends each idle wait after 250 ms, within the 800 ms until a window
    // appears; the signature waits once more.
    QTest::newRow("question answered") << 800 << true << true << 800 + 1000 + 800 + 1000 + 250;
    QTest::newRow("no question in 5 s") << 800 << false << true << 800 + 1000 + 250 + 5000 + 250;
    // Without the file dialog the delivery still pauses, then waits the full time for a question
    // that cannot come, and goes on to the text: 11750 ms in all.
    QTest::newRow("no file dialog in 5 s")
        << -1 << true << false << 250 + 5000 + 1000 + 250 + 5000 + 250;
}

void DeliveryTest::aolWaitsAndPauses()
{
    QFETCH(int, dialogDelay);
    QFETCH(bool, asksResize);
    QFETCH(bool, picture);
    QFETCH(int, waited);
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    // A client that is never busy makes each idle wait last exactly its quiet time, which keeps
    // the sums in the table exact.
    client.options.busyMs = 0;
    client.options.fileDialogDelayMs = dialogDelay;
    client.options.asksResize = asksResize;
    client.options.resizeDelayMs = 800;
    // Opened beforehand so that it is reused and bringing up a new message adds nothing to the
    // measured time.
    client.openCompose();

    deliverToAol({ QStringLiteral("ann@example.com"), QString(), QString() });

    QVERIFY2(elapsed() >= waited && elapsed() <= waited + 3 * MessagePump::SliceMs,
        qPrintable(QString::number(elapsed())));
    QCOMPARE(client.compose().pictures, picture ? QStringList { m_rendered } : QStringList());
    // The client asks only after it has been given a picture, so without a file dialog there is no
    // answer even though asking is switched on.
    QCOMPARE(client.resizeAnswers(), asksResize && picture ? QList<int> { 2 } : QList<int>());
    QVERIFY(client.compose().body.endsWith(Framed(Memo) + SignatureText));
}

void DeliveryTest::aolRestoresAMinimisedClientTwice()
{
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    m_desktop->minimise(client.mainWindow());
    // Minimised again by the user while the picture goes in.
    m_desktop->schedule(4000, [&] { m_desktop->minimise(client.mainWindow()); });

    deliverToAol({ QStringLiteral("ann@example.com"), QString(), QString() });

    QCOMPARE(client.compose().pictures, QStringList { m_rendered });
    // One restore for the state at the start and one for the second minimising during the
    // delivery. A delivery that restored the client only at the beginning would leave it
    // minimised.
    QCOMPARE(m_desktop->window(client.mainWindow())->restoreCount, 2);
    QVERIFY(!m_desktop->isMinimised(client.mainWindow()));
    QCOMPARE(m_desktop->foregroundWindow(), client.mainWindow());
}

void DeliveryTest::aolNothingWithoutClientOrMessage()
{
    // Not running and not installed: nothing is inserted and nothing is sent.
    deliverToAol({ QStringLiteral("ann@example.com"), QString(), QString() });
    QVERIFY(m_desktop->messageLog().isEmpty());
    QVERIFY(m_desktop->keyLog().isEmpty());
    QVERIFY(Clipboard().mimeData()->hasImage());
    QVERIFY(!m_handedOff);

    // Running, but no message with the edition's title comes up.
    SimulatedAol& client = m_desktop->startAol(Edition::UKVersion5);
    // The client is found this time, so the failure comes from the missing message. Nothing is
    // opened or pasted, and the clipboard keeps its picture.
    client.options.composeDelayMs = 100000; // long after the delivery has looked for it
    deliverToAol({ QStringLiteral("ann@example.com"), QString(), QString() });
    QVERIFY(client.composeWindows().isEmpty());
    QVERIFY(client.openedFiles().isEmpty());
    QVERIFY(Clipboard().mimeData()->hasImage());
    QVERIFY(!m_handedOff);
}

// Pasting through the client's own format replaces the clipboard for a moment. Afterwards the
// earlier text and mail data return, while other formats, here the image, are lost.
void DeliveryTest::aolMailPasteKeepsTextAndAolMailOnly()
{
    SimulatedAol& client = m_desktop->startAol(Edition::US);
    const WindowId open = client.openCompose();
    const WindowId bodyWindow = m_desktop->findChildWindow(open, 0, client.richEditClass());
    auto* before = new QMimeData;
    before->setText(QStringLiteral("kept text"));
    before->setData(AolMail(), QByteArray("kept mail"));
    before->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the data object, so it must not be deleted or used again
    // here.
    Clipboard().setMimeData(before);
    MessageBody steps = body(false);

    steps.PasteAolMailText(0, QStringLiteral("not pasted")); // no window: the clipboard stays
    QVERIFY(Clipboard().mimeData()->hasImage());
    steps.PasteAolMailText(bodyWindow, SignatureText);

    QCOMPARE(client.compose().body, SignatureText);
    const QMimeData* after = Clipboard().mimeData();
    QCOMPARE(after->text(), QStringLiteral("kept text"));
    QCOMPARE(after->data(AolMail()), QByteArray("kept mail"));
    QVERIFY(!after->hasImage());
}

// The clipboard needs a QGuiApplication, which this macro creates when the test is built with the
// Gui or Widgets module.
QTEST_MAIN(DeliveryTest)
#include "tst_delivery.moc"
