/*
 * Checks words against a Hunspell dictionary that also holds the words of the user dictionaries.
 * The constructor loads everything; when the main dictionary's files are not found it stops early,
 * leaving m_hunspell null and m_error filled, and nextIssue then finds no issue. Words go to
 * Hunspell through encode, whose ok flag must be looked at, and suggestions come back through
 * decode. To walk a text, call nextIssue again with a later start.
 */
#include "platform/Speller.h"

#include "platform/SpellText.h"

#include <QFile>

#include <QCoreApplication>
#include <hunspell.hxx>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(Speller)
};

} // namespace

namespace Spelling {

Speller::Speller()
    : Speller(SpellOptions::Load())
{
}

Speller::Speller(const SpellOptions& options)
    : m_options(options)
{
    const QString name = MainDictionaryName(options);
    const DictionaryFiles files = FindDictionary(name);
    if (!files.found()) {
        m_error = Tr::tr(
            "The spelling dictionary \"%1\" is not installed, so the text cannot be checked.\n\n"
            "Choose an installed dictionary with Tools, Options..., Spell Check Options, "
            "or install this one (for \"en_US\": the package hunspell-en-us).")
                      .arg(name);
        return;
    }
    m_hunspell = std::make_unique<Hunspell>(
        QFile::encodeName(files.aff).constData(), QFile::encodeName(files.dic).constData());
    // Dictionaries come in UTF-8 or, older ones, in a single-byte set of the Latin family.
    m_latin1 = !QString::fromStdString(m_hunspell->get_dict_encoding())
                    .contains(QLatin1String("UTF-8"), Qt::CaseInsensitive);
    for (const QString& path : UserDictionaryPaths()) {
        m_userDictionaries.append(UserDictionary(path));
        for (const QString& word : m_userDictionaries.last().words()) {
            bool ok = false;
            const QByteArray bytes = encode(word, &ok);
            if (ok)
                m_hunspell->add(bytes.toStdString());
        }
    }
}

// Defined here because the header only declares Hunspell, and the unique_ptr needs the full type
// to delete it.
Speller::~Speller() = default;

QByteArray Speller::encode(const QString& word, bool* ok) const
{
    *ok = true;
    if (!m_latin1)
        return word.toUtf8();
    // Latin-1 ends at 0xFF: U+00E9 fits, U+0153 does not. toLatin1 would put a substitute for such
    // a character and a different word would be checked, so ok reports it.
    for (const QChar c : word)
        *ok = *ok && c.unicode() < 0x100;
    return word.toLatin1();
}

QString Speller::decode(const std::string& word) const
{
    return m_latin1 ? QString::fromLatin1(word.data(), qsizetype(word.size()))
                    : QString::fromStdString(word);
}

bool Speller::isCorrect(const QString& word) const
{
    if (!m_hunspell)
        return false;
    // Comes before encode, so a word the dictionary's character set cannot hold can still be
    // ignored. The match is case-sensitive.
    if (m_ignored.contains(word))
        return true;
    bool ok = false;
    const QByteArray bytes = encode(word, &ok);
    return ok && m_hunspell->spell(bytes.toStdString());
}

QStringList Speller::suggestions(const QString& word) const
{
    QStringList result;
    bool ok = false;
    const QByteArray bytes = encode(word, &ok);
    if (!m_hunspell || !ok)
        return result;
    for (const std::string& suggestion : m_hunspell->suggest(bytes.toStdString()))
        result << decode(suggestion);
    return result;
}

std::optional<SpellIssue> Speller::nextIssue(const QString& text, int from) const
{
    if (!m_hunspell)
        return std::nullopt;
    // The whole text is split even when from is far in, because the doubled test needs the word
    // before the first one checked.
    const QList<WordSpan> words = CheckableWords(text, m_options);
    for (int i = 0; i < words.size(); ++i) {
        const WordSpan& span = words.at(i);
        if (span.start < from)
            continue;
        const QString word = text.mid(span.start, span.length);
        if (!isCorrect(word))
            return SpellIssue { SpellIssue::NotFound, span.start, span.length, word, span.start };
        // An unknown word is reported as NotFound even if it is also a repeat. In "the the" the
        // second word starts at 4 and repeatStart is 3, so deleting from 3 to 7 leaves "the".
        if (m_options.reportDoubled && i > 0 && OnlyBlanksBetween(text, words.at(i - 1), span)
            && word.compare(
                   text.mid(words.at(i - 1).start, words.at(i - 1).length), Qt::CaseInsensitive)
                == 0)
            return SpellIssue { SpellIssue::Doubled, span.start, span.length, word,
                words.at(i - 1).end() };
    }
    return std::nullopt;
}

void Speller::ignoreAll(const QString& word)
{
    m_ignored.insert(word);
}

QString Speller::addTarget() const
{
    return m_userDictionaries.isEmpty() ? QString() : m_userDictionaries.first().path();
}

bool Speller::addWord(const QString& word)
{
    // The file comes first: when it cannot be written, Hunspell does not learn the word either.
    if (m_userDictionaries.isEmpty() || !m_userDictionaries.first().add(word))
        return false;
    bool ok = false;
    const QByteArray bytes = encode(word, &ok);
    if (m_hunspell && ok)
        m_hunspell->add(bytes.toStdString());
    return true;
}

} // namespace Spelling
