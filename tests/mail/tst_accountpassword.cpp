/*
 * Drives AccountPassword with a StandInPasswordStore that the tests fill and read directly, and
 * with a callback that plays the user. The callback notes each question, so the tests can tell a
 * password taken from the store from one asked for. Both tests reach the stored entry through the
 * passwordKey of an equal account.
 */
#include "common/StandInPasswordStore.h"
#include "mail/AccountPassword.h"
#include "mail/SmtpAccount.h"

#include <QtTest>

// The account's password for a send: taken from the keyring when there is one, asked for and
// kept there when missing, and without a keyring asked for at each send, saying why, and kept
// nowhere.
class AccountPasswordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordComesFromKeyringOrIsAsked_data();
    void passwordComesFromKeyringOrIsAsked();
    void refusedPasswordIsForgotten();
};

namespace {

SmtpAccount Account()
{
    SmtpAccount account;
    account.address = QStringLiteral("zoe@example.org");
    account.host = QStringLiteral("smtp.example.org");
    account.userName = QStringLiteral("zoe");
    return account;
}

} // namespace

void AccountPasswordTest::passwordComesFromKeyringOrIsAsked_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // the password of the send
    QTest::addColumn<int>("asked"); // at two sends in a row
    QTest::addColumn<bool>("saysNoKeyring");
    // The count of questions covers both sends: 0 when the store answers, 1 when the first answer
    // is kept for the second send, 2 when nothing is kept.
    QTest::newRow("kept in the keyring")
        << true << QStringLiteral("kept") << QStringLiteral("kept") << 0 << false;
    QTest::newRow("missing from the keyring: asked once, then kept")
        << true << QString() << QStringLiteral("typed") << 1 << false;
    QTest::newRow("no keyring: asked at each send")
        << false << QString() << QStringLiteral("typed") << 2 << true;
}

void AccountPasswordTest::passwordComesFromKeyringOrIsAsked()
{
    QFETCH(bool, keyring);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(int, asked);
    QFETCH(bool, saysNoKeyring);
    StandInPasswordStore store;
    store.available = keyring;
    if (!stored.isEmpty())
        store.passwords.insert(Account().passwordKey(), stored);
    QStringList reasons;
    AccountPassword password(store, [&reasons](const QString& why) {
        reasons << why;
        return std::optional<QString>(QStringLiteral("typed"));
    });
    QCOMPARE(password.forSend(Account()), std::optional<QString>(expected));
    QCOMPARE(password.forSend(Account()), std::optional<QString>(expected));
    QCOMPARE(reasons.size(), asked);
    // The reason must name the account in each case. The keyring sentence is compared with the
    // flag, so it also fails the test when it appears although a keyring is there.
    for (const QString& why : reasons) {
        QVERIFY(why.contains(QStringLiteral("zoe at smtp.example.org")));
        QCOMPARE(why.contains(QStringLiteral(
                     "No keyring is available, so Velloma does not keep your password.")),
            saysNoKeyring);
    }
    if (!keyring)
        QCOMPARE(store.writes, 0);
}

void AccountPasswordTest::refusedPasswordIsForgotten()
{
    StandInPasswordStore store;
    store.passwords.insert(Account().passwordKey(), QStringLiteral("old"));
    int asked = 0;
    AccountPassword password(store, [&asked](const QString&) {
        ++asked;
        return std::optional<QString>(QStringLiteral("new"));
    });
    // The old password has to go before the send: while it is stored, forSend returns it without
    // asking. The new answer then replaces it under the same key.
    password.forget(Account());
    QCOMPARE(password.forSend(Account()), std::optional<QString>(QStringLiteral("new")));
    QCOMPARE(asked, 1);
    QCOMPARE(store.passwords.value(Account().passwordKey()), QStringLiteral("new"));
}

QTEST_GUILESS_MAIN(AccountPasswordTest)
#include "tst_accountpassword.moc"
