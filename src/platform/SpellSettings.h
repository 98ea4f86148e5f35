#pragma once
#include <QString>
#include <QStringList>

namespace Settings {
struct Value;
}

// Where the spelling layer keeps its values, and what they say. The layer reads its values from
// one settings tree ("Software\Tarsel\Velloma\Spell"), set once at start-up.
namespace Spelling {

void SetRegTreeName(const QString& tree);
QString RegTreeName();

// A value of the tree, in the hive the value belongs to.
QString ReadValue(const Settings::Value& value);
bool WriteValue(const Settings::Value& value, const QString& text);

// The choices of the options dialog.
struct SpellOptions {
    bool ignoreCapitals = true;
    bool ignoreDigits = true;
    bool ignoreMixedCase = false;
    bool ignoreWebAddresses = true;
    bool reportDoubled = true;
    QString mainDictionary; // as chosen; empty until the user chooses one

    static SpellOptions Load();
    void save() const;
};

// The main dictionary in use: the chosen one, else the first that "MainLexFiles" names.
QString MainDictionaryName(const SpellOptions& options);

struct DictionaryFiles {
    QString aff;
    QString dic;
    bool found() const { return !aff.isEmpty(); }
};

// Names ("en_US") of the main dictionaries installed in "MainLexPath" and the system's folders.
QStringList InstalledDictionaries();
// The files of an installed main dictionary; not found when it is not installed.
DictionaryFiles FindDictionary(const QString& name);

// The user dictionary files that "UserLexFiles" names, in "UserLexPath". A listed name that
// is not a plain file name is left out: it must not lead outside that folder.
QStringList UserDictionaryPaths();

// Start-up: writes the five values, each replacing what was there (a value that cannot be
// written is skipped), then sets the tree name.
void SetUpSpelling(const QString& programFolder);

} // namespace Spelling
