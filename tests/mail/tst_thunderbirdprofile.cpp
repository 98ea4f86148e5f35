/*
 * Lays out a Thunderbird folder in a temporary directory for each data row, asks how ready it is
 * to take a card, and checks that a message for the user exists exactly where one is due. The rows
 * hold file contents, with a few markers that the test function turns into missing, oversized or
 * relocated files. The folder in a row says only where the preferences are written; the code under
 * test is not told it and has to find the profile through profiles.ini.
 */
#include "common/CardFixtures.h"
#include "mail/ThunderbirdProfile.h"

#include <QTemporaryDir>
#include <QtTest>

// Whether Thunderbird can take a card, read from its profiles as it would pick one.
using Readiness = ThunderbirdProfile::Readiness;
// Lets the enum be stored in a column of the data table.
Q_DECLARE_METATYPE(Readiness)

namespace {

// Two accounts, of which only account2 has an identity. Rows can therefore make the account count
// or not by changing which of the two is listed.
const QByteArray Account = "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n"
                           "user_pref(\"mail.account.account1.server\", \"server1\");\n"
                           "user_pref(\"mail.account.account2.identities\", \"id1\");\n";
// What a fresh profile holds once the wizard is closed: Local Folders, an account without an
// identity.
const QByteArray LocalFoldersOnly
    = "// Mozilla User Preferences\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
      "user_pref(\"mail.accountmanager.localfoldersserver\", \"server1\");\n"
      "user_pref(\"mail.account.account1.server\", \"server1\");\n";
const QByteArray OneProfile = "[General]\nStartWithLastProfile=1\n\n"
                              "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\n";

} // namespace

class ThunderbirdProfileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readiness_data();
    void readiness();
};

void ThunderbirdProfileTest::readiness_data()
{
    QTest::addColumn<QByteArray>("profilesIni"); // "-": no profiles.ini
    QTest::addColumn<QString>("profile"); // folder, relative to the profiles folder
    QTest::addColumn<QByteArray>("prefsJs"); // "-": none; "@HUGE@": 64 MiB
    QTest::addColumn<QByteArray>("userJs"); // "-": none
    QTest::addColumn<Readiness>("readiness");
    const QByteArray none = "-";
    const QString abc = QStringLiteral("abc.default");
    // The profile folder and its account do exist in this row, but without profiles.ini nothing
    // points to them.
    QTest::newRow("no profiles.ini") << none << abc << Account << none << Readiness::NoProfile;
    QTest::newRow("profiles.ini without a profile")
        << QByteArray("[General]\nStartWithLastProfile=1\n") << abc << Account << none
        << Readiness::NoProfile;
    QTest::newRow("one profile with an account")
        << OneProfile << abc << Account << none << Readiness::Ready;
    // The constants are copied first because replace() changes the array it is called on.
    QTest::newRow("CR LF lines") << QByteArray(OneProfile).replace("\n", "\r\n") << abc
                                 << QByteArray(Account).replace("\n", "\r\n") << none
                                 << Readiness::Ready;
    QTest::newRow("never started: no prefs.js")
        << OneProfile << abc << none << none << Readiness::NoAccount;
    QTest::newRow("only Local Folders")
        << OneProfile << abc << LocalFoldersOnly << none << Readiness::NoAccount;
    QTest::newRow("account set up in user.js")
        << OneProfile << abc << LocalFoldersOnly << Account << Readiness::Ready;
    // user.js cuts the list down to account1, which has no identity. The lines for account2 are
    // still in prefs.js but no longer count.
    QTest::newRow("user.js overrides prefs.js")
        << OneProfile << abc << Account
        << QByteArray("user_pref(\"mail.accountmanager.accounts\", \"account1\");\n")
        << Readiness::NoAccount;
    // The first line gets its slashes from the prefix and the later ones from the replacement, so
    // the whole text is commented out.
    QTest::newRow("a commented-out account does not count")
        << OneProfile << abc << "// " + QByteArray(Account).replace("\n", "\n// ") << none
        << Readiness::NoAccount;
    // Neither profile is marked as default, and Profile1 stands before Profile0. Rows that need a
    // default add it after the home path.
    const QByteArray twoProfiles = "[Profile1]\nName=work\nIsRelative=1\nPath=work\n\n"
                                   "[Profile0]\nName=home\nIsRelative=1\nPath=home\n";
    QTest::newRow("the profile marked default")
        << QByteArray(twoProfiles).replace("Path=home\n", "Path=home\nDefault=1\n")
        << QStringLiteral("home") << Account << none << Readiness::Ready;
    // Same profiles.ini as the row before, but the account is in work. Home is still the one
    // chosen, and it has none.
    QTest::newRow("the other profile has the account")
        << QByteArray(twoProfiles).replace("Path=home\n", "Path=home\nDefault=1\n")
        << QStringLiteral("work") << Account << none << Readiness::NoAccount;
    // The two defaults disagree: the installation names work, the profile list marks home. The
    // account is in work alone, so Ready shows which one was followed.
    QTest::newRow("the installation's default wins")
        << QByteArray("[Install4F96D1932A9F858E]\nDefault=work\nLocked=1\n\n")
            + QByteArray(twoProfiles).replace("Path=home\n", "Path=home\nDefault=1\n")
        << QStringLiteral("work") << Account << none << Readiness::Ready;
    // Home has a usable account, yet the answer is Unknown, because which profile will be opened
    // cannot be told.
    QTest::newRow("several profiles, none the default: Thunderbird asks")
        << twoProfiles << QStringLiteral("home") << Account << none << Readiness::Unknown;
    // The path of the temporary directory is not known until the test runs, so a marker holds its
    // place.
    QTest::newRow("profile folder given in full")
        << QByteArray("[Profile0]\nName=x\nIsRelative=0\nPath=@ROOT@/elsewhere/x\n")
        << QStringLiteral("elsewhere/x") << Account << none << Readiness::Ready;
    QTest::newRow("prefs.js too large to read: Thunderbird decides")
        << OneProfile << abc << QByteArray("@HUGE@") << none << Readiness::Unknown;
    QTest::newRow("escaped quotes in other prefs")
        << OneProfile << abc
        << QByteArray("user_pref(\"mail.identity.id1.fullName\", \"Ann \\\"A\\\", \\\\ B\");\n")
            + Account
        << none << Readiness::Ready;
}

void ThunderbirdProfileTest::readiness()
{
    QFETCH(QByteArray, profilesIni);
    QFETCH(QString, profile);
    QFETCH(QByteArray, prefsJs);
    QFETCH(QByteArray, userJs);
    QFETCH(Readiness, readiness);
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/.thunderbird");
    QVERIFY(QDir().mkpath(folder));
    if (profilesIni != "-")
        WriteFile(folder + QStringLiteral("/profiles.ini"),
            QByteArray(profilesIni).replace("@ROOT@", root.path().toUtf8()));
    // A profile given by its full path lies beside the Thunderbird folder, the others inside it.
    const QString profileFolder = profile.startsWith(QLatin1String("elsewhere"))
        ? root.path() + QLatin1Char('/') + profile
        : folder + QLatin1Char('/') + profile;
    QVERIFY(QDir().mkpath(profileFolder));
    if (prefsJs == "@HUGE@") {
        QFile huge(profileFolder + QStringLiteral("/prefs.js"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Sets the length to 64 * 1024 * 1024 = 67108864 bytes without the test having to build
        // that much content.
        QVERIFY(huge.resize(64 * 1024 * 1024));
    } else if (prefsJs != "-") {
        WriteFile(profileFolder + QStringLiteral("/prefs.js"), prefsJs);
    }
    if (userJs != "-")
        WriteFile(profileFolder + QStringLiteral("/user.js"), userJs);

    QCOMPARE(ThunderbirdProfile::ReadinessOf(folder), readiness);
    // NoProfile and NoAccount must come with a text for the user. Ready and Unknown must not, as
    // an unclear case is left to Thunderbird.
    const bool told = readiness == Readiness::NoProfile || readiness == Readiness::NoAccount;
    QCOMPARE(ThunderbirdProfile::Problem(readiness).isEmpty(), !told);
}

QTEST_GUILESS_MAIN(ThunderbirdProfileTest)
#include "tst_thunderbirdprofile.moc"
