#include "common/ScriptedPrompts.h"
#include "common/SmtpTestServer.h"
#include "common/StandInPasswordStore.h"
#include "common/TestEnvironment.h"
#include "mail/DirectMailDelivery.h"
#include "mail/SmtpAccount.h"
#include "mail/Tfrm_MailCard.h"

#include <QImage>
#include <QJsonArray>
#include <QtTest>

// A card sent by Velloma itself, as the send command hands it over: to everyone at once or to
// each person separately, what went is recorded, and after a failure the To field keeps only
// the people not yet reached, so that sending again never sends anyone a second copy.
class DirectSendUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sendsAndRecordsWhatWent_data();
    void sendsAndRecordsWhatWent();

private:
    TestEnvironment m_env;
};

void DirectSendUiTest::init()
{
    m_env.reset();
}

void DirectSendUiTest::sendsAndRecordsWhatWent_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("separately");
    QTest::addColumn<QStringList>("recorded"); // the To of each recorded send
    QTest::addColumn<QString>("toAfter"); // the To field offered again; empty when all went
    QTest::addColumn<int>("messages"); // that the server took
    QTest::newRow("together") << QStringLiteral("ann@example.com, Bob <bob@example.com>") << false
                              << QStringList(
                                     QStringLiteral("ann@example.com, Bob <bob@example.com>"))
                              << QString() << 1;
    QTest::newRow("separately") << QStringLiteral("ann@example.com, Bob <bob@example.com>") << true
                                << QStringList({ QStringLiteral("ann@example.com"),
                                       QStringLiteral("Bob <bob@example.com>") })
                                << QString() << 2;
    QTest::newRow("together, one refused: nothing goes")
        << QStringLiteral("ann@example.com, refused@example.com") << false << QStringList()
        << QStringLiteral("ann@example.com, refused@example.com") << 0;
    QTest::newRow("separately, one refused: the rest stays to send again")
        << QStringLiteral("ann@example.com, refused@example.com, cleo@example.com") << true
        << QStringList(QStringLiteral("ann@example.com"))
        << QStringLiteral("refused@example.com, cleo@example.com") << 1;
}

void DirectSendUiTest::sendsAndRecordsWhatWent()
{
    QFETCH(QString, to);
    QFETCH(bool, separately);
    QFETCH(QStringList, recorded);
    QFETCH(QString, toAfter);
    QFETCH(int, messages);
    // Plain: the program trusts only the system's certificates, which a test server has not.
    SmtpTestServer server;
    const QString started = server.start(SmtpTestServer::Mode::Plain);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    SmtpAccount account;
    account.address = QStringLiteral("zoe@example.org");
    account.host = QStringLiteral("127.0.0.1");
    account.port = server.port();
    account.security = SmtpSecurity::Plain;
    account.userName = SmtpTestServer::User;
    SmtpAccounts::Save(account);
    StandInPasswordStore passwords;
    passwords.passwords.insert(account.passwordKey(), SmtpTestServer::Password);
    const QString card = m_env.path(QStringLiteral("card.jpg"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(card));

    ScriptedPrompts prompts;
    MailCardResult fields;
    fields.To = to;
    fields.Subject = QStringLiteral("Hello");
    fields.SendSeparately = separately;
    QStringList records;
    DirectMailDelivery delivery(nullptr, passwords, {});
    const bool sent = delivery.Deliver(
        card, fields, [&records](const QString& attached, const QString& recordTo) {
            QVERIFY(QFileInfo::exists(attached));
            records << recordTo;
        });

    QCOMPARE(sent, toAfter.isEmpty());
    QCOMPARE(records, recorded);
    QCOMPARE(server.messageFiles().size(), messages);
    if (!sent) {
        QCOMPARE(fields.To, toAfter);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.texts().first().startsWith(
                     QStringLiteral("The server refused a recipient of the card.\n"
                                    "The server answered: 550 5.1.1 No such mailbox")),
            qPrintable(prompts.texts().first()));
    } else {
        QVERIFY(prompts.messages.isEmpty());
    }
    for (const QString& file : server.messageFiles()) {
        const QJsonObject message = server.parsed(file);
        QCOMPARE(message[QLatin1String("picture_type")].toString(), QStringLiteral("image/jpeg"));
    }
}

QTEST_MAIN(DirectSendUiTest)
#include "tst_directsend_ui.moc"
