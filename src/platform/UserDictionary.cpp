/*
 * Holds the words in file order and rewrites the whole file for a change. add and remove alter the
 * list first, because save writes the list, and undo that when saving fails.
 */
#include "platform/UserDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

UserDictionary::UserDictionary(const QString& path)
    : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Trimming also takes the carriage return of Windows line ends. Lines with inner blanks
        // and repeated words are not loaded, so the next save drops them from the file.
        const QString word = line.trimmed();
        if (IsWord(word) && !m_words.contains(word))
            m_words << word;
    }
}

QString UserDictionary::name() const
{
    return QFileInfo(m_path).fileName();
}

bool UserDictionary::IsWord(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word)
        if (c.isSpace())
            return false;
    return true;
}

bool UserDictionary::add(const QString& word)
{
    if (!IsWord(word))
        return false;
    if (contains(word))
        return true;
    m_words << word;
    if (save())
        return true;
    m_words.removeLast();
    return false;
}

bool UserDictionary::remove(const QString& word)
{
    const int at = m_words.indexOf(word);
    if (at < 0)
        return true;
    m_words.removeAt(at);
    if (save())
        return true;
    m_words.insert(at, word);
    return false;
}

bool UserDictionary::save() const
{
    QDir().mkpath(QFileInfo(m_path).path());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& word : m_words)
        file.write(word.toUtf8() + '\n');
    // commit also fails after a failed write and then leaves the old file in place, so the writes
    // above need no check.
    return file.commit();
}
