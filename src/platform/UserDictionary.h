#pragma once
#include <QString>
#include <QStringList>

// A user dictionary: a plain text file of accepted words, one a line. Every change is written
// to the file before it returns.
class UserDictionary {
public:
    explicit UserDictionary(const QString& path); // reads the file; a missing file is empty

    QString path() const { return m_path; }
    QString name() const;
    const QStringList& words() const { return m_words; }
    bool contains(const QString& word) const { return m_words.contains(word); }

    // False when the word is not one word, or the file cannot be written.
    bool add(const QString& word);
    // False when the file cannot be written; a word not listed is no error.
    bool remove(const QString& word);

    // One word: no blanks, not empty.
    static bool IsWord(const QString& word);

private:
    bool save() const;

    QString m_path;
    QStringList m_words;
};
