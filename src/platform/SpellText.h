#pragma once
#include "platform/SpellSettings.h"

#include <QList>
#include <QString>

// How a text falls into words for the spelling check, and which words the options skip.
namespace Spelling {

struct WordSpan {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

// The words of a text in order: runs of letters and digits, with apostrophes and hyphens
// inside them. Words the options skip are left out; so are numbers.
QList<WordSpan> CheckableWords(const QString& text, const SpellOptions& options);

// True when the text between two words is only blanks, so that a repeat counts as doubled.
bool OnlyBlanksBetween(const QString& text, const WordSpan& first, const WordSpan& second);

// The sentence around a word: from the end of the sentence before it to the end of its own.
WordSpan SentenceAround(const QString& text, const WordSpan& word);

} // namespace Spelling
