#pragma once
#include "library/LibraryWalk.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

struct CardInfo;
class FolderCardInfo;

#include <functional>

// Searches the card library for cards whose keywords or artist contain a text. The walk
// follows the library walk rules in directory order, depth first; each card's artist and
// keywords come from its archive (through the card-info cache). Hits come in walk order.
// The folders are listed first, so that a second thread can read the small folders' cards from
// the end of the walk while the walk goes on from its start.
class CardSearch {
public:
    enum class Field { Keywords, Artist };

    struct Hit {
        QString fileName; // with its extension
        QString folder; // relative to the library root, "\" between names; empty for the root
    };

    CardSearch(const QString& libraryRoot, const QString& text, Field field);
    ~CardSearch();
    CardSearch(const CardSearch&) = delete;
    CardSearch& operator=(const CardSearch&) = delete;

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
    struct Folder;
    // Lists folder and, depth first, its sub-folders; false when stopped meanwhile.
    bool listFolder(const QString& folder, const QString& relative);
    void walkFolder(Folder& folder);
    // The read-ahead thread: the small folders' cards from the end of the walk.
    void readAhead();
    void checkCard(const CardInfo& card, const QString& fileName, const QString& relative);
    // Writes a folder's cache file apart from the walk, and keeps the cache for the next search;
    // wholeFolder: every card was asked for.
    void writeCache(std::unique_ptr<FolderCardInfo> cache, bool wholeFolder);
    // The cache files there are, for KeptCardInfo::TakeOrRead.
    std::function<const QSet<QString>&()> cacheFiles();

    QString m_root;
    QString m_loweredText;
    Field m_field;
    bool m_stopped = false;
    std::vector<std::unique_ptr<Folder>> m_folders; // in walk order
    std::atomic<bool> m_readAheadStopping { false };
    std::future<void> m_readAhead;
    struct CacheFiles {
        std::once_flag listed;
        QSet<QString> names;
    };
    std::unique_ptr<CacheFiles> m_cacheFiles; // listed once in each walk, when needed
};
