/*
 * Reads and writes the list of found cards as one section of an INI text file. Both directions
 * start by splitting the file into lines that keep their raw bytes and locating the section among
 * them. Reading then collects the section's keys in a hash and looks up the numbered rows there.
 * Writing changes values in place, adds the keys that are not there yet and puts the untouched
 * lines back byte for byte.
 */
#include "browse/FindResults.h"

#include "base/ProgramFolder.h"
#include "base/StrToInt.h"
#include "base/VellomaError.h"

#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

// The per-key reader and writer of the INI dialect rescan the whole file for every key; a
// result list can hold thousands of rows, so the "Items" section is handled in one pass here,
// with the same rules: names without case, values trimmed and unquoted, untouched lines kept.
namespace FindResults {
namespace {

const QString Section = QStringLiteral("Items");
const QByteArray NewLine = QByteArrayLiteral("\r\n");

// Bytes that are not valid UTF-8 are taken as Latin-1 as a whole, so a file in an older encoding
// still gives text. Stateless decoding makes a sequence cut off at the end count as an error
// instead of being held back for more input.
QString Decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString Unquoted(const QString& value)
{
    // The length test keeps a lone quote character from counting as both its own opening and
    // closing quote.
    const bool quoted = value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return quoted ? value.mid(1, value.size() - 2) : value;
}

struct Line {
    QByteArray raw; // with its line end
    QByteArray content() const
    {
        return raw.chopped(raw.endsWith(NewLine) ? 2 : raw.endsWith('\n') ? 1 : 0);
    }
    bool isSection(QString* name) const
    {
        const QByteArray trimmed = content().trimmed();
        if (!trimmed.startsWith('['))
            return false;
        // For "[Items]" the bracket is at 6, so 5 bytes are taken from position 1. Without a
        // closing bracket the rest of the line is the name.
        const qsizetype close = trimmed.indexOf(']');
        *name = Decode(trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed());
        return true;
    }
    // Lower-cased key, empty when the line holds none.
    QString key() const
    {
        const QByteArray text = content();
        const qsizetype equals = text.indexOf('=');
        return equals < 0 ? QString() : Decode(text.left(equals).trimmed()).toLower();
    }
    QString value() const
    {
        const QByteArray text = content();
        return Unquoted(Decode(text.mid(text.indexOf('=') + 1).trimmed()));
    }
};

QList<Line> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw VellomaError::cannotWrite(path);
    QByteArray data = file.readAll();
    // The byte order mark has to go, or a section header on the first line would not start with
    // "[" and would be missed.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<Line> lines;
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype end = data.indexOf('\n', start);
        // A last line without a line feed runs to the end of the data: "a\r\nb" gives "a\r\n" and
        // "b".
        const qsizetype next = end < 0 ? data.size() : end + 1;
        lines.append({ data.mid(start, next - start) });
        start = next;
    }
    return lines;
}

struct SectionRange {
    qsizetype first = -1; // the "[Items]" line
    qsizetype end = -1; // the first line after the section
};

// The section ends at the next header of whatever name, so a second "[Items]" is not read. Without
// the section both positions stay -1.
SectionRange FindSection(const QList<Line>& lines)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!lines[i].isSection(&name))
            continue;
        if (range.first >= 0)
            return { range.first, i };
        if (name.compare(Section, Qt::CaseInsensitive) == 0)
            range.first = i;
    }
    if (range.first >= 0)
        range.end = lines.size();
    return range;
}

QString ItemKey(int n)
{
    return QStringLiteral("Item %1").arg(n);
}
QString SubItemKey(int n)
{
    return QStringLiteral("Sub Item %1").arg(n);
}

} // namespace

QString FilePath()
{
    return PathIn(ProgramFolder(), QStringLiteral("Find Results.txt"));
}

QList<CardSearch::Hit> Read(const QString& path)
{
    const QList<Line> lines = ReadLines(path);
    const SectionRange range = FindSection(lines);
    QHash<QString, QString> values;
    for (qsizetype i = range.first + 1; range.first >= 0 && i < range.end; ++i) {
        const QString key = lines[i].key();
        // The first of several equal keys wins, the same one that Write updates.
        if (!key.isEmpty() && !values.contains(key))
            values.insert(key, lines[i].value());
    }
    const QString count = values.value(QStringLiteral("count"));
    const int rows = count.isEmpty() ? 0 : StrToInt(count);
    QList<CardSearch::Hit> hits;
    for (int n = 0; n < rows; ++n) {
        const QString fileName = values.value(ItemKey(n).toLower());
        // A row without a file name is left out and the later ones move up: with Count 3 and no
        // "Item 1", two hits are returned.
        if (!fileName.isEmpty())
            hits.append({ fileName, values.value(SubItemKey(n).toLower()) });
    }
    return hits;
}

void Write(const QString& path, const QList<CardSearch::Hit>& rows)
{
    QList<QPair<QString, QString>> keys { { QStringLiteral("Count"),
        QString::number(rows.size()) } };
    for (int n = 0; n < rows.size(); ++n)
        keys << qMakePair(ItemKey(n), rows[n].fileName) << qMakePair(SubItemKey(n), rows[n].folder);

    QList<Line> lines = ReadLines(path);
    SectionRange range = FindSection(lines);
    // A missing section is added at the end of the file, after completing an unfinished last line
    // so that the header starts a line of its own.
    if (range.first < 0) {
        if (!lines.isEmpty() && !lines.last().raw.endsWith('\n'))
            lines.last().raw += NewLine;
        lines.append({ '[' + Section.toUtf8() + ']' + NewLine });
        range = { lines.size() - 1, lines.size() };
    }
    QHash<QString, qsizetype> pending; // lower-cased key -> position in keys
    for (qsizetype k = 0; k < keys.size(); ++k)
        pending.insert(keys[k].first.toLower(), k);
    // Keys already in the section keep their place; the first of each takes the new value.
    for (qsizetype i = range.first + 1; i < range.end; ++i) {
        const auto found = pending.constFind(lines[i].key());
        if (found == pending.constEnd())
            continue;
        const QByteArray raw = lines[i].raw;
        // Everything up to the equals sign stays as it was: "count = 3" becomes "count =5" for
        // five rows.
        lines[i].raw = raw.left(raw.indexOf('=') + 1) + keys[*found].second.toUtf8() + NewLine;
        // What remains in pending after the loop are the keys the section lacks; a repeated key
        // further down is no longer found and stays unchanged.
        pending.erase(found);
    }
    // New keys go above the blank lines that close the section. With the header at 0, "Count" at
    // 1, a blank at 2 and the next header at 3, the position moves from 3 to 2.
    qsizetype insertAt = range.end;
    while (insertAt - 1 > range.first && lines[insertAt - 1].content().trimmed().isEmpty())
        --insertAt;
    if (insertAt > 0 && !lines[insertAt - 1].raw.endsWith('\n'))
        lines[insertAt - 1].raw += NewLine;
    QByteArray added;
    // Going through keys rather than the hash keeps the order Count, Item 0, Sub Item 0 and so on.
    for (const auto& [key, value] : keys)
        if (pending.contains(key.toLower()))
            added += key.toUtf8() + '=' + value.toUtf8() + NewLine;

    QByteArray data;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == insertAt)
            data += added;
        data += lines[i].raw;
    }
    // The loop above never reaches a position equal to the line count, so an insertion at the end
    // of the file is made here.
    if (insertAt == lines.size())
        data += added;
    // The data goes to a temporary file that replaces the real one only on commit, so a failed
    // write leaves the earlier list intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw VellomaError::cannotWrite(path);
}

} // namespace FindResults
