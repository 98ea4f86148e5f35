/*
 * Checks how spelling is set up and how a Speller judges text under different options and
 * dictionaries. Each test starts from a reset environment with the test spelling installed in its
 * program folder, then changes settings, options or dictionary files and looks at the result.
 * Settings, the registry tree name and the files in the Spell folder are shared state, so they
 * have to be in place before the Speller that should use them is created.
 */
#include "common/CardFixtures.h"
#include "common/SpellFixtures.h"
#include "common/TestEnvironment.h"
#include "platform/SpellSettings.h"
#include "platform/Speller.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Spelling;

class SpellerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void setUpWritesTheValuesAndTree();
    void setUpGoesOnWithoutTheMachineHive();
    void optionsDecideWhatIsReported_data();
    void optionsDecideWhatIsReported();
    void suggestionsAndIgnoreAll();
    void userDictionaryWordsArePersisted();
    void userDictionaryNamesStayInTheirFolder();
    void missingDictionaryIsNotReady();

private:
    QString spellFolder() const { return m_env.programFolder() + QStringLiteral("/Spell"); }
    TestEnvironment m_env;
};

// Every issue of a text, "word" or "word (doubled)".
static QStringList Issues(const Speller& speller, const QString& text)
{
    // Each search starts where the last issue ended, so nextIssue() has to return an issue that
    // ends beyond from, or the loop would not finish. An empty result ends it.
    QStringList found;
    int from = 0;
    while (const auto issue = speller.nextIssue(text, from)) {
        found << issue->word
                + (issue->kind == SpellIssue::Doubled ? QStringLiteral(" (doubled)") : QString());
        from = issue->start + issue->length;
    }
    return found;
}

void SpellerTest::init()
{
    m_env.reset();
    // The tree name is kept outside the environment object, so it is cleared separately; otherwise
    // a value from an earlier test could pass for one written by the setup.
    SetRegTreeName(QString());
    SetUpTestSpelling(m_env.programFolder());
}

void SpellerTest::setUpWritesTheValuesAndTree()
{
    // Earlier values are replaced at every start.
    Settings::Spell::UserLexFiles.write(QStringLiteral("mine.tlx"));
    // The setup has already run in init(). This second run has to replace the "mine.tlx" written
    // above with the standard list.
    SetUpSpelling(m_env.programFolder());
    QCOMPARE(RegTreeName(), QStringLiteral("Software\\Tarsel\\Velloma\\Spell"));
    QCOMPARE(Settings::Spell::MainLexPath.read(), spellFolder());
    QCOMPARE(Settings::Spell::MainLexFiles.read(), QStringLiteral("en_US"));
    QCOMPARE(Settings::Spell::HelpFile.read(), spellFolder() + QStringLiteral("/ssce.hlp"));
    QCOMPARE(Settings::Spell::UserLexPath.read(), spellFolder());
    QCOMPARE(Settings::Spell::UserLexFiles.read(),
        QStringLiteral("userdic.tlx,accent.tlx,correct.tlx,html.tlx"));
    QVERIFY(QFile::exists(m_env.machineHiveFile()));
    // The order of the list matters: userdic.tlx comes first, and it is also the file in which
    // added words are found later on.
    QCOMPARE(UserDictionaryPaths().first(), spellFolder() + QStringLiteral("/userdic.tlx"));
}

void SpellerTest::setUpGoesOnWithoutTheMachineHive()
{
    // Drops what init() has set up, so that the values checked below can come only from the setup
    // without a machine hive.
    m_env.reset();
    SetRegTreeName(QString());
    // A file where the machine hive's folder would be: the hive cannot be written, even as root.
    const QString folder = QFileInfo(m_env.machineHiveFile()).path();
    QDir(folder).removeRecursively();
    WriteFile(folder, "x");
    SetUpSpelling(m_env.programFolder());
    // The blocking file is gone before the checks, so the reads below meet a missing hive instead
    // of an unusable path.
    QFile::remove(folder);
    // The two main dictionary values are lost with the machine hive, while the user values and the
    // tree name are still set: one failed part must not stop the rest.
    QVERIFY(Settings::Spell::MainLexPath.read().isEmpty());
    QVERIFY(Settings::Spell::MainLexFiles.read().isEmpty());
    QCOMPARE(Settings::Spell::UserLexPath.read(), spellFolder());
    QCOMPARE(RegTreeName(), QStringLiteral("Software\\Tarsel\\Velloma\\Spell"));
    // The usual main dictionary stands in for the missing machine value.
    QCOMPARE(MainDictionaryName(SpellOptions::Load()), QStringLiteral("en_US"));
}

// An empty option leaves the loaded defaults alone; otherwise the named option is set to the given
// value for that row.
void SpellerTest::optionsDecideWhatIsReported_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char* name, const char* text, const char* option, bool on,
                         QStringList expected) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromLatin1(option) << on
                            << expected;
    };
    row("misspelt", "Hapy birthdy to yuo", "", true,
        { QStringLiteral("Hapy"), QStringLiteral("birthdy"), QStringLiteral("yuo") });
    // The apostrophe belongs to the word, so "you're" is reported whole, while the hyphen
    // separates "happy" and "card", which are both known.
    row("apostrophe and hyphen", "you're happy-card", "", true, { QStringLiteral("you're") });
    row("capitals skipped", "HAPY card", "caps", true, {});
    row("capitals checked", "HAPY card", "caps", false, { QStringLiteral("HAPY") });
    row("digits skipped", "card2 happy", "digits", true, {});
    // A number without letters is not a word: 42 goes unreported even when words with digits are
    // checked.
    row("digits checked", "card2 happy 42", "digits", false, { QStringLiteral("card2") });
    row("mixed skipped", "McHapy card", "mixed", true, {});
    row("mixed checked", "McHapy card", "mixed", false, { QStringLiteral("McHapy") });
    row("web skipped", "to www.hapy.com (bob@hapy.org).", "web", true, {});
    // Without the web option the address falls apart at '@' and '.', and each piece is checked as
    // a word.
    row("web checked", "to bob@hapy.org", "web", false,
        { QStringLiteral("bob"), QStringLiteral("hapy"), QStringLiteral("org") });
    // Three times "is" makes two issues, and the line break does not interrupt the run. The full
    // stop in "card. Card" does.
    row("doubled", "the the card. Card is is\nis here", "doubled", true,
        { QStringLiteral("the (doubled)"), QStringLiteral("is (doubled)"),
            QStringLiteral("is (doubled)") });
    row("doubled across marks", "the card. Card, card the 2 the", "doubled", true, {});
    row("doubled off", "the the card", "doubled", false, {});
}

void SpellerTest::optionsDecideWhatIsReported()
{
    QFETCH(QString, text);
    QFETCH(QString, option);
    QFETCH(bool, on);
    QFETCH(QStringList, expected);
    SpellOptions options = SpellOptions::Load();
    // Must stay in the same order as names below, because the index found there picks the flag:
    // "mixed" is at 2 and so sets ignoreMixedCase.
    bool* flags[] = { &options.ignoreCapitals, &options.ignoreDigits, &options.ignoreMixedCase,
        &options.ignoreWebAddresses, &options.reportDoubled };
    const QStringList names = { QStringLiteral("caps"), QStringLiteral("digits"),
        QStringLiteral("mixed"), QStringLiteral("web"), QStringLiteral("doubled") };
    if (names.contains(option))
        *flags[names.indexOf(option)] = on;
    Speller speller(options);
    QVERIFY(speller.isReady());
    QCOMPARE(Issues(speller, text), expected);
}

void SpellerTest::suggestionsAndIgnoreAll()
{
    Speller speller;
    // The suggestion follows the capital letter of the misspelt word: "Happy", not "happy".
    QVERIFY(speller.suggestions(QStringLiteral("Hapy")).contains(QStringLiteral("Happy")));
    QVERIFY(speller.suggestions(QStringLiteral("birthdy")).contains(QStringLiteral("birthday")));
    speller.ignoreAll(QStringLiteral("yuo"));
    // Ignoring is case-sensitive, so "yuo" is passed over both times but "Yuo" is still reported.
    QCOMPARE(
        Issues(speller, QStringLiteral("yuo to yuo Yuo")), QStringList { QStringLiteral("Yuo") });
}

void SpellerTest::userDictionaryWordsArePersisted()
{
    {
        // The inner block ends this speller's life, so the checks further down use new ones that
        // have to get the words from the files.
        Speller speller;
        QVERIFY(!speller.isCorrect(QStringLiteral("Velloma")));
        QVERIFY(speller.addWord(QStringLiteral("Velloma")));
        QVERIFY(speller.isCorrect(QStringLiteral("Velloma")));
        // An entry is a single word. The file content checked below shows that the refused text
        // was not written either.
        QVERIFY(!speller.addWord(QStringLiteral("two words")));
    }
    const QString path = spellFolder() + QStringLiteral("/userdic.tlx");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Velloma\n"));
    file.close();
    // A word in any of the named dictionaries counts; the next check knows them all.
    WriteFile(spellFolder() + QStringLiteral("/html.tlx"), "Tarsel\n\n  Orvenda  \n");
    QCOMPARE(Issues(Speller(), QStringLiteral("Velloma Tarsel Orvenda Zog")),
        QStringList { QStringLiteral("Zog") });

    UserDictionary dictionary(path);
    // The removal has to reach the file at once, since both checks below read it through new
    // objects.
    QVERIFY(dictionary.remove(QStringLiteral("Velloma")));
    QVERIFY(!Speller().isCorrect(QStringLiteral("Velloma")));
    QCOMPARE(UserDictionary(path).words(), QStringList());
}

// Entries with a folder part and the bare ".." are dropped, and the rest of the list stays usable:
// only ok.tlx remains out of four.
void SpellerTest::userDictionaryNamesStayInTheirFolder()
{
    Settings::Spell::UserLexFiles.write(QStringLiteral("../outside.tlx,ok.tlx,sub/x.tlx,.."));
    QCOMPARE(UserDictionaryPaths(), QStringList { spellFolder() + QStringLiteral("/ok.tlx") });
}

void SpellerTest::missingDictionaryIsNotReady()
{
    SpellOptions options = SpellOptions::Load();
    options.mainDictionary = QStringLiteral("zz_ZZ");
    // Saved before the speller is created, because a Speller made without arguments takes its
    // options from the settings.
    options.save();
    Speller speller;
    QVERIFY(!speller.isReady());
    QVERIFY(speller.errorText().contains(QStringLiteral("\"zz_ZZ\" is not installed")));
    // Nothing passes unchecked: there is no issue list, and no word is correct.
    QVERIFY(!speller.isCorrect(QStringLiteral("happy")));
    QVERIFY(!InstalledDictionaries().contains(QStringLiteral("zz_ZZ")));
    QVERIFY(InstalledDictionaries().contains(QStringLiteral("xx_TEST")));
    // A name that is a path is never looked up.
    QVERIFY(!FindDictionary(QStringLiteral("../Spell/xx_TEST")).found());
}

QTEST_GUILESS_MAIN(SpellerTest)
#include "tst_speller.moc"
