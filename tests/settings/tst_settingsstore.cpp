/*
 * Exercises the settings from the bottom up: raw text in a user and a machine hive file, then the
 * typed settings for words, flags and integers built on it, then the start folders of the file
 * dialogs. Some tests rewrite or delete the hive file directly between calls, to show that nothing
 * is answered from memory. The tests share one environment, which is reset before each of them, so
 * none may count on values left by another.
 */
#include "base/VellomaError.h"
#include "common/TestEnvironment.h"
#include "settings/DialogFolders.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>

class SettingsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The "missing" row needs it,
    // as it expects to find nothing stored.
    void init() { m_env.reset(); }
    void roundTripsTextInEachHive();
    void missingValuesReadEmpty();
    void hivesAreSeparate();
    void everyReadGoesToTheFile();
    void aRepeatedWriteStoresTheValueOnDisk();
    void unwritableHiveFailsSilently();
    void valuesKeepTheirCase();
    void flagsReadTheirDefaultUnlessTheOtherWordIsStored_data();
    void flagsReadTheirDefaultUnlessTheOtherWordIsStored();
    void integersReadTheirDefaultAndStayInBounds();
    void dialogsStartWhereTheirFilesAre();

private:
    TestEnvironment m_env;
};

void SettingsStoreTest::roundTripsTextInEachHive()
{
    // Commas, quotes, a backslash and a percent sign are characters that could be split or escaped
    // in an ini file, so they must come back unchanged.
    const QString text = QStringLiteral("userdic.tlx,accent.tlx, \"quoted\" \\ 100%");
    // The last argument chooses the hive: false for the user's, true for the machine's.
    for (bool machine : { false, true }) {
        QVERIFY(WriteSetting(
            ProductKey, QStringLiteral("Spell"), QStringLiteral("UserLexFiles"), text, machine));
        QCOMPARE(ReadSetting(
                     ProductKey, QStringLiteral("Spell"), QStringLiteral("UserLexFiles"), machine),
            text);
    }
    QVERIFY(QFile::exists(m_env.userHiveFile()));
    QVERIFY(QFile::exists(m_env.machineHiveFile()));
    // The pack's file name and the value's name are joined by a space into one key under "Greeting
    // Packs", which the raw read below confirms.
    QVERIFY(Settings::WritePackValue(
        QStringLiteral("vlmwelc.vlp"), QStringLiteral("Installed"), QStringLiteral("Yes")));
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Greeting Packs"),
                 QStringLiteral("vlmwelc.vlp Installed"), false),
        QStringLiteral("Yes"));
}

void SettingsStoreTest::missingValuesReadEmpty()
{
    // Three kinds of missing are tried in turn: nothing written yet, a section without this name,
    // and a section that does not exist. Each reads as an empty string, not as an error.
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Left"), false),
        QString());
    QVERIFY(WriteSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Left"),
        QStringLiteral("5"), false));
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Main Form"), QStringLiteral("Top"), false),
        QString());
    QCOMPARE(
        ReadSetting(ProductKey, QStringLiteral("Other"), QStringLiteral("Left"), false), QString());
}

void SettingsStoreTest::hivesAreSeparate()
{
    QVERIFY(WriteSetting(ProductKey, QStringLiteral("Spell"), QStringLiteral("MainLexPath"),
        QStringLiteral("/m"), true));
    // A value that exists for the machine must not show through when the user's hive is asked.
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Spell"), QStringLiteral("MainLexPath"), false),
        QString());
}

void SettingsStoreTest::everyReadGoesToTheFile()
{
    Settings::ListView.write(QStringLiteral("vsList"));
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsList"));
    QFile file(m_env.userHiveFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written in the form the file has on disk, where a space in a section or key name is stored
    // as %20. A reader that kept its earlier value would still answer vsList below.
    file.write("[User%20Preferences]\nListView=vsReport\nLast%20Folder=12\n");
    file.close();
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsReport"));
    QCOMPARE(Settings::LastFolder.value.read(), QStringLiteral("12"));
}

void SettingsStoreTest::aRepeatedWriteStoresTheValueOnDisk()
{
    QVERIFY(Settings::ListView.write(QStringLiteral("vsList")));
    // Changed or removed behind the program's back: the same write stores it again.
    QFile file(m_env.userHiveFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[User%20Preferences]\nListView=vsReport\n");
    file.close();
    // This is the same value as in the first write. A store that skipped writes it believed
    // unchanged would leave vsReport in the file.
    QVERIFY(Settings::ListView.write(QStringLiteral("vsList")));
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsList"));
    // With the file gone, the same write has to create it anew.
    QVERIFY(QFile::remove(m_env.userHiveFile()));
    QVERIFY(Settings::ListView.write(QStringLiteral("vsList")));
    QVERIFY(QFile::exists(m_env.userHiveFile()));
    QCOMPARE(Settings::ListView.read(), QStringLiteral("vsList"));
}

void SettingsStoreTest::unwritableHiveFailsSilently()
{
    // A folder where the hive file should be: the write cannot succeed, even as root.
    QVERIFY(QDir().mkpath(m_env.machineHiveFile()));
    QVERIFY(!WriteSetting(ProductKey, QStringLiteral("Spell"), QStringLiteral("HelpFile"),
        QStringLiteral("x"), true));
    QCOMPARE(ReadSetting(ProductKey, QStringLiteral("Spell"), QStringLiteral("HelpFile"), true),
        QString());
    // The folder is taken away again so that it does not block the machine hive for later tests.
    QVERIFY(QDir().rmdir(m_env.machineHiveFile()));
}

void SettingsStoreTest::valuesKeepTheirCase()
{
    // The value member reads and writes the raw text beneath the flag, so words the flag itself
    // would not write can be stored.
    Settings::AppendTextbox.value.write(QStringLiteral("yes"));
    QVERIFY(Settings::AppendTextbox.value.read() != QLatin1String("Yes"));
    QCOMPARE(Settings::AppendTextbox.value.read(), QStringLiteral("yes"));
}

void SettingsStoreTest::flagsReadTheirDefaultUnlessTheOtherWordIsStored_data()
{
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<bool>("promo"); // default yes
    QTest::addColumn<bool>("textbox"); // default no
    QTest::newRow("missing") << QString() << true << false;
    QTest::newRow("Yes") << QStringLiteral("Yes") << true << true;
    QTest::newRow("No") << QStringLiteral("No") << false << false;
    // "no" is neither "No" nor "Yes", so each flag falls back to its own default: true for the
    // promo, false for the text box.
    QTest::newRow("other case") << QStringLiteral("no") << true << false;
    // An empty literal is not null, so this row really stores an empty value, unlike the "missing"
    // row.
    QTest::newRow("empty") << QStringLiteral("") << true << false;
}

void SettingsStoreTest::flagsReadTheirDefaultUnlessTheOtherWordIsStored()
{
    QFETCH(QString, stored);
    QFETCH(bool, promo);
    QFETCH(bool, textbox);
    // A null string means that nothing is written, which leaves both values missing.
    if (!stored.isNull()) {
        Settings::AppendPromo.value.write(stored);
        Settings::AppendTextbox.value.write(stored);
    }
    QCOMPARE(Settings::AppendPromo.read(), promo);
    QCOMPARE(Settings::AppendTextbox.read(), textbox);
    // Written as the original words, whatever was there.
    QVERIFY(Settings::AppendPromo.write(false));
    QCOMPARE(Settings::AppendPromo.value.read(), QStringLiteral("No"));
    QVERIFY(Settings::AppendTextbox.write(true));
    QCOMPARE(Settings::AppendTextbox.value.read(), QStringLiteral("Yes"));
}

void SettingsStoreTest::integersReadTheirDefaultAndStayInBounds()
{
    QCOMPARE(Settings::LastFolder.read(), 3);
    QCOMPARE(Settings::LastVlm.read(), 1);
    // A stored number below the lower bound reads as 1.
    Settings::LastVlm.value.write(QStringLiteral("-4"));
    QCOMPARE(Settings::LastVlm.read(), 1);
    QVERIFY(Settings::LastFolder.write(17));
    QCOMPARE(Settings::LastFolder.value.read(), QStringLiteral("17"));
    QCOMPARE(Settings::LastFolder.read(), 17);
    // Text that is no number is an error and does not fall back to the default of 3, unlike a
    // missing value.
    Settings::LastFolder.value.write(QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(VellomaError, Settings::LastFolder.read());
}

void SettingsStoreTest::dialogsStartWhereTheirFilesAre()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Checked first because the next line deletes the Pictures folder with all it holds. A failed
    // check leaves the test before that.
    QVERIFY(pictures.startsWith(QDir::homePath()) && downloads.startsWith(QDir::homePath()));
    QDir(pictures).removeRecursively();
    QCOMPARE(StartFolder(DialogFolder::Photos), QDir::homePath()); // no Pictures folder yet
    QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(downloads));
    QCOMPARE(StartFolder(DialogFolder::Photos), pictures);
    QCOMPARE(StartFolder(DialogFolder::Saves), pictures);
    QCOMPARE(StartFolder(DialogFolder::Packs), downloads);

    const QString camera = m_env.path(QStringLiteral("camera"));
    QVERIFY(QDir().mkpath(camera));
    // The path of a file is passed, and its folder is what gets remembered. The photo itself does
    // not exist.
    for (DialogFolder kind : { DialogFolder::Photos, DialogFolder::Saves, DialogFolder::Packs })
        RememberFolder(kind, camera + QStringLiteral("/photo.png"));
    QCOMPARE(StartFolder(DialogFolder::Photos), camera);
    QCOMPARE(StartFolder(DialogFolder::Saves), camera);
    QCOMPARE(StartFolder(DialogFolder::Packs), downloads); // packs are always downloaded

    RememberFolder(DialogFolder::Photos, QString()); // a cancelled dialog changes nothing
    QCOMPARE(StartFolder(DialogFolder::Photos), camera);
    QVERIFY(QDir(camera).removeRecursively());
    // A remembered folder that has since been deleted is passed over, and the dialog starts in
    // Pictures again.
    QCOMPARE(StartFolder(DialogFolder::Photos), pictures);
}

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
