/*
 * Keeps the spelling settings and finds the dictionary files they lead to. Options and paths are
 * read through ReadValue, which builds its key from the tree name in g_tree, so SetUpSpelling or
 * SetRegTreeName has to run first. Dictionary searches go through one ordered list of folders.
 * Main dictionaries are known by a bare name such as en_US, user dictionaries by file name within
 * a single folder.
 */
#include "platform/SpellSettings.h"

#include "base/YesNo.h"

#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace Spelling {

namespace {

// Held without a backslash at either end, since ReadValue and WriteValue add both.
QString g_tree;

const QString DefaultDictionary = QStringLiteral("en_US");

// A missing value and an empty one both give the default; any other text counts as off unless
// IsYesText accepts it.
bool ReadFlag(const Settings::Value& value, bool byDefault)
{
    const QString text = ReadValue(value);
    return text.isEmpty() ? byDefault : IsYesText(text);
}

void WriteFlag(const Settings::Value& value, bool on)
{
    WriteValue(value, YesNoText(on));
}

QStringList NamesOf(const QString& list)
{
    QStringList names;
    for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

// Such names are joined to a folder, and a separator or ".." would lead out of it.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The program's own folder first, then DICPATH, then the system's folders.
QStringList DictionaryFolders()
{
    QStringList folders;
    const QString own = ReadValue(Settings::Spell::MainLexPath);
    if (!own.isEmpty())
        folders << own;
    // An unset DICPATH adds no folder, because empty parts are skipped.
    folders << qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts")
            << QStringLiteral("/usr/share/myspell");
    return folders;
}

} // namespace

void SetRegTreeName(const QString& tree)
{
    g_tree = tree;
}

QString RegTreeName()
{
    return g_tree;
}

// The tree "Software\Org\App\Spell" is a key path of its own with no further section.
QString ReadValue(const Settings::Value& value)
{
    // For the tree "Software\Org\App\Spell" the key is "\Software\Org\App\Spell\", with the
    // section left empty.
    return ReadSetting(QLatin1Char('\\') + g_tree + QLatin1Char('\\'), QString(),
        QString::fromLatin1(value.name), value.machineHive);
}

bool WriteValue(const Settings::Value& value, const QString& text)
{
    return WriteSetting(QLatin1Char('\\') + g_tree + QLatin1Char('\\'), QString(),
        QString::fromLatin1(value.name), text, value.machineHive);
}

SpellOptions SpellOptions::Load()
{
    // The new object's initial values serve as the defaults for flags that are not stored.
    SpellOptions options;
    options.ignoreCapitals = ReadFlag(Settings::Spell::IgnoreCapitals, options.ignoreCapitals);
    options.ignoreDigits = ReadFlag(Settings::Spell::IgnoreDigits, options.ignoreDigits);
    options.ignoreMixedCase = ReadFlag(Settings::Spell::IgnoreMixedCase, options.ignoreMixedCase);
    options.ignoreWebAddresses
        = ReadFlag(Settings::Spell::IgnoreWebAddresses, options.ignoreWebAddresses);
    options.reportDoubled = ReadFlag(Settings::Spell::ReportDoubled, options.reportDoubled);
    // Kept empty when nothing was chosen; MainDictionaryName then works out the name.
    options.mainDictionary = ReadValue(Settings::Spell::MainDictionary);
    return options;
}

void SpellOptions::save() const
{
    WriteFlag(Settings::Spell::IgnoreCapitals, ignoreCapitals);
    WriteFlag(Settings::Spell::IgnoreDigits, ignoreDigits);
    WriteFlag(Settings::Spell::IgnoreMixedCase, ignoreMixedCase);
    WriteFlag(Settings::Spell::IgnoreWebAddresses, ignoreWebAddresses);
    WriteFlag(Settings::Spell::ReportDoubled, reportDoubled);
    WriteValue(Settings::Spell::MainDictionary, mainDictionary);
}

// The user's choice comes first, then the first name in MainLexFiles, then en_US: a list
// "en_GB,de_DE" gives en_GB. Whether the dictionary is installed is not checked here.
QString MainDictionaryName(const SpellOptions& options)
{
    if (!options.mainDictionary.isEmpty())
        return options.mainDictionary;
    // The machine values may be unwritable for this user and so missing: the usual default.
    const QStringList listed = NamesOf(ReadValue(Settings::Spell::MainLexFiles));
    return listed.isEmpty() ? DefaultDictionary : listed.first();
}

QStringList InstalledDictionaries()
{
    QStringList names;
    for (const QString& folder : DictionaryFolders()) {
        const QFileInfoList affixes
            = QDir(folder).entryInfoList({ QStringLiteral("*.aff") }, QDir::Files);
        for (const QFileInfo& aff : affixes) {
            const QString name = aff.completeBaseName();
            // An .aff file counts only with its .dic beside it, and a name found in several
            // folders is listed once.
            if (!names.contains(name)
                && QFileInfo::exists(aff.path() + QLatin1Char('/') + name + QStringLiteral(".dic")))
                names << name;
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Gives empty paths when the name is not plain or no folder has both files. The two always come
// from the same folder, and the first folder that has them wins, so a dictionary in the program's
// own folder hides a system one of the same name.
DictionaryFiles FindDictionary(const QString& name)
{
    if (!IsPlainFileName(name))
        return {};
    for (const QString& folder : DictionaryFolders()) {
        const QString base = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(base + QStringLiteral(".aff"))
            && QFileInfo::exists(base + QStringLiteral(".dic")))
            return { base + QStringLiteral(".aff"), base + QStringLiteral(".dic") };
    }
    return {};
}

QStringList UserDictionaryPaths()
{
    const QString folder = ReadValue(Settings::Spell::UserLexPath);
    QStringList paths;
    // Joined to an empty folder, the names would become paths at the root of the file system.
    if (folder.isEmpty())
        return paths;
    // The files need not exist; only names that are not plain are left out.
    for (const QString& name : NamesOf(ReadValue(Settings::Spell::UserLexFiles)))
        if (IsPlainFileName(name))
            paths << folder + QLatin1Char('/') + name;
    return paths;
}

// Call this before the other functions here, as it sets the tree name they read under. The five
// values written first are overwritten at each call.
void SetUpSpelling(const QString& programFolder)
{
    const QString spellFolder = programFolder + QStringLiteral("/Spell");
    // Results not checked: a user without rights on the machine hive goes on without them.
    Settings::Spell::MainLexPath.write(spellFolder);
    // This makes en_US the name MainDictionaryName finds while the user has chosen none.
    Settings::Spell::MainLexFiles.write(DefaultDictionary);
    Settings::Spell::HelpFile.write(spellFolder + QStringLiteral("/ssce.hlp"));
    Settings::Spell::UserLexPath.write(spellFolder);
    // NamesOf splits this list again, so UserDictionaryPaths gives four paths within the Spell
    // folder.
    Settings::Spell::UserLexFiles.write(
        QStringLiteral("userdic.tlx,accent.tlx,correct.tlx,html.tlx"));
    // The product key without its leading backslash, and the section.
    SetRegTreeName(ProductKey.mid(1) + QLatin1String(Settings::Sections::Spell));
}

} // namespace Spelling
