#include "card/IniFile.h"

#include "base/YesNo.h"

#include "base/StrToInt.h"
#include "base/VellomaError.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr int MaxValueLength = 2047;
const QByteArray NewLine = QByteArrayLiteral("\r\n");
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// 8-bit text written by other tools is not UTF-8; Latin-1 keeps every byte readable.
QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Raw lines, each with its own line end, so untouched lines are written back unchanged.
QByteArrayList splitLines(const QByteArray& data)
{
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

QByteArray lineEnding(const QByteArray& line)
{
    if (line.endsWith(NewLine))
        return NewLine;
    return line.endsWith('\n') ? QByteArrayLiteral("\n") : QByteArray();
}

QByteArray lineContent(const QByteArray& line, qsizetype index)
{
    QByteArray content = line.chopped(lineEnding(line).size());
    if (index == 0 && content.startsWith(Utf8Bom))
        content.remove(0, Utf8Bom.size());
    return content;
}

bool isSectionLine(const QByteArray& content, QString* name)
{
    const QByteArray trimmed = content.trimmed();
    if (!trimmed.startsWith('['))
        return false;
    const qsizetype close = trimmed.indexOf(']');
    *name = decodeText(trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed());
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The position of "=" when the line holds the key, else -1.
qsizetype keyEquals(const QByteArray& content, const QString& key)
{
    const qsizetype equals = content.indexOf('=');
    if (equals < 0 || !sameName(decodeText(content.left(equals).trimmed()), key))
        return -1;
    return equals;
}

struct KeyLocation {
    qsizetype sectionLine = -1;
    qsizetype sectionEnd = -1; // the first line after the section
    QList<qsizetype> keyLines; // every line of the key within the section
};

// The first section of that name, and the key's lines in it.
KeyLocation locate(const QByteArrayList& lines, const QString& section, const QString& key)
{
    KeyLocation found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray content = lineContent(lines[i], i);
        QString name;
        if (isSectionLine(content, &name)) {
            if (found.sectionLine >= 0)
                break;
            if (sameName(name, section))
                found.sectionLine = i;
        } else if (found.sectionLine >= 0 && keyEquals(content, key) >= 0) {
            found.keyLines.append(i);
        }
    }
    if (found.sectionLine >= 0)
        found.sectionEnd = found.sectionLine + 1;
    while (found.sectionLine >= 0 && found.sectionEnd < lines.size()) {
        QString name;
        if (isSectionLine(lineContent(lines[found.sectionEnd], found.sectionEnd), &name))
            break;
        ++found.sectionEnd;
    }
    return found;
}

QString unquoted(const QString& value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return quoted ? value.mid(1, value.size() - 2) : value;
}

QString capped(QString value)
{
    if (value.size() <= MaxValueLength)
        return value;
    // Never leave half of a surrogate pair behind.
    const bool splitsPair = value.at(MaxValueLength - 1).isHighSurrogate();
    value.truncate(splitsPair ? MaxValueLength - 1 : MaxValueLength);
    return value;
}

QString valueOf(const QByteArrayList& lines, const QString& section, const QString& key,
                const QString& defaultValue)
{
    const KeyLocation found = locate(lines, section.trimmed(), key.trimmed());
    if (found.keyLines.isEmpty())
        return defaultValue;
    const qsizetype line = found.keyLines.first();
    const QByteArray content = lineContent(lines[line], line);
    const QByteArray raw = content.mid(content.indexOf('=') + 1).trimmed();
    return capped(unquoted(decodeText(raw)));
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

void saveLines(const QString& iniPath, const QByteArrayList& lines)
{
    QSaveFile file(iniPath);
    const QByteArray data = lines.join();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw VellomaError::cannotWrite(iniPath);
}

void terminateLine(QByteArrayList& lines, qsizetype index)
{
    if (index >= 0 && !lines[index].endsWith('\n'))
        lines[index].append(NewLine);
}

// After the section's last line that is not blank.
qsizetype appendPosition(const QByteArrayList& lines, const KeyLocation& found)
{
    qsizetype position = found.sectionEnd;
    while (position - 1 > found.sectionLine
           && lineContent(lines[position - 1], position - 1).trimmed().isEmpty())
        --position;
    return position;
}

void setValue(QByteArrayList& lines, const QString& section, const QString& key,
              const QString& value)
{
    const KeyLocation found = locate(lines, section, key);
    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();
    if (!found.keyLines.isEmpty()) {
        QByteArray& line = lines[found.keyLines.first()];
        line = line.left(line.indexOf('=') + 1) + value.toUtf8() + lineEnding(line);
    } else if (found.sectionLine >= 0) {
        const qsizetype position = appendPosition(lines, found);
        terminateLine(lines, position - 1);
        lines.insert(position, keyLine + NewLine);
    } else {
        terminateLine(lines, lines.size() - 1);
        lines.append('[' + section.toUtf8() + ']' + NewLine);
        lines.append(keyLine + NewLine);
    }
}

} // namespace

QString ReadIniString(const QString& iniPath, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return ReadIniStringFromData(file.readAll(), section, key, defaultValue);
}

void WriteIniString(const QString& iniPath, const QString& section, const QString& key,
                    const QString& value)
{
    QByteArrayList lines = splitLines(existingBytes(iniPath));
    setValue(lines, section.trimmed(), key.trimmed(), value);
    saveLines(iniPath, lines);
}

void DeleteIniKey(const QString& iniPath, const QString& section, const QString& key)
{
    QByteArrayList lines = splitLines(existingBytes(iniPath));
    const KeyLocation found = locate(lines, section.trimmed(), key.trimmed());
    if (found.keyLines.isEmpty())
        return;
    for (qsizetype i = found.keyLines.size() - 1; i >= 0; --i)
        lines.removeAt(found.keyLines[i]);
    saveLines(iniPath, lines);
}

QString ReadIniStringFromData(const QByteArray& iniData, const QString& section,
                              const QString& key, const QString& defaultValue)
{
    return valueOf(splitLines(iniData), section, key, defaultValue);
}

int ReadIniInteger(const QString& iniPath, const QString& section, const QString& key,
                   int defaultValue)
{
    return StrToInt(ReadIniString(iniPath, section, key, QString::number(defaultValue)));
}

bool ReadIniYes(const QString& iniPath, const QString& section, const QString& key,
                const QString& defaultValue)
{
    return IsYesText(ReadIniString(iniPath, section, key, defaultValue));
}
