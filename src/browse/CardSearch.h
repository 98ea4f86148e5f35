#pragma once
#include <QString>
#include <QThreadPool>

struct CardInfo;

#include <functional>

// Searches the card library for cards whose keywords or artist contain a text. The walk
// follows the library walk rules in directory order, depth first; each card's artist and
// keywords come from its archive (through the card-info cache). Hits come in walk order.
class CardSearch {
public:
    enum class Field { Keywords, Artist };

    struct Hit {
        QString fileName; // with its extension
        QString folder; // relative to the library root, "\" between names; empty for the root
    };

    CardSearch(const QString& libraryRoot, const QString& text, Field field);

    // Called once per hit, as it is found.
    std::function<void(const Hit&)> OnHit;
    // Called before each directory entry, ahead of the stop test (lets user input through).
    std::function<void()> BetweenEntries;

    // Clears the stop flag and walks the whole library unless stopped.
    void Run();
    // Ends the walk before its next directory entry.
    void Stop() { m_stopped = true; }
    bool IsStopped() const { return m_stopped; }

    // The lower-cased substring test on one field value.
    static bool Matches(const QString& value, const QString& loweredText);

private:
    void walkFolder(const QString& folder, const QString& relative);
    void checkCard(const CardInfo& card, const QString& fileName, const QString& relative);

    QString m_root;
    QString m_loweredText;
    Field m_field;
    bool m_stopped = false;
    // Writes the cache files of folders walked; waited for when the search goes.
    QThreadPool m_cacheWriter;
};
