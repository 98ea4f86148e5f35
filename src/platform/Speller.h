#pragma once
#include "platform/SpellSettings.h"
#include "platform/UserDictionary.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

namespace Spelling {

// A word the check stops at: one the dictionaries do not know, or a repeat of the word before.
struct SpellIssue {
    enum Kind { NotFound, Doubled };
    Kind kind = NotFound;
    int start = 0;
    int length = 0;
    QString word;
    // Doubled: where the repeat begins together with the blanks before it, for deleting it.
    int repeatStart = 0;
};

// The spelling checker: the main dictionary and the user dictionaries, under the options of
// the settings tree. Not ready when the main dictionary is not installed.
class Speller {
public:
    Speller();
    explicit Speller(const SpellOptions& options);
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    bool isReady() const { return m_hunspell != nullptr; }
    // What the user is told when the speller is not ready.
    QString errorText() const { return m_error; }
    const SpellOptions& options() const { return m_options; }

    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    // The first issue that starts at or after from.
    std::optional<SpellIssue> nextIssue(const QString& text, int from) const;

    // Accepts the word for the rest of this check.
    void ignoreAll(const QString& word);
    // Adds the word to the first user dictionary; false when it cannot be written.
    bool addWord(const QString& word);
    // The file the added words go to; empty when no user dictionary is named.
    QString addTarget() const;

private:
    QByteArray encode(const QString& word, bool* ok) const;
    QString decode(const std::string& word) const;

    SpellOptions m_options;
    std::unique_ptr<Hunspell> m_hunspell;
    QString m_error;
    bool m_latin1 = false;
    QList<UserDictionary> m_userDictionaries;
    QSet<QString> m_ignored;
};

} // namespace Spelling
