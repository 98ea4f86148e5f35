#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The profile-file dialect of card INIs, find results and other list files.
// Section and key names match without regard to case; the first section of a name and the
// first key of a name within it count. Values are read trimmed, without a wholly enclosing
// pair of quotes, and at most 2047 characters long; 8-bit text that is not UTF-8 is read as
// Windows-1252. Every write and delete is on disk before it returns; a failed write raises
// VellomaError::cannotWrite. Lines the call does not touch keep their bytes, so text written
// by other programs reads back unchanged.

// Every value of an INI, read in one pass: readers that need several keys read the file once.
class IniValues {
public:
    IniValues() = default;
    // A missing or unreadable file has no values.
    static IniValues fromFile(const QString& iniPath);
    static IniValues fromData(QByteArrayView iniData);
    // The given keys of one section alone, read in one pass that stops where that section
    // ends; the same answers as fromData for them, at a fraction of its work on a large INI.
    static IniValues fromSection(
        QByteArrayView iniData, const QString& section, const QStringList& keys);

    // The value, or defaultValue when the section or key is missing. A key present with an
    // empty value gives the empty text.
    QString string(const QString& section, const QString& key, const QString& defaultValue) const;
    // Converted with StrToInt (raises on text that is not an integer).
    int integer(const QString& section, const QString& key, int defaultValue) const;
    // Only the exact text "Yes" is yes.
    bool yes(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    QHash<QString, QByteArray> m_values; // case-folded section and key -> the value's bytes
};

// Single reads, each of which reads the file.
QString ReadIniString(const QString& iniPath, const QString& section, const QString& key,
    const QString& defaultValue);
int ReadIniInteger(
    const QString& iniPath, const QString& section, const QString& key, int defaultValue);
bool ReadIniYes(const QString& iniPath, const QString& section, const QString& key,
    const QString& defaultValue);
// The same read on INI text already in memory (a card's INI entry read from its archive).
QString ReadIniStringFromData(const QByteArray& iniData, const QString& section, const QString& key,
    const QString& defaultValue);

// Replaces the value in place, or appends the key to its section; creates the section and
// the file when missing.
void WriteIniString(
    const QString& iniPath, const QString& section, const QString& key, const QString& value);

void DeleteIniKey(const QString& iniPath, const QString& section, const QString& key);

// One key that counts, named as the file spells it, with every byte after its "=" (blanks and
// quotes kept): what a change must put back to leave the line exactly as it was.
struct IniEntry {
    QString section;
    QString key;
    QByteArray value;
};
// Every key that counts, by case-folded section and key.
using IniKeyMap = QMap<QString, IniEntry>;
// A missing file has no keys; an unreadable one gives nothing, since its keys are unknown.
std::optional<IniKeyMap> ReadIniKeyMap(const QString& iniPath);

// A key to set to value's bytes, or to remove when value is empty.
struct IniWrite {
    QString section;
    QString key;
    std::optional<QByteArray> value;
};
// Every write in one rewrite of the file, so a reader never sees part of them.
void WriteIniValues(const QString& iniPath, const QList<IniWrite>& writes);
