/*
 * Builds a card and a connection with shared helpers, hands them to the sender, and checks both
 * ends: the outcome the caller gets, and the envelopes and messages the server stored. A test that
 * talks to the mail server starts it before building the connection, because port and certificate
 * are copied from it at that moment. Tests then change single fields of the connection to provoke
 * a particular failure. Failure texts are compared whole, so a change of wording in the sender has
 * to be made here as well.
 */
#include "common/SmtpTestServer.h"
#include "common/TestEnvironment.h"
#include "mail/CardMessage.h"
#include "mail/SmtpSender.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QTcpServer>
#include <QtTest>

// Cards sent through a real mail server on the loopback address: what arrives, read back with
// Python's email package, and every way a send can fail told in plain words, with nothing sent.
class SmtpSendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliversTheCard_data();
    void deliversTheCard();
    void failuresAreToldAndNothingArrives_data();
    void failuresAreToldAndNothingArrives();
    void silentServerIsGivenUpWithinTheTimeout();
    void eachPersonGetsAMessageOfTheirOwn();
    void passwordIsNeverWrittenToAFile();
    void addressFieldsAreParsed_data();
    void addressFieldsAreParsed();

private:
    // One instance serves the whole run, while the mail servers are local to the tests that need
    // them.
    TestEnvironment m_env;
};

namespace {

// Characters outside ASCII force the header to be encoded and the length forces it to be folded,
// so one value exercises both. It must come back identical.
const QString Subject = QStringLiteral(
    "Joyeux anniversaire — 生日快乐 🎂 Καλή χρονιά, с днём рождения! A long subject to fold");
const QString SenderName = QStringLiteral("Zoë Ωmega 李");

// Makes a small one-coloured PNG in memory, so the test needs no picture file. Its bytes matter
// more than its look, as they are hashed before sending and after arrival.
QByteArray CardPicture()
{
    QImage card(64, 48, QImage::Format_RGB32);
    card.fill(QColor(200, 40, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    card.save(&buffer, "PNG");
    return png;
}

// Gives lower-case hex text, the form in which the server's report of a message is compared.
QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Describes a login that should succeed on the given server. The server's own certificate is
// handed over as caFile, since the system's certificates do not vouch for it.
SmtpConnection Connection(const SmtpTestServer& server, SmtpSecurity security)
{
    SmtpConnection connection;
    connection.account.displayName = SenderName;
    connection.account.address = QStringLiteral("zoe@example.org");
    connection.account.host = QStringLiteral("127.0.0.1");
    connection.account.port = server.port();
    connection.account.security = security;
    connection.account.userName = SmtpTestServer::User;
    connection.password = SmtpTestServer::Password;
    connection.caFile = server.certificate();
    connection.limits.connectSeconds = 10;
    connection.limits.answerSeconds = 10;
    return connection;
}

// Keeps just the addresses the parser accepts, so a mistyped address in a test would drop out
// without a word. Stamping comes last and returns the finished message, whose messageId a test can
// compare with what arrives.
CardMessage Card(const QString& to, const QString& cc = QString())
{
    CardMessage message;
    message.from = { SenderName, QStringLiteral("zoe@example.org") };
    message.to = MailHeaders::ParseAddresses(to).addresses;
    message.cc = MailHeaders::ParseAddresses(cc).addresses;
    message.subject = Subject;
    message.text = QStringLiteral("Alles Gute, Ännchen!\nSee you soon.");
    message.signature = QStringLiteral("— Zoë");
    message.picture = CardPicture();
    message.pictureType = "image/png";
    message.pictureName = QStringLiteral("Greeting.png");
    return CardMessages::Stamped(message);
}

// Whatever is neither Ssl nor StartTls becomes Plain, so a mode added to the server needs a branch
// of its own here.
SmtpSecurity SecurityOf(SmtpTestServer::Mode mode)
{
    return mode == SmtpTestServer::Mode::Ssl     ? SmtpSecurity::SslTls
        : mode == SmtpTestServer::Mode::StartTls ? SmtpSecurity::StartTls
                                                 : SmtpSecurity::Plain;
}

// A missing key or a value that is not an array gives an empty list, and an element that is not a
// string gives an empty string. A damaged report thus shows up as a failed comparison.
QStringList Strings(const QJsonValue& array)
{
    QStringList strings;
    for (const QJsonValue& value : array.toArray())
        strings << value.toString();
    return strings;
}

SmtpOutcome SendOne(const SmtpConnection& connection, const CardMessage& message)
{
    // The sender is given this flag to look at, so it is declared first and outlives the sender.
    // It stays false: a send made through this helper is not cancelled.
    const std::atomic_bool cancel { false };
    SmtpSender sender(connection, cancel);
    return sender.send(message);
}

} // namespace

void SmtpSendTest::deliversTheCard_data()
{
    QTest::addColumn<SmtpTestServer::Mode>("mode");
    QTest::addColumn<bool>("attach");
    QTest::newRow("SSL/TLS, card inline only") << SmtpTestServer::Mode::Ssl << false;
    QTest::newRow("STARTTLS, card also attached") << SmtpTestServer::Mode::StartTls << true;
    QTest::newRow("plain") << SmtpTestServer::Mode::Plain << false;
}

void SmtpSendTest::deliversTheCard()
{
    QFETCH(SmtpTestServer::Mode, mode);
    QFETCH(bool, attach);
    SmtpTestServer server;
    // start() returns an empty text on success and otherwise the reason, which then appears in the
    // test report.
    const QString started = server.start(mode);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The comma inside the quoted name must not split the entry, while the semicolon outside the
    // quotes must. The To field therefore holds two people, not three.
    CardMessage card
        = Card(QStringLiteral("\"Ann, the Elder\" <ann@example.com>; Björn <bjorn@example.net>"),
            QStringLiteral("carl@example.com"));
    card.attachPicture = attach;
    const SmtpOutcome outcome = SendOne(Connection(server, SecurityOf(mode)), card);
    QVERIFY2(outcome.sent, qPrintable(outcome.failure));
    // 250 is SMTP's reply code for a completed request, here the server's acceptance of the
    // message.
    QVERIFY(outcome.serverAnswer.startsWith(QLatin1String("250")));

    QCOMPARE(server.messageFiles().size(), 1);
    const QString file = server.messageFiles().constFirst();
    // The envelope lists the Cc address along with the To addresses, because the server delivers
    // by envelope and not by header.
    QCOMPARE(Strings(server.envelope(file)[QLatin1String("rcpt")]),
        QStringList({ QStringLiteral("ann@example.com"), QStringLiteral("bjorn@example.net"),
            QStringLiteral("carl@example.com") }));
    const QJsonObject message = server.parsed(file);
    QVERIFY(!message.isEmpty());
    QCOMPARE(message[QLatin1String("subject")].toString(), Subject);
    QCOMPARE(message[QLatin1String("from_name")].toString(), SenderName);
    QCOMPARE(Strings(message[QLatin1String("to_names")]),
        QStringList({ QStringLiteral("Ann, the Elder"), QStringLiteral("Björn") }));
    QCOMPARE(
        Strings(message[QLatin1String("cc")]), QStringList({ QStringLiteral("carl@example.com") }));
    QVERIFY(message[QLatin1String("has_date")].toBool());
    QCOMPARE(message[QLatin1String("message_id")].toString(), QString::fromLatin1(card.messageId));
    QCOMPARE(message[QLatin1String("mime_version")].toString(), QStringLiteral("1.0"));
    // The first six parts are the same in each row. The comparison stops there because an attached
    // card adds a further part after them.
    QCOMPARE(Strings(message[QLatin1String("structure")]).mid(0, 6),
        QStringList({ QStringLiteral("multipart/mixed"), QStringLiteral("multipart/alternative"),
            QStringLiteral("text/plain"), QStringLiteral("multipart/related"),
            QStringLiteral("text/html"), QStringLiteral("image/png") }));
    QCOMPARE(message[QLatin1String("picture_sha256")].toString(), Sha256(card.picture));
    // Text and signature are joined with a blank line between them. Trimming removes line ends at
    // the close of the part, which are of no interest here.
    QCOMPARE(message[QLatin1String("plain")].toString().trimmed(),
        QStringLiteral("Alles Gute, Ännchen!\nSee you soon.\n\n— Zoë"));
    QVERIFY(message[QLatin1String("html")].toString().contains(QStringLiteral("Ännchen")));
    const QJsonArray attachments = message[QLatin1String("attachments")].toArray();
    // The inline picture does not count as an attachment: with attach false the count is 0,
    // although image/png is in the structure above.
    QCOMPARE(attachments.size(), attach ? 1 : 0);
    if (attach) {
        QCOMPARE(attachments[0][QLatin1String("name")].toString(), QStringLiteral("Greeting.png"));
        QCOMPARE(attachments[0][QLatin1String("sha256")].toString(), Sha256(card.picture));
    }
}

// Each row spoils one thing, the password, the trust or the cancel flag, and leaves the others
// good, so the text told can have a single cause.
void SmtpSendTest::failuresAreToldAndNothingArrives_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("trustServer");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("told");
    QTest::newRow("wrong password") << QStringLiteral("wrong") << true << false
                                    << QStringLiteral("The server refused the password.");
    QTest::newRow("certificate not trusted")
        << SmtpTestServer::Password << false << false
        << QStringLiteral("The certificate of 127.0.0.1 is not trusted, so the connection may not "
                          "be safe. Velloma did not send the card.");
    QTest::newRow("cancelled") << SmtpTestServer::Password << true << true
                               << QStringLiteral("Sending was cancelled.");
}

void SmtpSendTest::failuresAreToldAndNothingArrives()
{
    QFETCH(QString, password);
    QFETCH(bool, trustServer);
    QFETCH(bool, cancelled);
    QFETCH(QString, told);
    SmtpTestServer server;
    const QString started = server.start(SmtpTestServer::Mode::Ssl);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    SmtpConnection connection = Connection(server, SmtpSecurity::SslTls);
    connection.password = password;
    if (!trustServer)
        connection.caFile.clear(); // the system's certificates only, as in the program
    // The flag is already set when the sender is created, so the cancelled row tests a send that
    // was called off before it began.
    const std::atomic_bool cancel { cancelled };
    SmtpSender sender(connection, cancel);
    const SmtpOutcome outcome = sender.send(Card(QStringLiteral("ann@example.com")));
    QVERIFY(!outcome.sent);
    QCOMPARE(outcome.failure, told);
    QCOMPARE(outcome.cancelled, cancelled);
    // Derived from the row: the first has a password other than the server's and expects true,
    // while the other two use the right one and expect false.
    QCOMPARE(outcome.passwordRefused, password != SmtpTestServer::Password);
    QVERIFY(server.messageFiles().isEmpty());
}

void SmtpSendTest::silentServerIsGivenUpWithinTheTimeout()
{
    // One that takes the connection but never greets, and then nothing listening at all.
    QTcpServer silent;
    // The system completes connections to a listening port even if the program does not accept
    // them. The sender therefore gets through and then waits for a greeting that does not come.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Never started; it is here because the helper wants a server. Its port is replaced by the
    // silent one's below.
    SmtpTestServer unused;
    SmtpConnection connection = Connection(unused, SmtpSecurity::Plain);
    connection.account.port = silent.serverPort();
    // Keeps the test short, and the same number has to appear in the failure text.
    connection.limits.answerSeconds = 2;
    const CardMessage card = Card(QStringLiteral("ann@example.com"));
    QCOMPARE(SendOne(connection, card).failure,
        QStringLiteral("Could not reach 127.0.0.1: the server did not answer within 2 seconds."));
    // With the listener closed, the same port now refuses the connection, which must be told
    // differently from a server that stays silent.
    silent.close();
    QCOMPARE(SendOne(connection, card).failure,
        QStringLiteral("Could not reach 127.0.0.1: nothing answered on port %1.")
            .arg(connection.account.port));
}

void SmtpSendTest::eachPersonGetsAMessageOfTheirOwn()
{
    SmtpTestServer server;
    const QString started = server.start(SmtpTestServer::Mode::StartTls);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QStringList people { QStringLiteral("ann@example.com"), QStringLiteral("bob@example.com"),
        QStringLiteral("cleo@example.com") };
    // One card addressed to three people becomes three messages with one recipient each.
    const QList<CardMessage> messages
        = CardMessages::OnePerRecipient(Card(people.join(QStringLiteral(", "))));
    const std::atomic_bool cancel { false };
    SmtpSender sender(Connection(server, SmtpSecurity::StartTls), cancel);
    // A single sender carries the whole series, and the outcome holds the number sent as well as
    // the result of the last message.
    const SmtpSeriesOutcome outcome = SendEach(sender, messages);
    QVERIFY2(outcome.last.sent, qPrintable(outcome.last.failure));
    QCOMPARE(outcome.sent, 3);
    const QStringList files = server.messageFiles();
    QCOMPARE(files.size(), 3);
    QStringList ids;
    for (int i = 0; i < files.size(); ++i) {
        // Compares by position, so messages must be sent in the order of the address field and the
        // files listed in the order they arrived.
        QCOMPARE(Strings(server.envelope(files[i])[QLatin1String("rcpt")]), QStringList(people[i]));
        const QJsonObject message = server.parsed(files[i]);
        QCOMPARE(Strings(message[QLatin1String("to")]), QStringList(people[i]));
        ids << message[QLatin1String("message_id")].toString();
    }
    // Three ids remain after this only if no two messages share one.
    ids.removeDuplicates();
    QCOMPARE(ids.size(), 3);
}

void SmtpSendTest::passwordIsNeverWrittenToAFile()
{
    SmtpTestServer server;
    const QString started = server.start(SmtpTestServer::Mode::Ssl);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const SmtpConnection connection = Connection(server, SmtpSecurity::SslTls);
    // Just the account part is saved; the password is a separate field of the connection and is
    // not passed on.
    SmtpAccounts::Save(connection.account);
    QVERIFY(SendOne(connection, Card(QStringLiteral("ann@example.com"))).sent);
    SmtpConnection wrong = connection;
    // The wrong password is the right one with an x added, so the search below would find either
    // of them in a file.
    wrong.password += QStringLiteral("x");
    QVERIFY(!SendOne(wrong, Card(QStringLiteral("ann@example.com"))).sent);

    // Makes sure that saving really wrote something, since a search through files that hold no
    // account would prove little.
    QVERIFY(QFileInfo::exists(m_env.userHiveFile()));
    QCOMPARE(SmtpAccounts::Load().userName, SmtpTestServer::User);
    // Hidden files and subfolders are included, so a copy tucked away in a settings folder would
    // be found too.
    QDirIterator files(
        m_env.path(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(SmtpTestServer::Password.toUtf8()),
            qPrintable(file.fileName()));
        ++looked;
    }
    // Without this, a wrong path would give no files and the test would pass without having looked
    // at anything.
    QVERIFY(looked > 0);
}

// The last column counts the entries turned down, so a row shows that bad input is reported and
// not just dropped.
void SmtpSendTest::addressFieldsAreParsed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("rejected");
    // Empty entries between or after separators count neither as addresses nor as rejected: the
    // doubled comma here leaves two addresses and 0 rejected.
    QTest::newRow("commas and semicolons")
        << QStringLiteral(" ann@example.com;bob@example.org ,, ")
        << QStringList { QStringLiteral("ann@example.com"), QStringLiteral("bob@example.org") }
        << 0;
    QTest::newRow("names with separators in quotes")
        << QStringLiteral("\"Doe; Jo, Jr\" <jo@example.com>")
        << QStringList { QStringLiteral("jo@example.com") } << 0;
    // The entry is turned down as a whole. Cutting it at the line break and keeping the first
    // address would give 1 address and 0 rejected, not 0 and 1.
    QTest::newRow("a header smuggled in a line break")
        << QStringLiteral("ann@example.com\r\nBcc: eve@example.com") << QStringList() << 1;
    // Three entries, three reasons: no @ at all, nothing after the @, and letters outside ASCII.
    QTest::newRow("not addresses")
        << QStringLiteral("ann, <bob@>, zoë@exämple.org") << QStringList() << 3;
}

// Compares the bare addresses in order; display names are not looked at here.
void SmtpSendTest::addressFieldsAreParsed()
{
    QFETCH(QString, field);
    QFETCH(QStringList, addresses);
    QFETCH(int, rejected);
    const AddressList list = MailHeaders::ParseAddresses(field);
    QStringList found;
    for (const MailAddress& address : list.addresses)
        found << address.address;
    QCOMPARE(found, addresses);
    QCOMPARE(list.rejected.size(), rejected);
}

// QImage works without a GUI application, so the plain core application is enough and no display
// is needed.
QTEST_GUILESS_MAIN(SmtpSendTest)
#include "tst_smtpsend.moc"
