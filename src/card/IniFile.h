#pragma once
#include <QString>

// The profile-file dialect of card INIs, find results and other list files.
// Section and key names match without regard to case. Values are read trimmed, without a
// wholly enclosing pair of quotes, and at most 2047 characters long. Every write and delete
// is on disk before it returns; a failed write raises VellomaError::cannotWrite. Lines the
// call does not touch keep their bytes, so 8-bit text reads back unchanged.

// The value, or defaultValue when the file, section or key is missing. A key present with an
// empty value gives the empty text.
QString ReadIniString(const QString& iniPath, const QString& section, const QString& key,
                      const QString& defaultValue);

// Replaces the value in place, or appends the key to its section; creates the section and
// the file when missing.
void WriteIniString(const QString& iniPath, const QString& section, const QString& key,
                    const QString& value);

void DeleteIniKey(const QString& iniPath, const QString& section, const QString& key);

// The same reads on INI text already in memory (a card's INI entry read from its archive).
QString ReadIniStringFromData(const QByteArray& iniData, const QString& section,
                              const QString& key, const QString& defaultValue);

// Integer keys: ReadIniString converted with StrToInt (raises on text that is not an integer).
int ReadIniInteger(const QString& iniPath, const QString& section, const QString& key,
                   int defaultValue);
// Yes/no keys: only the exact text "Yes" is yes.
bool ReadIniYes(const QString& iniPath, const QString& section, const QString& key,
                const QString& defaultValue);
