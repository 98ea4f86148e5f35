/*
 * Drives the account page and the send dialog the way a user would, finding their controls by
 * object name, and then checks what reached the settings, the password store and a local mail
 * server. The helpers Child, Type and FileText carry the access to controls and files, and init
 * gives each test and each data row a fresh environment, so nothing saved in one is seen in the
 * next. The order of input matters in several tests, because an address or a security choice fills
 * in other fields.
 */
#include "common/ScriptedPrompts.h"
#include "common/SmtpTestServer.h"
#include "common/StandInPasswordStore.h"
#include "common/TestEnvironment.h"
#include "mail/AolEdition.h"
#include "mail/Tfrm_MailAccount.h"
#include "mail/Tfrm_MailCard.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The account page of direct sending: presets by the address's domain, the warning for plain,
// the password kept only in the keyring, and the test message through a real server; and the
// send dialog's choices for a direct send.
class MailAccountUiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void presetsFillTheServer_data();
    void presetsFillTheServer();
    void plainIsShownWithAWarning();
    void passwordIsKeptOnlyInTheKeyring_data();
    void passwordIsKeptOnlyInTheKeyring();
    void testMessageReportsTheServersAnswer();
    void sendDialogOffersTheDirectChoices();

private:
    TestEnvironment m_env;
};

namespace {

// Searches the whole tree of children by object name and type. A control that is not found ends
// the run through qFatal, so callers may use the result without a null check; QVERIFY could not
// serve here, since on failure it returns without a value.
template <typename T> T* Child(const QWidget& parent, const char* name)
{
    auto* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Setting the text from code does not emit editingFinished, which a line edit sends when the user
// presses Enter or leaves it. The signal is therefore sent by hand, so that a form reacting to
// finished input sees the field as typed.
void Type(const QWidget& form, const char* field, const QString& text)
{
    auto* edit = Child<QLineEdit>(form, field);
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}

// A file that cannot be opened reads as empty, so a search for a password in it finds nothing.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void MailAccountUiTest::init()
{
    m_env.reset();
}

void MailAccountUiTest::presetsFillTheServer_data()
{
    QTest::addColumn<QString>("typedHost");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("security");
    QTest::newRow("Gmail") << QString() << QStringLiteral("ann@gmail.com")
                           << QStringLiteral("smtp.gmail.com") << 465 << QStringLiteral("SSL/TLS");
    // The capital H in the domain checks that a preset is found whatever the case of the address.
    QTest::newRow("Hotmail") << QString() << QStringLiteral("bo@Hotmail.com")
                             << QStringLiteral("smtp-mail.outlook.com") << 587
                             << QStringLiteral("STARTTLS");
    QTest::newRow("Proton through its Bridge")
        << QString() << QStringLiteral("cy@proton.me") << QStringLiteral("127.0.0.1") << 1025
        << QStringLiteral("STARTTLS");
    // Without a preset the host stays empty, while port and security are still expected to be 465
    // and SSL/TLS.
    QTest::newRow("unknown provider") << QString() << QStringLiteral("di@example.org") << QString()
                                      << 465 << QStringLiteral("SSL/TLS");
    // The address alone would bring smtp.gmail.com, as in the first row; a host that is already
    // there must win over it.
    QTest::newRow("a server the user typed stays")
        << QStringLiteral("mail.mine.org") << QStringLiteral("ed@gmail.com")
        << QStringLiteral("mail.mine.org") << 465 << QStringLiteral("SSL/TLS");
}

void MailAccountUiTest::presetsFillTheServer()
{
    QFETCH(QString, typedHost);
    QFETCH(QString, address);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, security);
    StandInPasswordStore passwords;
    Tfrm_MailAccount form(nullptr, passwords);
    form.show();
    // The host goes in before the address, because finishing the address is what brings the
    // preset. In the other order the row with a typed server would only overwrite the preset and
    // prove nothing.
    Type(form, "txt_Host", typedHost);
    Type(form, "txt_Address", address);
    QCOMPARE(Child<QLineEdit>(form, "txt_Host")->text(), host);
    QCOMPARE(Child<QSpinBox>(form, "spn_Port")->value(), port);
    QCOMPARE(SmtpAccounts::SecuritySettingValue(form.account().security), security);
    // Entered just for the rows where a preset supplied the host: Gmail, Hotmail and Proton. The
    // unknown provider has no host, and the last row typed its own.
    if (!host.isEmpty() && typedHost.isEmpty()) {
        // The preset also takes the whole address as the user name, not just the part before the
        // @.
        QCOMPARE(form.account().userName, address);
        // Still editable, and kept as edited.
        Type(form, "txt_Host", QStringLiteral("relay.example.net"));
        Child<QPushButton>(form, "btn_Save")->click();
        QCOMPARE(SmtpAccounts::Load().host, QStringLiteral("relay.example.net"));
    }
}

void MailAccountUiTest::plainIsShownWithAWarning()
{
    StandInPasswordStore passwords;
    Tfrm_MailAccount form(nullptr, passwords);
    // A child widget counts as visible only while its window is shown, so without this the checks
    // for a visible warning below would fail.
    form.show();
    auto* security = Child<QComboBox>(form, "cmb_Security");
    auto* warning = Child<QLabel>(form, "lbl_PlainWarning");
    QVERIFY(!warning->isVisible());
    // The entry is looked up by the enum value kept as its item data, so the test depends neither
    // on the order of the list nor on its captions.
    security->setCurrentIndex(security->findData(int(SmtpSecurity::Plain)));
    QVERIFY(warning->isVisible());
    // The port follows the security choice: 587 for plain here, and 465 once SSL/TLS is chosen
    // below.
    QCOMPARE(Child<QSpinBox>(form, "spn_Port")->value(), 587);
    security->setCurrentIndex(security->findData(int(SmtpSecurity::SslTls)));
    QVERIFY(!warning->isVisible());
    QCOMPARE(Child<QSpinBox>(form, "spn_Port")->value(), 465);
}

void MailAccountUiTest::passwordIsKeptOnlyInTheKeyring_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("keyring") << true;
    QTest::newRow("no keyring") << false;
}

void MailAccountUiTest::passwordIsKeptOnlyInTheKeyring()
{
    QFETCH(bool, keyring);
    const QString secret = QStringLiteral("s3cret-Pw-in-field");
    StandInPasswordStore passwords(keyring);
    Tfrm_MailAccount form(nullptr, passwords);
    form.show();
    // The label must begin with "No keyring" exactly when the store has none; both rows are
    // covered by the one comparison.
    QCOMPARE(Child<QLabel>(form, "lbl_Keyring")->text().startsWith(QLatin1String("No keyring")),
        !keyring);
    Type(form, "txt_DisplayName", QStringLiteral("Zoë"));
    Type(form, "txt_Address", QStringLiteral("zoe@gmail.com"));
    Type(form, "txt_Password", secret);
    Child<QPushButton>(form, "btn_Save")->click();
    // Saving closes the page in both rows, so a missing keyring does not stop the rest of the
    // account from being saved.
    QVERIFY(!form.isVisible());

    const SmtpAccount saved = SmtpAccounts::Load();
    QCOMPARE(saved.displayName, QStringLiteral("Zoë"));
    // The host was never typed; it came from the preset for gmail.com and was saved with the
    // account.
    QCOMPARE(saved.host, QStringLiteral("smtp.gmail.com"));
    QVERIFY(!FileText(m_env.userHiveFile()).contains(secret.toUtf8()));
    // Read back under the key that the saved account itself gives. Without a keyring the answer
    // must be no value at all.
    QCOMPARE(passwords.read(saved.passwordKey()),
        keyring ? std::optional<QString>(secret) : std::nullopt);
    // Counts the writes as well, so that even an attempt to store the password would be noticed.
    if (!keyring)
        QCOMPARE(passwords.writes, 0);
}

void MailAccountUiTest::testMessageReportsTheServersAnswer()
{
    // Plain, so that the program's own certificate check (the system's) does not stand in the
    // way of a test server; the secure kinds are tested on the sender itself.
    SmtpTestServer server;
    const QString started = server.start(SmtpTestServer::Mode::Plain);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    ScriptedPrompts prompts;
    // With no keyring behind the form, the password for the login can come only from the field
    // typed below.
    StandInPasswordStore passwords(false);
    Tfrm_MailAccount form(nullptr, passwords);
    form.show();
    Type(form, "txt_DisplayName", QStringLiteral("Zoë"));
    Type(form, "txt_Address", QStringLiteral("zoe@example.org"));
    Type(form, "txt_Host", QStringLiteral("127.0.0.1"));
    auto* security = Child<QComboBox>(form, "cmb_Security");
    security->setCurrentIndex(security->findData(int(SmtpSecurity::Plain)));
    // Set after the security choice, since choosing plain puts 587 into the port field and would
    // overwrite the server's own port.
    Child<QSpinBox>(form, "spn_Port")->setValue(server.port());
    Type(form, "txt_UserName", SmtpTestServer::User);
    Type(form, "txt_Password", SmtpTestServer::Password);
    Child<QPushButton>(form, "btn_TestMessage")->click();

    // Compares the whole list, so a second message box would fail the test as well as a wrong
    // text.
    QCOMPARE(prompts.texts(),
        QStringList(QStringLiteral("The test message went to zoe@example.org.\n"
                                   "The server answered: 250 Message accepted for delivery")));
    QCOMPARE(server.messageFiles().size(), 1);
    // Reached only when the count above was right, as a failed QCOMPARE leaves the test; so there
    // is a first file to take.
    const QJsonObject message = server.parsed(server.messageFiles().constFirst());
    QCOMPARE(message[QLatin1String("to")].toArray().first().toString(),
        QStringLiteral("zoe@example.org"));
    QCOMPARE(message[QLatin1String("subject")].toString(), QStringLiteral("Velloma test message"));
    // Typed for the test: nothing kept it.
    QCOMPARE(passwords.writes, 0);
    QVERIFY(!FileText(m_env.userHiveFile()).contains(SmtpTestServer::Password.toUtf8()));
}

void MailAccountUiTest::sendDialogOffersTheDirectChoices()
{
    // Both dialogs are given this one result, which must outlive them; the second writes its
    // choices into it when Send is clicked.
    MailCardResult result;
    {
        Tfrm_MailCard desktop(nullptr, AolEdition(), MailMode {}, result);
        QVERIFY(!desktop.findChild<QCheckBox*>(QStringLiteral("chk_Separately")));
    }
    Tfrm_MailCard dialog(nullptr, AolEdition(), MailMode { MailRoute::DirectSmtp }, result);
    dialog.show();
    dialog.fillIn(
        QStringLiteral("ann@example.com, bob@example.com"), QString(), QStringLiteral("Hi"));
    // The box for separate sending starts off, so the single click below must turn SendSeparately
    // on, while AttachCard keeps the true given here.
    dialog.fillInSendOptions(false, true);
    Child<QCheckBox>(dialog, "chk_Separately")->click();
    Child<QPushButton>(dialog, "btn_Send")->click();
    QVERIFY(!result.Cancelled);
    QVERIFY(result.SendSeparately);
    QVERIFY(result.AttachCard);
    QCOMPARE(result.To, QStringLiteral("ann@example.com, bob@example.com"));
}

QTEST_MAIN(MailAccountUiTest)
#include "tst_mailaccount_ui.moc"
