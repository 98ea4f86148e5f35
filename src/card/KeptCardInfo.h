#pragma once
#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class FolderCardInfo;

// The card-info caches of the folders listed or searched lately, kept in memory for their next
// listing or search: one taken from here has its entries at hand, with no file to read, and a
// folder unchanged since the cache last held all of it needs no look at its cards. Bounded by
// folders and by memory; the caches kept longest ago give way first. Safe from several threads.
class KeptCardInfo {
public:
    static KeptCardInfo& instance();

    // The cache kept of folder, which is no longer kept; none when there is none.
    std::unique_ptr<FolderCardInfo> take(const QString& folder);
    // The same, or when none is kept the cache read from folder's cache file.
    static std::unique_ptr<FolderCardInfo> TakeOrRead(const QString& folder);
    // The same for one of many folders: cacheFiles lists the cache files there are (asked only
    // when none is kept), and a folder with none has an empty cache.
    static std::unique_ptr<FolderCardInfo> TakeOrRead(
        const QString& folder, const std::function<const QSet<QString>&()>& cacheFiles);
    // Keeps a cache whose changes have been taken; one kept of its folder before gives way.
    void keep(std::unique_ptr<FolderCardInfo> cache);
    // Keeps nothing any more.
    void forget();

private:
    struct Kept {
        std::unique_ptr<FolderCardInfo> cache;
        qsizetype bytes = 0; // as it was kept
        quint64 when = 0;
    };
    KeptCardInfo() = default;
    // Takes out the caches kept longest ago until the bounds hold, for the caller to free
    // without the lock; with the lock held.
    std::vector<std::unique_ptr<FolderCardInfo>> makeRoom();

    std::mutex m_lock;
    std::unordered_map<QString, Kept> m_kept; // by folder
    qsizetype m_bytes = 0;
    quint64 m_clock = 0;
};
