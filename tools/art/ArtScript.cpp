/*
 * Turns the text of a picture description into a list of commands. Reading a file decodes it as
 * UTF-8 and hands the text to the parser, which takes each line through comment removal, a quote
 * check and word splitting, then sorts the words into command word, arguments and options.
 * Commands are appended to the caller's script, so those read before a faulty line stay in it
 * after a failure.
 */
#include "ArtScript.h"

#include <QFile>

namespace {

struct Word {
    QString text;
    bool quotedStart; // "a=b" in quotes is text, never an option
};

QList<Word> SplitWords(const QString& line)
{
    QList<Word> words;
    Word word{QString(), false};
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            // Only a quote that opens the word counts here, so font="a b" can still be an option.
            if (!inWord)
                word.quotedStart = true;
            quoted = !quoted;
            inWord = true; // "" is an empty word
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word = Word{QString(), false};
            inWord = false;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// Only whole lines are comments: "#" also starts colours.
QString StripComment(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('#')) ? QString() : line;
}

// key=value, where the key is a plain word; "#" colours and quoted text never count.
bool SplitOption(const QString& word, QString& key, QString& value)
{
    const int equals = word.indexOf(QLatin1Char('='));
    // Refuses a word without "=" (-1) and one with nothing before it (0).
    if (equals <= 0)
        return false;
    key = word.left(equals);
    for (const QChar c : key)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            return false;
    // Cut at the first "=", so a=b=c gives key a and value b=c.
    value = word.mid(equals + 1);
    return true;
}

} // namespace

QStringList SplitArtLine(const QString& line)
{
    QStringList texts;
    for (const Word& word : SplitWords(line))
        texts << word.text;
    return texts;
}

bool ParseArtScript(const QString& text, ArtScript& script, QString* error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = StripComment(lines.at(n));
        // SplitWords would accept an open quote, so it is refused here; quoted text cannot run on
        // to the next line.
        if (line.count(QLatin1Char('"')) % 2 != 0) {
            if (error)
                *error = QStringLiteral("line %1: unbalanced quote").arg(n + 1);
            return false;
        }
        const QList<Word> words = SplitWords(line);
        if (words.isEmpty())
            continue;
        ArtCommand command;
        command.op = words.first().text;
        command.line = n + 1;
        for (int w = 1; w < words.size(); ++w) {
            QString key, value;
            // When a key is repeated in a line, the last value stays.
            if (!words.at(w).quotedStart && SplitOption(words.at(w).text, key, value))
                command.options.insert(key, value);
            else
                command.args << words.at(w).text;
        }
        script.commands << command;
    }
    return true;
}

bool ReadArtScript(const QString& file, ArtScript& script, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    script.file = file;
    if (ParseArtScript(QString::fromUtf8(in.readAll()), script, error))
        return true;
    if (error)
        *error = file + QStringLiteral(": ") + *error;
    return false;
}
