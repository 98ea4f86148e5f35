/*
 * Reads and edits INI text while leaving the lines it does not change byte for byte as they were.
 * Readers walk the data as views, classify each line and collect values under folded "section,
 * newline, key" names; the first section of a name and the first key within it win. Writers split
 * the file into raw lines, apply a whole list of changes in memory and save once, and only if the
 * bytes differ. Both sides share the same line parser, so a write changes the line that a read
 * would find.
 */
#include "card/IniFile.h"

#include "base/EightBitText.h"
#include "base/StrToInt.h"
#include "base/VellomaError.h"
#include "base/YesNo.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

// Counted in UTF-16 units of the decoded text, and applied when a value is read, not when it is
// written.
constexpr int MaxValueLength = 2047;
const QByteArray NewLine = QByteArrayLiteral("\r\n");
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Raw lines, each with its own line end, so untouched lines are written back unchanged.
QByteArrayList splitLines(const QByteArray& data)
{
    // Joining the lines gives back the data exactly: "a\nb" becomes "a\n" and "b", and data ending
    // in a line end yields no empty last line.
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        lines.append(data.mid(start, next - start));
        start = next;
    }
    return lines;
}

QByteArray lineEnding(QByteArrayView line)
{
    // Tested first because a line ending in "\r\n" also ends in "\n". A last line without a line
    // end gives an empty result.
    if (line.endsWith(NewLine))
        return NewLine;
    return line.endsWith('\n') ? QByteArrayLiteral("\n") : QByteArray();
}

QByteArrayView lineContent(QByteArrayView line, qsizetype index)
{
    // The byte order mark is skipped only in the view, so it stays in the raw line and is written
    // back. Left in the view, it would keep a section header on the first line from being seen as
    // one.
    QByteArrayView content = line.chopped(lineEnding(line).size());
    if (index == 0 && content.startsWith(Utf8Bom))
        content = content.sliced(Utf8Bom.size());
    return content;
}

// Calls visit(index, content) for each line of data, without copying the data, until visit
// returns false.
template <typename Visit> void forEachLine(QByteArrayView data, Visit visit)
{
    // The views handed to visit point into data and are valid only as long as it is.
    qsizetype start = 0;
    for (qsizetype index = 0; start < data.size(); ++index) {
        const qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (!visit(index, lineContent(data.sliced(start, next - start), index)))
            return;
        start = next;
    }
}

// A line's kind and its section or key name as the file spells it, trimmed, not decoded.
struct RawLine {
    // name is a view into the line it was split from, so a RawLine must not outlive that line.
    enum Kind { Other, Section, Key } kind = Other;
    QByteArrayView name;
    qsizetype equals = -1; // the position of "=" in a key line
};

RawLine splitLine(QByteArrayView content)
{
    // A line starting with "[" is a section even if it contains "=". Text after "]" is ignored,
    // and without a "]" the rest of the line is the name: "[ Card ] x" and "[Card" both name
    // "Card".
    const QByteArrayView trimmed = content.trimmed();
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        const QByteArrayView name = close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1);
        return { RawLine::Section, name.trimmed(), -1 };
    }
    // Searched in the untrimmed content, so that callers can slice the value out of that same
    // content at this position. Only the first "=" divides: "a=b=c" is the key "a" with the value
    // "b=c".
    const qsizetype equals = content.indexOf('=');
    if (equals < 0)
        return {};
    return { RawLine::Key, content.first(equals).trimmed(), equals };
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

char16_t asciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : char16_t(c);
}

// Names are nearly always ASCII, whose decoding and case folding need no tables.
QString decodedName(QByteArrayView name)
{
    return isAscii(name) ? QString::fromLatin1(name) : DecodeEightBitText(name);
}

QString foldedName(QByteArrayView name)
{
    if (!isAscii(name))
        return DecodeEightBitText(name).toCaseFolded();
    QString folded(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), folded.begin(), asciiFolded);
    return folded;
}

// Whether a name as spelt folds to folded, without allocating for an ASCII name.
bool foldsTo(QByteArrayView name, QStringView folded)
{
    // folded must already be case-folded; only name is folded here.
    if (!isAscii(name))
        return DecodeEightBitText(name).toCaseFolded() == folded;
    // The sizes are compared first because std::equal reads as many characters of folded as name
    // has.
    return name.size() == folded.size()
        && std::equal(name.begin(), name.end(), folded.begin(),
            [](char c, QChar f) { return asciiFolded(c) == f.unicode(); });
}

struct IniLine {
    RawLine::Kind kind = RawLine::Other;
    QString name;
    qsizetype equals = -1;
};

IniLine parseLine(QByteArrayView content)
{
    const RawLine line = splitLine(content);
    return { line.kind, line.kind == RawLine::Other ? QString() : decodedName(line.name),
        line.equals };
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString foldedKeyName(const QString& section, const QString& key)
{
    // Must build names exactly as forEachKey() does, or lookups miss. A line feed cannot occur in
    // a name read from a file, since lines are split there, so section "a" with key "bc" never
    // meets section "ab" with key "c".
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
}

struct KeyLocation {
    qsizetype sectionLine = -1;
    qsizetype sectionEnd = -1; // the first line after the section
    QList<qsizetype> keyLines; // every line of the key within the section
};

// The first section of that name, and the key's lines in it.
KeyLocation locate(const QByteArrayList& lines, const QString& section, const QString& key)
{
    // Both section positions stay -1 when there is no such section, and keyLines is then empty.
    KeyLocation found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine line = parseLine(lineContent(lines[i], i));
        if (line.kind == RawLine::Section) {
            // Any next header ends the section, even one of the same name, so the keys of a
            // repeated section are not found, just as readers ignore them.
            if (found.sectionLine >= 0) {
                found.sectionEnd = i;
                return found;
            }
            if (sameName(line.name, section))
                found.sectionLine = i;
        } else if (found.sectionLine >= 0 && line.kind == RawLine::Key
            && sameName(line.name, key)) {
            found.keyLines.append(i);
        }
    }
    found.sectionEnd = found.sectionLine >= 0 ? lines.size() : -1;
    return found;
}

QString unquoted(const QString& value)
{
    // Takes off one matching pair only. A single quote character alone stays as it is, and a pair
    // with nothing between becomes an empty string.
    const bool quoted = value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return quoted ? value.mid(1, value.size() - 2) : value;
}

QString capped(QString value)
{
    // If the 2047th unit is the first half of a pair, the text is cut to 2046 units.
    if (value.size() <= MaxValueLength)
        return value;
    // Never leave half of a surrogate pair behind.
    const bool splitsPair = value.at(MaxValueLength - 1).isHighSurrogate();
    value.truncate(splitsPair ? MaxValueLength - 1 : MaxValueLength);
    return value;
}

// The file's bytes; a missing file is empty, an unreadable one cannot be rewritten safely.
QByteArray existingBytes(const QString& iniPath)
{
    if (!QFileInfo::exists(iniPath))
        return QByteArray();
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        throw VellomaError::cannotWrite(iniPath);
    return file.readAll();
}

// QSaveFile writes to a temporary file and replaces the INI only on commit(), so a failed or short
// write throws with the old contents still in place.
void saveLines(const QString& iniPath, const QByteArrayList& lines)
{
    QSaveFile file(iniPath);
    const QByteArray data = lines.join();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw VellomaError::cannotWrite(iniPath);
}

void terminateLine(QByteArrayList& lines, qsizetype index)
{
    // Index -1, which an empty file gives, is allowed and does nothing. Without the line end, a
    // line inserted after this one would run into it.
    if (index >= 0 && !lines[index].endsWith('\n'))
        lines[index].append(NewLine);
}

// After the section's last line that is not blank.
qsizetype appendPosition(const QByteArrayList& lines, const KeyLocation& found)
{
    // Blank lines before the next section stay below the new key. With the header at 3, a key at
    // 4, blank lines at 5 and 6 and the end at 7, the position is 5. The header itself is never
    // passed.
    qsizetype position = found.sectionEnd;
    while (position - 1 > found.sectionLine
        && lineContent(lines[position - 1], position - 1).trimmed().isEmpty())
        --position;
    return position;
}

void setValue(
    QByteArrayList& lines, const QString& section, const QString& key, const QByteArray& value)
{
    const KeyLocation found = locate(lines, section, key);
    const QByteArray keyLine = key.toUtf8() + '=' + value;
    if (!found.keyLines.isEmpty()) {
        // Only the part after the first "=" is replaced, so the key's spelling and indentation and
        // the line's own ending stay. Of repeated keys the first is changed, because that is the
        // one readers use.
        QByteArray& line = lines[found.keyLines.first()];
        line = line.left(line.indexOf('=') + 1) + value + lineEnding(line);
    } else if (found.sectionLine >= 0) {
        const qsizetype position = appendPosition(lines, found);
        // The line before the position may be the last of the file and lack a line end. It exists
        // in any case, being the header if the section is empty.
        terminateLine(lines, position - 1);
        lines.insert(position, keyLine + NewLine);
    } else {
        // No section of that name exists, so a new one goes at the end of the file.
        terminateLine(lines, lines.size() - 1);
        lines.append('[' + section.toUtf8() + ']' + NewLine);
        lines.append(keyLine + NewLine);
    }
}

// False when the key was not there.
bool removeKey(QByteArrayList& lines, const QString& section, const QString& key)
{
    // Every repeat of the key is removed; otherwise the next one would become the key's value.
    // Going from the last to the first keeps the remaining line numbers right.
    const KeyLocation found = locate(lines, section, key);
    for (qsizetype i = found.keyLines.size() - 1; i >= 0; --i)
        lines.removeAt(found.keyLines[i]);
    return !found.keyLines.isEmpty();
}

// Calls visit(section, key, foldedName, value) for every key that counts: the first section
// of a name, the first key of a name within it. The value is everything after "=".
template <typename Visit> void forEachKey(QByteArrayView iniData, Visit visit)
{
    // Both sets hold folded names; those in keys include the section, so the same key may count
    // once in each section.
    QSet<QString> sections;
    QSet<QString> keys;
    bool counts = false; // inside a section that counts
    QString section; // its name as spelt
    QString folded; // and case-folded
    forEachLine(iniData, [&](qsizetype, QByteArrayView content) {
        const RawLine line = splitLine(content);
        if (line.kind == RawLine::Section) {
            section = decodedName(line.name);
            folded = foldedName(line.name);
            // Looked up before the insert, so the first section of a name counts and a repeated
            // one is skipped with all its keys.
            counts = !sections.contains(folded);
            sections.insert(folded);
        } else if (line.kind == RawLine::Key && counts) {
            const QString name = folded + QLatin1Char('\n') + foldedName(line.name);
            if (!keys.contains(name)) {
                keys.insert(name);
                visit(section, decodedName(line.name), name, content.sliced(line.equals + 1));
            }
        }
        return true;
    });
}

} // namespace

IniValues IniValues::fromFile(const QString& iniPath)
{
    // A file that cannot be opened gives no values, so each lookup then answers with its default.
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return IniValues();
    return fromData(file.readAll());
}

IniValues IniValues::fromData(QByteArrayView iniData)
{
    IniValues values;
    forEachKey(
        iniData, [&](const QString&, const QString&, const QString& name, QByteArrayView value) {
            // Copied out of the view, so the values do not depend on iniData after the call.
            values.m_values.insert(name, value.trimmed().toByteArray());
        });
    return values;
}

IniValues IniValues::fromSection(
    QByteArrayView iniData, const QString& section, const QStringList& keys)
{
    // Folded the same way as in foldedKeyName(), so that string() finds what is stored here.
    const QString wantedSection = section.trimmed().toCaseFolded();
    QStringList wantedKeys;
    for (const QString& key : keys)
        wantedKeys << key.trimmed().toCaseFolded();
    IniValues values;
    bool inside = false; // the first section of that name
    forEachLine(iniData, [&](qsizetype, QByteArrayView content) {
        const RawLine line = splitLine(content);
        if (line.kind == RawLine::Section) {
            // No later section of the name counts.
            if (inside)
                return false;
            inside = foldsTo(line.name, wantedSection);
        } else if (line.kind == RawLine::Key && inside) {
            // No early exit after a match, as the caller may have listed a key twice. The
            // contains() check keeps the first value in the file.
            for (const QString& key : std::as_const(wantedKeys)) {
                if (!foldsTo(line.name, key))
                    continue;
                const QString name = wantedSection + QLatin1Char('\n') + key;
                if (!values.m_values.contains(name))
                    values.m_values.insert(
                        name, content.sliced(line.equals + 1).trimmed().toByteArray());
            }
        }
        return true;
    });
    return values;
}

QString IniValues::string(
    const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto found = m_values.constFind(foldedKeyName(section, key));
    // The default is for a key that is missing: one present with nothing after "=" gives an empty
    // string. The default is returned as given, neither unquoted nor capped.
    if (found == m_values.constEnd())
        return defaultValue;
    // Spaces around the value were trimmed when it was stored, so those inside quotes survive. The
    // quotes come off before the length is capped and do not count towards it.
    return capped(unquoted(DecodeEightBitText(found.value())));
}

int IniValues::integer(const QString& section, const QString& key, int defaultValue) const
{
    // The default goes through text and back, so a present value and a missing one take the same
    // path.
    return StrToInt(string(section, key, QString::number(defaultValue)));
}

bool IniValues::yes(const QString& section, const QString& key, const QString& defaultValue) const
{
    return IsYesText(string(section, key, defaultValue));
}

QString ReadIniString(
    const QString& iniPath, const QString& section, const QString& key, const QString& defaultValue)
{
    // Each call reads and parses the whole file; a caller wanting several values does better to
    // keep one IniValues.
    return IniValues::fromFile(iniPath).string(section, key, defaultValue);
}

int ReadIniInteger(
    const QString& iniPath, const QString& section, const QString& key, int defaultValue)
{
    return IniValues::fromFile(iniPath).integer(section, key, defaultValue);
}

bool ReadIniYes(
    const QString& iniPath, const QString& section, const QString& key, const QString& defaultValue)
{
    return IniValues::fromFile(iniPath).yes(section, key, defaultValue);
}

QString ReadIniStringFromData(const QByteArray& iniData, const QString& section, const QString& key,
    const QString& defaultValue)
{
    return IniValues::fromData(iniData).string(section, key, defaultValue);
}

void WriteIniString(
    const QString& iniPath, const QString& section, const QString& key, const QString& value)
{
    // The value is stored as UTF-8 without added quotes, so one that begins and ends with the same
    // quote character loses that pair when read by IniValues::string().
    WriteIniValues(iniPath, { { section, key, value.toUtf8() } });
}

void DeleteIniKey(const QString& iniPath, const QString& section, const QString& key)
{
    WriteIniValues(iniPath, { { section, key, std::nullopt } });
}

std::optional<IniKeyMap> ReadIniKeyMap(const QString& iniPath)
{
    // A file that does not exist is an empty map, while one that cannot be opened is std::nullopt,
    // so a caller can tell "no keys" from "not known".
    if (!QFileInfo::exists(iniPath))
        return IniKeyMap();
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    IniKeyMap map;
    forEachKey(file.readAll(),
        [&](const QString& section, const QString& key, const QString& name, QByteArrayView value) {
            // The value is kept untrimmed, unlike in IniValues, so that writing it back restores
            // the spaces around it too.
            map.insert(name, { section, key, value.toByteArray() });
        });
    return map;
}

void WriteIniValues(const QString& iniPath, const QList<IniWrite>& writes)
{
    // The writes are applied in order to the lines in memory, each seeing the result of those
    // before it, and are saved together: if saving throws, none of them is in the file. A file
    // that does not exist starts out empty and is created by the save.
    const QByteArray before = existingBytes(iniPath);
    QByteArrayList lines = splitLines(before);
    bool changed = false;
    for (const IniWrite& write : writes) {
        if (write.value) {
            setValue(lines, write.section.trimmed(), write.key.trimmed(), *write.value);
            changed = true;
        } else {
            // removeKey() stands first because "||" would skip the call once changed is true.
            changed = removeKey(lines, write.section.trimmed(), write.key.trimmed()) || changed;
        }
    }
    // Removing keys that are not there, or writing the values already there, leaves the file
    // untouched: each write waits for the disk.
    if (changed && lines.join() != before)
        saveLines(iniPath, lines);
}
