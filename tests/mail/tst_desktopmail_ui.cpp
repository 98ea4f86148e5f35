#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/CardFixtures.h"
#include "common/MailStandIns.h"
#include "common/MainWindowFixture.h"
#include "common/ManualClock.h"
#include "common/ScriptedPrompts.h"
#include "common/SimulatedDesktop.h"
#include "common/TestEnvironment.h"
#include "common/WhenModal.h"
#include "library/LibraryPane.h"
#include "mail/Automation.h"
#include "mail/DesktopMailDelivery.h"
#include "mail/SentCardFiles.h"
#include "mail/SentCardIndex.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_PasteCard.h"
#include "mail/Tfrm_SentCards.h"
#include "mail/ThunderbirdProfile.h"
#include "output/RenderCard.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCommandLineParser>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

// Cards handed to the desktop's mail programs, read back as each program reads its command line.
namespace {

// The common form the parsers fill, so one set of comparisons serves all programs. Only
// Thunderbird's parser sets messageFile, and it leaves body empty because the text travels in that
// file.
struct Received {
    QString to, cc, subject, body, attachment, messageFile;
    QString error; // the arguments were not what the program accepts
};

// Decodes %XX sequences as UTF-8 and leaves "+" as a plus sign, so a space encoded as "+" would
// show up as a difference.
QString Decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Thunderbird's reading of "-compose key=value,...": commas split pairs except inside a value
// quoted right after "="; a value in '...' is taken as it is, any other is URL-decoded. The
// first pair of a name wins.
QMap<QString, QString> ThunderbirdFields(const QString& data)
{
    // The first pass rewrites only the commas that separate pairs, so the split below can't cut a
    // quoted value.
    QString joined;
    QChar quote, previous;
    // "previous" takes the current character before i moves on, and is null for the first one, so
    // a quote at the very start doesn't open a quoted value.
    for (int i = 0; i < data.size(); previous = data.at(i), ++i) {
        const QChar c = data.at(i);
        const QChar next = i + 1 < data.size() ? data.at(i + 1) : QChar();
        // A quote closes the value only before a comma or at the end. In to='O'Neil',cc='x' the
        // apostrophe before N stays part of the name, and the one before the comma closes.
        if (!quote.isNull() && c == quote && (next == QLatin1Char(',') || next.isNull())) {
            quote = QChar();
            joined += c;
        } else if ((c == QLatin1Char('\'') || c == QLatin1Char('"'))
            && previous == QLatin1Char('=')) {
            // Inside a value that is already open, a quote after "=" is plain text and must not
            // replace the quote being waited for.
            if (quote.isNull())
                quote = c;
            joined += c;
        } else if (c == QLatin1Char(',')) {
            // Character 1 marks a real separator: a='x,y',b=z splits into a='x,y' and b=z, because
            // the comma between x and y is copied as it is.
            joined += quote.isNull() ? QChar(1) : c;
        } else {
            joined += c;
        }
    }
    QMap<QString, QString> fields;
    const QStringList pairs = joined.split(QChar(1));
    // Walking backwards makes the first pair of a name the last one written, which is how it wins
    // over later ones.
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        // The first "=" ends the name, so further ones belong to the value; a piece without any is
        // dropped.
        const int at = pair->indexOf(QLatin1Char('='));
        if (at < 0)
            continue;
        const QString value = pair->mid(at + 1);
        // The size check keeps a lone apostrophe from counting as both the opening and the closing
        // quote. Double quotes are not stripped; such a value goes through URL decoding with its
        // quotes on.
        fields[pair->left(at)] = value.size() > 1 && value.startsWith(QLatin1Char('\''))
                && value.endsWith(QLatin1Char('\''))
            ? value.mid(1, value.size() - 2)
            : Decoded(value);
    }
    return fields;
}

Received FromThunderbird(const QStringList& arguments)
{
    Received got;
    // The whole message must be one argument after -compose; a field that spilled into a third
    // argument is reported as an error with the full command line.
    if (arguments.size() != 2 || arguments.first() != QLatin1String("-compose")) {
        got.error = arguments.join(QLatin1Char(' '));
        return got;
    }
    const QMap<QString, QString> fields = ThunderbirdFields(arguments.at(1));
    got.to = fields.value(QStringLiteral("to"));
    got.cc = fields.value(QStringLiteral("cc"));
    got.subject = fields.value(QStringLiteral("subject"));
    // Splitting an empty value gives one empty entry, so first() has an element even without an
    // attachment; the attachment then reads as empty and the caller's path checks fail.
    const QStringList attachments
        = fields.value(QStringLiteral("attachment")).split(QLatin1Char(','));
    if (attachments.size() != 1)
        got.error = QStringLiteral("attachments: ") + attachments.join(QLatin1Char('|'));
    got.attachment = QUrl(attachments.first()).toLocalFile();
    got.messageFile = fields.value(QStringLiteral("message"));
    // Without format=html the message file's markup would not be announced as HTML, so a message
    // field alone counts as an error.
    if (!got.messageFile.isEmpty()
        && fields.value(QStringLiteral("format")) != QLatin1String("html"))
        got.error = QStringLiteral("a message without format=html");
    const QStringList known { QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("subject"),
        QStringLiteral("attachment"), QStringLiteral("message"), QStringLiteral("format") };
    // A name outside the list means that part of a value broke out and was read as a field of its
    // own. A later error replaces an earlier one.
    for (const QString& key : fields.keys())
        if (!known.contains(key))
            got.error = QStringLiteral("unexpected field ") + key;
    return got;
}

// Declares KMail's options and lets Qt split the arguments. parse() reports a bad command line
// through its result, whereas process() would end the test program.
Received FromKMail(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption subject(
        { QStringLiteral("s"), QStringLiteral("subject") }, {}, QStringLiteral("subject"));
    const QCommandLineOption cc(
        { QStringLiteral("c"), QStringLiteral("cc") }, {}, QStringLiteral("address"));
    const QCommandLineOption bcc(
        { QStringLiteral("b"), QStringLiteral("bcc") }, {}, QStringLiteral("address"));
    const QCommandLineOption header(
        { QStringLiteral("h"), QStringLiteral("header") }, {}, QStringLiteral("header"));
    const QCommandLineOption body(QStringLiteral("body"), {}, QStringLiteral("text"));
    const QCommandLineOption attach(QStringLiteral("attach"), {}, QStringLiteral("url"));
    const QCommandLineOption composer(QStringLiteral("composer"));
    parser.addOptions({ subject, cc, bcc, header, body, attach, composer });
    Received got;
    if (!parser.parse(QStringList { QStringLiteral("kmail") } + arguments)
        || !parser.isSet(composer) || parser.isSet(bcc) || parser.isSet(header)
        || parser.values(attach).size() != 1) {
        // errorText() is empty when parsing succeeded but composer was missing or the number of
        // attachments was wrong; the arguments keep the error from being empty then.
        got.error = parser.errorText() + arguments.join(QLatin1Char(' '));
        return got;
    }
    // Recipients may come as several positional arguments or one; joining with a comma and a space
    // gives the same text as the address line that was sent.
    got.to = parser.positionalArguments().join(QStringLiteral(", "));
    got.cc = parser.values(cc).join(QStringLiteral(", "));
    got.subject = parser.value(subject);
    got.body = parser.value(body);
    got.attachment = parser.value(attach);
    return got;
}

// "mailto:to?name=value&..." with every part percent-decoded, as Evolution reads it.
Received FromMailto(const QString& address)
{
    Received got;
    if (!address.startsWith(QLatin1String("mailto:"))) {
        got.error = address;
        return got;
    }
    // Seven is the length of "mailto:". Only the first "?" ends the address; later ones stay in
    // the query.
    const QString rest = address.mid(7);
    got.to = Decoded(rest.section(QLatin1Char('?'), 0, 0));
    const QString query = rest.section(QLatin1Char('?'), 1);
    // The query is split before anything is decoded, so an encoded %26 or %3D stays inside its
    // value. A raw "&subject=hacked" in the Cc text would become a separate pair and overwrite the
    // subject.
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString value = Decoded(pair.section(QLatin1Char('='), 1));
        if (name == QLatin1String("cc"))
            got.cc = value;
        else if (name == QLatin1String("subject"))
            got.subject = value;
        else if (name == QLatin1String("body"))
            got.body = value;
        else if (name == QLatin1String("attach"))
            got.attachment = QUrl(value).toLocalFile();
        else
            got.error = QStringLiteral("unexpected field ") + name;
    }
    return got;
}

Received FromEvolution(const QStringList& arguments)
{
    // Evolution gets everything in one address. Otherwise the six empty fields come first and the
    // arguments land in error, the seventh member, so the order of Received's members matters
    // here.
    if (arguments.size() != 1)
        return Received { {}, {}, {}, {}, {}, {}, arguments.join(QLatin1Char(' ')) };
    return FromMailto(arguments.first());
}

// xdg-email takes the argument after each option as its value; any other argument starting with
// "-" is refused; the recipients come in one mailto: address.
Received FromXdgEmail(QStringList arguments)
{
    Received got;
    QString mailto;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        // The order matters: the assignment below picks the field by position in this list, with
        // --attach as the remaining case.
        const QStringList withValue { QStringLiteral("--subject"), QStringLiteral("--cc"),
            QStringLiteral("--body"), QStringLiteral("--attach") };
        if (argument == QLatin1String("--utf8"))
            continue;
        // An option at the very end has no value to take and drops through to the refusal below.
        if (withValue.contains(argument) && !arguments.isEmpty()) {
            // The value is taken without looking at it, so a subject that starts with "--cc=" is
            // still a subject.
            const QString value = arguments.takeFirst();
            (argument == withValue[0]          ? got.subject
                    : argument == withValue[1] ? got.cc
                    : argument == withValue[2] ? got.body
                                               : got.attachment)
                = value;
        } else if (argument.startsWith(QLatin1String("mailto:")) && mailto.isEmpty()) {
            // Only the first mailto: address is accepted; a second one falls into the refusal
            // branch.
            mailto = argument;
        } else {
            got.error = QStringLiteral("refused: ") + argument;
            return got;
        }
    }
    // If no address came, FromMailto gets an empty string and reports an error, so a missing
    // recipient is noticed. Subject and body belong in their own options, and finding them in the
    // address is an error too.
    const Received recipients = FromMailto(mailto);
    got.to = recipients.to;
    if (!recipients.error.isEmpty() || !recipients.subject.isEmpty() || !recipients.body.isEmpty())
        got.error = QStringLiteral("mailto: ") + mailto;
    return got;
}

// Picks the parser that matches the program; a new program needs a case here, or its arguments
// would be read by xdg-email's rules.
Received ReadBack(DesktopMailProgram program, const QStringList& arguments)
{
    switch (program) {
    case DesktopMailProgram::Thunderbird:
        return FromThunderbird(arguments);
    case DesktopMailProgram::KMail:
        return FromKMail(arguments);
    case DesktopMailProgram::Evolution:
        return FromEvolution(arguments);
    case DesktopMailProgram::XdgEmail:
        break;
    }
    return FromXdgEmail(arguments);
}

// Returns an empty array for a file that can't be opened, so two missing files compare equal; a
// test should check one side for content first.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QImage's comparison includes the pixel format, and pictures loaded from PNG and from a bitmap
// may differ in it while showing the same card.
QImage SameFormat(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

const QString HostileTo = QStringLiteral("-x@example.com, Ann O'Neil <ann@example.com>");
const QString HostileCC = QStringLiteral("bob@example.com&subject=hacked?cc=eve@example.com");
const QString HostileSubject = QStringLiteral(
    "--cc=eve It's 'fun',to=eve@example.com,attachment=/etc/passwd \"50%\" ok?\n&body=x");
// The line ends with CR LF on purpose: the plain bodies must keep it as it is, while the HTML
// message must show it as one line break.
const QString Text = QStringLiteral("Dear Ann,\r\nhappy <b>birthday</b> & more!");
const QString Signature = QStringLiteral("-- \nBob's signature, \"Bob\"\n");

} // namespace

// addColumn and QFETCH need the enum known to Qt's meta-type system; the macro has to stand
// outside any namespace and before their first use.
Q_DECLARE_METATYPE(DesktopMailProgram)

class DesktopMailUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void eachProgramGetsEveryField_data();
    void eachProgramGetsEveryField();
    void failureLeavesTheCardOnTheClipboard_data();
    void failureLeavesTheCardOnTheClipboard();
    void startupChoosesTheMode_data();
    void startupChoosesTheMode();
    void sendGoesToTheChosenProgram();
    void optionsApplyWithoutRestart();
    void thunderbirdWithoutAccount_data();
    void thunderbirdWithoutAccount();
    void sentCardsAreRecordedAndSentAgain();

private:
    // Puts a plain picture where a rendered card is expected, so delivery can be tested without
    // opening a card or rendering it.
    QString renderFixture();
    void openCard();
    // Sends through the send dialog; destination is what the dialog said of where the card goes.
    void send(const QString& to, const QString& subject, QString* destination = nullptr);

    TestEnvironment m_env;
    std::unique_ptr<MailStandIns> m_standIns;
    std::unique_ptr<Tfrm_VLMMain> m_window;
};

void DesktopMailUiTest::init()
{
    m_window.reset();
    m_standIns.reset();
    m_env.reset();
    QDir(m_env.path(QStringLiteral("cache"))).removeRecursively();
    m_standIns = std::make_unique<MailStandIns>(m_env.path(QStringLiteral("standins")));
}

void DesktopMailUiTest::cleanup()
{
    // Qt Test calls this after a failed test too, so a window left open by an early return is
    // closed before the next row.
    m_window.reset();
    m_standIns.reset();
}

QString DesktopMailUiTest::renderFixture()
{
    const QString rendered = RenderedCardFile(true);
    PictureIO::Save(SolidPicture(120, 80), rendered);
    return rendered;
}

void DesktopMailUiTest::eachProgramGetsEveryField_data()
{
    QTest::addColumn<DesktopMailProgram>("program");
    QTest::addColumn<bool>("withText");
    QTest::newRow("Thunderbird") << DesktopMailProgram::Thunderbird << true;
    QTest::newRow("Thunderbird, no text") << DesktopMailProgram::Thunderbird << false;
    QTest::newRow("KMail") << DesktopMailProgram::KMail << true;
    QTest::newRow("Evolution") << DesktopMailProgram::Evolution << true;
    QTest::newRow("xdg-email") << DesktopMailProgram::XdgEmail << true;
    QTest::newRow("xdg-email, no text") << DesktopMailProgram::XdgEmail << false;
}

void DesktopMailUiTest::eachProgramGetsEveryField()
{
    QFETCH(DesktopMailProgram, program);
    QFETCH(bool, withText);
    const QString name = DesktopMail::ExecutableName(program);
    m_standIns->install(name);
    const QString rendered = renderFixture();
    // The signature is written in the local 8-bit encoding, and both settings follow withText, so
    // a row tests text and signature together.
    const QString signatureFile = m_env.path(QStringLiteral("sig.txt"));
    WriteFile(signatureFile, Signature.toLocal8Bit());
    Settings::SigFile.write(signatureFile);
    Settings::AppendTextbox.value.write(withText ? QStringLiteral("Yes") : QStringLiteral("No"));
    Settings::AppendSignature.value.write(withText ? QStringLiteral("Yes") : QStringLiteral("No"));
    ScriptedPrompts prompts;
    int pasteCards = 0;

    // The text callback returns Text in every row. In the rows without text it is therefore the
    // settings, not a missing text, that must keep it out of the message.
    const std::optional<QString> attached = DesktopMailDelivery(
        program, [] { return std::optional<QString>(Text); },
        [&] { ++pasteCards; }).Deliver(rendered, HostileTo, HostileCC, HostileSubject);

    // No prompt and no paste-card call means that the delivery took the direct way; either one
    // would point to the failure route.
    QCOMPARE(prompts.texts(), QStringList());
    QCOMPARE(pasteCards, 0);
    const Received got = ReadBack(program, m_standIns->arguments(name));
    // Deliver returns the path of the copy it handed over, which must be the very path the program
    // received.
    QCOMPARE(attached, std::optional<QString>(got.attachment));
    QCOMPARE(got.error, QString());
    QCOMPARE(got.to, HostileTo);
    QCOMPARE(got.cc, HostileCC);
    QCOMPARE(got.subject, HostileSubject);
    QVERIFY(got.attachment.startsWith(SentCardFiles::Folder() + QLatin1Char('/')));
    // The rendered bitmap goes as PNG, the same picture in a fraction of the bytes.
    QVERIFY2(got.attachment.endsWith(QLatin1String(".png")), qPrintable(got.attachment));
    const QByteArray png = m_standIns->seen(name, got.attachment);
    QCOMPARE(SameFormat(QImage::fromData(png, "PNG")), SameFormat(PictureIO::Load(rendered)));
    // The picture is one solid colour, which PNG packs very tightly. At three bytes a pixel, 120
    // by 80 would be 28,800 bytes as a bitmap, and the PNG would have to stay under 7,200.
    QVERIFY(png.size() < Bytes(rendered).size() / 4);

    const QString plain = Text + QStringLiteral("\n\n") + Signature;
    // The other programs take the text as a plain argument and are done here; with no text the
    // body must be empty, not just the separator or the signature.
    if (program != DesktopMailProgram::Thunderbird) {
        QCOMPARE(got.body, withText ? plain : QString());
        return;
    }
    // The card inline, also without text, above the text and the signature.
    const QString html = QString::fromUtf8(m_standIns->seen(name, got.messageFile));
    const QString inlinePrefix = QStringLiteral("<img src=\"data:image/png;base64,");
    const int picture = html.indexOf(inlinePrefix);
    QVERIFY(picture >= 0);
    QVERIFY(!withText || picture < html.indexOf(QLatin1String("happy")));
    // Base64 has no double quote in its alphabet, so the next one ends the src attribute and what
    // lies between is the whole picture.
    const int end = html.indexOf(QLatin1Char('"'), picture + inlinePrefix.size());
    const QImage shownCard = QImage::fromData(QByteArray::fromBase64(
        html.mid(picture + inlinePrefix.size(), end - picture - inlinePrefix.size()).toLatin1()));
    QCOMPARE(SameFormat(shownCard), SameFormat(PictureIO::Load(rendered)));
    if (!withText) {
        QVERIFY(html.indexOf(QLatin1String("happy")) < 0);
        return;
    }
    // Reading the HTML back as a document shows what a person would see: the typed <b> must appear
    // as literal characters, which only holds if the text was escaped.
    QTextDocument shown;
    shown.setHtml(html);
    const QString text = shown.toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Dear Ann,\nhappy <b>birthday</b> & more!")),
        qPrintable(text));
    // Searching for the signature alone isn't enough, as it must also come after the text; if it
    // were absent, indexOf would give -1 and fail this too.
    QVERIFY2(text.indexOf(QStringLiteral("Bob's signature, \"Bob\""))
            > text.indexOf(QLatin1String("happy")),
        qPrintable(text));
}

void DesktopMailUiTest::failureLeavesTheCardOnTheClipboard_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false
                             << QStringLiteral("the program \"thunderbird\" was not found");
    QTest::newRow("error at once") << true << QStringLiteral("it ended with exit code 1");
}

void DesktopMailUiTest::failureLeavesTheCardOnTheClipboard()
{
    QFETCH(bool, installed);
    QFETCH(QString, reason);
    if (installed)
        m_standIns->install(QStringLiteral("thunderbird"), 1);
    const QString rendered = renderFixture();
    // Other content goes on the clipboard first, so a picture found there later can only have come
    // from this delivery.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    ScriptedPrompts prompts;
    bool cardOnClipboardAtPasteCard = false;

    // The picture is checked inside the callback and not afterwards, because it has to be on the
    // clipboard by the time the paste-card window would open. 120 by 80 is the size
    // renderFixture() saves.
    const auto attached = DesktopMailDelivery(DesktopMailProgram::Thunderbird, {}, [&] {
        cardOnClipboardAtPasteCard = QGuiApplication::clipboard()->image().size() == QSize(120, 80);
    }).Deliver(rendered, QStringLiteral("ann@example.com"), QString(), QStringLiteral("Hi"));
    QVERIFY(!attached);

    QCOMPARE(prompts.messages.size(), 1);
    // The message must name the program and the exact cause; the clipboard check after it makes
    // sure that the user is told where the card is.
    QVERIFY2(prompts.messages.first().text.contains(QStringLiteral("to Thunderbird: ") + reason),
        qPrintable(prompts.messages.first().text));
    QVERIFY(prompts.messages.first().text.contains(QLatin1String("clipboard")));
    QCOMPARE(prompts.messages.first().style, MessageButtons::Ok | MessageIcon::Warning);
    QVERIFY(cardOnClipboardAtPasteCard);
}

void DesktopMailUiTest::openCard()
{
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    MakeCard(
        folder + QStringLiteral("/card.vlm"), SolidPicture(300, 200), "[Main]\r\nArtist=Ann\r\n");
    m_window = ShowMainWindowAtCardsFolder();
    QVERIFY(m_window->state().OpenCard.isOpen());
}

void DesktopMailUiTest::send(const QString& to, const QString& subject, QString* destination)
{
    // The handler is set up before the action is triggered, because the modal dialog runs inside
    // trigger(). It captures locals by reference, so it has to run before this method returns;
    // dialogShown checks that it did.
    bool dialogShown = false;
    WhenModal<Tfrm_MailCard>([&](Tfrm_MailCard* dialog) {
        dialogShown = true;
        // The label is read before the click on Send, which ends the dialog.
        if (destination)
            *destination = dialog->findChild<QLabel*>(QStringLiteral("lbl_MailProgram"))->text();
        dialog->findChild<QComboBox*>(QStringLiteral("cmb_To"))->setEditText(to);
        dialog->findChild<QComboBox*>(QStringLiteral("cmb_Subject"))->setEditText(subject);
        dialog->findChild<QPushButton*>(QStringLiteral("btn_Send"))->click();
    });
    m_window->commands()->action(QStringLiteral("btn_Mail"))->trigger();
    QVERIFY(dialogShown);
}

void DesktopMailUiTest::startupChoosesTheMode_data()
{
    QTest::addColumn<QStringList>("installed");
    // With 1 or 2 Thunderbird is installed and the default handler as well, so these rows show
    // precedence, not mere presence.
    QTest::addColumn<int>("other"); // 0: none, 1: AOL installed, 2: Outlook Express running
    QTest::addColumn<QString>("mode");
    const QStringList thunderbird { QStringLiteral("thunderbird") };
    QTest::newRow("Thunderbird") << thunderbird << 0 << QStringLiteral("thunderbird");
    QTest::newRow("nothing found") << QStringList() << 0 << QStringLiteral("Outlook Express");
    QTest::newRow("AOL comes first") << thunderbird << 1 << QStringLiteral("AOL");
    QTest::newRow("Outlook Express comes first")
        << thunderbird << 2 << QStringLiteral("Outlook Express");
}

void DesktopMailUiTest::startupChoosesTheMode()
{
    QFETCH(QStringList, installed);
    QFETCH(int, other);
    QFETCH(QString, mode);
    for (const QString& program : installed)
        m_standIns->install(program);
    // The handler is set even when nothing is installed, so the "nothing found" row also covers a
    // handler whose program is missing.
    m_standIns->setDefaultHandler(QStringLiteral("thunderbird.desktop"));
    if (other == 1) {
        const QString folder = m_env.path(QStringLiteral("AOL 9.0"));
        // An empty aol.exe in the folder named by AolPath is enough to stand for an installation;
        // it isn't run.
        WriteFile(folder + QStringLiteral("/aol.exe"), QByteArray());
        Settings::AolPath.write(folder);
    }
    ManualClock clock;
    SimulatedDesktop desktop(clock);
    if (other == 2) {
        // The simulated desktop has to be in place, with Outlook Express running, before the
        // window below is built, as the mode is chosen while it starts.
        SetWindows(&desktop);
        desktop.startOutlookExpress();
    }

    Tfrm_VLMMain window;
    // The simulated desktop is a local object, so the global pointer is cleared as soon as the
    // window is up. It comes before QCOMPARE, which returns from the test at once when it fails.
    SetWindows(nullptr);

    const ProgramState& state = window.state();
    // Any mode that is neither desktop mail nor AOL reads as Outlook Express, so the "nothing
    // found" row and the row with it running expect the same text.
    const QString chosen = state.Mail.route == MailRoute::DesktopMail
        ? DesktopMail::ExecutableName(state.Mail.program)
        : state.Mail.isAol() ? QStringLiteral("AOL")
                             : QStringLiteral("Outlook Express");
    QCOMPARE(chosen, mode);
}

void DesktopMailUiTest::sendGoesToTheChosenProgram()
{
    m_standIns->install(QStringLiteral("thunderbird"));
    m_standIns->install(QStringLiteral("kmail"));
    m_standIns->setDefaultHandler(QStringLiteral("thunderbird.desktop"));
    // True writes a profile with an account; with false the send stops at the question of a
    // missing account, as thunderbirdWithoutAccount() shows.
    MailStandIns::writeThunderbirdProfile(true);
    // The promotion band is off for the first send and on for the second, so the two rendered
    // cards differ and can't be mistaken for each other.
    Settings::AppendPromo.value.write(QStringLiteral("No"));
    openCard();
    QVERIFY(m_window->state().Mail
        == (MailMode { MailRoute::DesktopMail, DesktopMailProgram::Thunderbird }));

    QString destination;
    send(QStringLiteral("ann@example.com"), QStringLiteral("Happy birthday"), &destination);
    QCOMPARE(destination, QStringLiteral("Your card will open in Thunderbird, ready to send."));

    const Received first = FromThunderbird(m_standIns->arguments(QStringLiteral("thunderbird")));
    QCOMPARE(first.to, QStringLiteral("ann@example.com"));
    QCOMPARE(first.subject, QStringLiteral("Happy birthday"));
    // The bytes are read now and kept, to compare with the same path after a second card has been
    // rendered and sent.
    const QByteArray firstCard = Bytes(first.attachment);
    QVERIFY(!firstCard.isEmpty());
    QCOMPARE(m_standIns->seen(QStringLiteral("thunderbird"), first.attachment), firstCard);
    QCOMPARE(SameFormat(QImage::fromData(firstCard)),
        SameFormat(PictureIO::Load(RenderedCardFile(OutputIsBitmap))));

    // The options now name KMail, and this card is larger: the promotion band is back.
    Settings::MailProgram.write(QStringLiteral("KMail"));
    Settings::AppendPromo.value.write(QStringLiteral("Yes"));
    // The window stays open across the change of settings, so this send also shows that the
    // program is looked up again for each send and not taken from start-up.
    send(QStringLiteral("bob@example.com"), QStringLiteral("Again"));

    const Received second = FromKMail(m_standIns->arguments(QStringLiteral("kmail")));
    QCOMPARE(second.to, QStringLiteral("bob@example.com"));
    QVERIFY(second.attachment != first.attachment);
    QCOMPARE(SameFormat(QImage(second.attachment)),
        SameFormat(PictureIO::Load(RenderedCardFile(OutputIsBitmap))));
    // The first send's card outlived the renders that came after it.
    QCOMPARE(Bytes(first.attachment), firstCard);
    // Without this check the comparison before it would prove little, since two equal cards would
    // pass even if the first file had been overwritten.
    QVERIFY(firstCard != Bytes(second.attachment));
}

void DesktopMailUiTest::optionsApplyWithoutRestart()
{
    openCard(); // nothing installed: no desktop mail program at start-up
    // Only the start-up mode is checked here. The program and the setting arrive afterwards, and
    // the next send must use them without a new window.
    QVERIFY(m_window->state().Mail.route != MailRoute::DesktopMail);
    m_standIns->install(QStringLiteral("kmail"));
    Settings::MailProgram.write(QStringLiteral("KMail"));

    QString destination;
    send(QStringLiteral("ann@example.com"), QStringLiteral("Hi"), &destination);

    QCOMPARE(destination, QStringLiteral("Your card will open in KMail, ready to send."));
    QCOMPARE(FromKMail(m_standIns->arguments(QStringLiteral("kmail"))).to,
        QStringLiteral("ann@example.com"));
}

void DesktopMailUiTest::thunderbirdWithoutAccount_data()
{
    QTest::addColumn<QString>("setting");
    // With true the profile exists but has no account. Both states must lead to the same message,
    // so the rows mix them.
    QTest::addColumn<bool>("profile"); // false: none at all
    QTest::addColumn<bool>("kmailInstalled");
    QTest::addColumn<bool>("kmailTakesIt"); // else the paste-card window
    // A program named in the options isn't swapped for another: KMail is installed here, yet the
    // card goes to the paste-card window. The automatic choice in the next row does move on to
    // KMail.
    QTest::newRow("chosen in the options")
        << QStringLiteral("Thunderbird") << true << true << false;
    QTest::newRow("automatic: the next program")
        << QStringLiteral("Automatic") << false << true << true;
    QTest::newRow("automatic, nothing else") << QString() << true << false << false;
}

void DesktopMailUiTest::thunderbirdWithoutAccount()
{
    QFETCH(QString, setting);
    QFETCH(bool, profile);
    QFETCH(bool, kmailInstalled);
    QFETCH(bool, kmailTakesIt);
    m_standIns->install(QStringLiteral("thunderbird"));
    if (kmailInstalled)
        m_standIns->install(QStringLiteral("kmail"));
    m_standIns->setDefaultHandler(QStringLiteral("thunderbird.desktop"));
    if (profile)
        MailStandIns::writeThunderbirdProfile(false);
    Settings::MailProgram.write(setting);
    openCard();
    // Set up after the window has opened, so only prompts from the send itself are counted; the
    // test expects exactly one.
    ScriptedPrompts prompts;
    // Emptied here so that the picture checked at the end must come from this send. It is expected
    // in every row, also when KMail takes the card.
    QGuiApplication::clipboard()->clear();

    QString destination;
    bool pasteCardShown = false;
    if (kmailTakesIt) {
        send(QStringLiteral("ann@example.com"), QStringLiteral("Hi"), &destination);
    } else {
        // send() can't be used here, because it fails when no send dialog appears. The handler
        // closes the paste-card window, which would otherwise keep trigger() from returning.
        WhenModal<Tfrm_PasteCard>([&](Tfrm_PasteCard* window) {
            pasteCardShown = true;
            window->close();
        });
        m_window->commands()->action(QStringLiteral("btn_Mail"))->trigger();
    }

    QCOMPARE(prompts.texts(),
        QStringList { ThunderbirdProfile::Problem(ThunderbirdProfile::Readiness::NoAccount) });
    QVERIFY(prompts.texts().first().contains(QLatin1String("Tools > Options > Mail Program")));
    QVERIFY(!m_standIns->ran(QStringLiteral("thunderbird")));
    QCOMPARE(m_standIns->ran(QStringLiteral("kmail")), kmailTakesIt);
    // Exactly one of the two ways out is taken in each row: either KMail runs or the paste-card
    // window opens.
    QCOMPARE(pasteCardShown, !kmailTakesIt);
    if (kmailTakesIt)
        QCOMPARE(destination, QStringLiteral("Your card will open in KMail, ready to send."));
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
}

void DesktopMailUiTest::sentCardsAreRecordedAndSentAgain()
{
    m_standIns->install(QStringLiteral("thunderbird"));
    MailStandIns::writeThunderbirdProfile(true);
    Settings::MailProgram.write(QStringLiteral("Thunderbird"));
    openCard();
    // Quotes, a comma, a tab, Cyrillic and an emoji outside the 16-bit range: the record has to
    // return all of them unchanged, whatever it uses to separate its fields.
    const QString subject = QStringLiteral("\"Hi\", Ann\tтвой 🎂");
    send(QStringLiteral("ann@example.com"), subject);
    const QString attached
        = FromThunderbird(m_standIns->arguments(QStringLiteral("thunderbird"))).attachment;

    auto index = SentCards::Read(SentCards::Folder());
    // Read() may return nothing, and QVERIFY leaves the test before the arrow below would use an
    // empty result.
    QVERIFY(index);
    QCOMPARE(index->entries.size(), 1);
    // A copy and not a reference, because index is read anew after the deletion while this entry
    // is still needed for comparison.
    const SentCardEntry first = index->entries.first();
    QCOMPARE(first.card, QStringLiteral("card"));
    QCOMPARE(QDir(first.folder).dirName(), QStringLiteral("Cards"));
    QCOMPARE(first.to, QStringLiteral("ann@example.com"));
    QCOMPARE(first.subject, subject);
    QCOMPARE(first.program, QStringLiteral("Thunderbird"));
    QCOMPARE(Bytes(SentCards::PicturePath(SentCards::Folder(), first)), Bytes(attached));

    // The record's window: send the card again with the same fields, then delete the first.
    ScriptedPrompts prompts;
    // Answers the question that the Delete button asks further down; the count of messages at the
    // end makes sure it was the only prompt.
    prompts.answers << DialogAnswer::Yes;
    QString prefilledSubject;
    bool promoOffered = true;
    QStringList listed;
    WhenModal<Tfrm_SentCards>([&](Tfrm_SentCards* window) {
        // The inner handler waits for the send dialog that "send again" opens from the record's
        // window, so it has to be in place before that button is clicked.
        WhenModal<Tfrm_MailCard>([&](Tfrm_MailCard* dialog) {
            prefilledSubject
                = dialog->findChild<QComboBox*>(QStringLiteral("cmb_Subject"))->currentText();
            promoOffered = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->isEnabled();
            dialog->findChild<QPushButton*>(QStringLiteral("btn_Send"))->click();
        });
        // No row is selected here first, so the button has to work on the window's own selection
        // at opening; there is just one entry at this point.
        window->findChild<QPushButton*>(QStringLiteral("btn_SendAgain"))->click();
        QTreeWidget* list = window->list();
        // After the second send there should be two rows, and column 4 holds the subject. The
        // listing is taken before the deletion removes one of them.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            listed << list->topLevelItem(row)->text(4);
        list->clearSelection();
        // The newest entry stands first, so row 1 is the original send. The selection is cleared
        // before, or the other row could be deleted along with it.
        list->topLevelItem(1)->setSelected(true);
        window->findChild<QPushButton*>(QStringLiteral("btn_Delete"))->click();
        window->close();
    });
    m_window->commands()->action(QStringLiteral("mnu_SentCards"))->trigger();

    QCOMPARE(prefilledSubject, subject);
    QVERIFY(!promoOffered); // the picture goes as it went
    QCOMPARE(listed.size(), 2); // newest first: both sends, one subject
    // The list shows the subject on one line: simplified() turns the tab between "Ann" and the
    // next word into a single space, while the stored subject keeps it.
    QCOMPARE(listed.first(), subject.simplified());
    const Received again = FromThunderbird(m_standIns->arguments(QStringLiteral("thunderbird")));
    QCOMPARE(again.subject, subject);
    QCOMPARE(again.to, QStringLiteral("ann@example.com"));
    // Equal bytes, not just an equal picture: the stored card is sent again as it is, without a
    // new render.
    QCOMPARE(Bytes(again.attachment), Bytes(attached));
    index = SentCards::Read(SentCards::Folder());
    QVERIFY(index);
    QCOMPARE(index->entries.size(), 1);
    // The remaining entry must be the second send. Strictly later means that the two sends have to
    // be recorded with distinguishable times.
    QVERIFY(index->entries.first().time > first.time);
    QVERIFY(!QFile::exists(SentCards::PicturePath(SentCards::Folder(), first)));
    QCOMPARE(prompts.messages.size(), 1); // the question before deleting
}

int main(int argc, char** argv)
{
    // The program's own application object is needed, which QTEST_MAIN would not create. It is
    // declared before the test object and so is destroyed after it, and after any window the test
    // still holds.
    VellomaApplication app(argc, argv);
    DesktopMailUiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopmail_ui.moc"
