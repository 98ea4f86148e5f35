/*
 * Cuts a text into the words a spelling check looks at, as positions into that text, so a span is
 * valid only while the text stays unchanged. CheckableWords splits at blanks, drops whole chunks
 * that are addresses if the options ask for it, and hands the others to WordsOfChunk, which
 * filters each word through Skipped. The other two functions take such spans and judge the text
 * around them.
 */
#include "platform/SpellText.h"

#include <QRegularExpression>

namespace Spelling {

namespace {

bool IsApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool IsWordChar(QChar c)
{
    // Combining marks count, so a letter followed by a separate accent stays in one word.
    return c.isLetterOrNumber() || c.isMark();
}

bool IsJoiner(QChar c)
{
    return IsApostrophe(c) || c == QLatin1Char('-');
}

bool IsWebAddress(QString chunk)
{
    static const QRegularExpression edges(QStringLiteral("^[\\(\\[<\"']+|[\\)\\]>\"'.,;:!?]+$"));
    static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    chunk.remove(edges);
    return chunk.contains(QLatin1String("://"))
        || chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        || mail.match(chunk).hasMatch();
}

bool Skipped(QStringView word, const SpellOptions& options)
{
    bool digit = false, letter = false, upper = false, lower = false, upperInside = false;
    for (int i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        digit = digit || c.isDigit();
        letter = letter || c.isLetter();
        upper = upper || c.isUpper();
        lower = lower || c.isLower();
        upperInside = upperInside || (i > 0 && c.isUpper());
    }
    if (!letter)
        return true; // a number
    if (digit && options.ignoreDigits)
        return true;
    // "NATO" is skipped here, and so is a lone "I". "McKay" has a capital after its first letter
    // and a small letter, so it falls to the mixed-case option; "Word" passes both.
    if (upper && !lower && options.ignoreCapitals)
        return true;
    return upperInside && lower && options.ignoreMixedCase;
}

// The words of one blank-free chunk, from position at of text.
void WordsOfChunk(
    const QString& text, int at, int end, const SpellOptions& options, QList<WordSpan>& words)
{
    while (at < end) {
        while (at < end && !IsWordChar(text.at(at)))
            ++at;
        int stop = at;
        // A joiner is kept only with a word character right behind it: "don't-" gives "don't", and
        // "rock--roll" gives two words.
        while (stop < end
            && (IsWordChar(text.at(stop))
                || (IsJoiner(text.at(stop)) && stop + 1 < end && IsWordChar(text.at(stop + 1)))))
            ++stop;
        if (stop > at && !Skipped(QStringView(text).mid(at, stop - at), options))
            words.append({ at, stop - at });
        at = stop;
    }
}

} // namespace

QList<WordSpan> CheckableWords(const QString& text, const SpellOptions& options)
{
    QList<WordSpan> words;
    int at = 0;
    while (at < text.size()) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        int end = at;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (end > at && !(options.ignoreWebAddresses && IsWebAddress(text.mid(at, end - at))))
            WordsOfChunk(text, at, end, options, words);
        at = end;
    }
    return words;
}

bool OnlyBlanksBetween(const QString& text, const WordSpan& first, const WordSpan& second)
{
    if (second.start <= first.end())
        return false;
    for (int i = first.end(); i < second.start; ++i)
        if (!text.at(i).isSpace())
            return false;
    return true;
}

WordSpan SentenceAround(const QString& text, const WordSpan& word)
{
    const auto ends = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?')
            || c == QLatin1Char('\n');
    };
    int start = word.start;
    while (start > 0 && !ends(text.at(start - 1)))
        --start;
    int end = word.end();
    while (end < text.size() && !ends(text.at(end)))
        ++end;
    if (end < text.size() && text.at(end) != QLatin1Char('\n'))
        ++end; // the closing mark belongs to the sentence
    while (start < word.start && text.at(start).isSpace())
        ++start;
    // For "on" at 7 in "Hi. Go on!", start goes back to 3 and then over the blank to 4, and end
    // moves past the mark to 10, giving { 4, 6 }.
    return { start, end - start };
}

} // namespace Spelling
