/*
 * Hands each folder's cache back and forth by ownership: taking one removes it from the map, so a
 * cache is never shared between two users, and keeping it again stores it as the newest. One mutex
 * guards the map, the byte total and the clock that orders the entries. Caches pushed out are
 * moved to locals that outlive the lock, so destroying them holds up no other thread.
 */
#include "card/KeptCardInfo.h"

#include "card/CardInfoCache.h"

#include <QDir>

namespace {

// A few big folders or many small ones.
constexpr qsizetype MaxKeptBytes = 64 * 1024 * 1024;
constexpr size_t MaxKeptFolders = 1'000;

} // namespace

KeptCardInfo& KeptCardInfo::instance()
{
    static KeptCardInfo kept;
    return kept;
}

std::unique_ptr<FolderCardInfo> KeptCardInfo::take(const QString& folder)
{
    const std::lock_guard lock(m_lock);
    // The lookup matches only if the cache's own folder(), the key used by keep, is spelled as
    // this absolute path.
    const auto kept = m_kept.find(QDir(folder).absolutePath());
    if (kept == m_kept.end())
        return nullptr;
    std::unique_ptr<FolderCardInfo> cache = std::move(kept->second.cache);
    m_bytes -= kept->second.bytes;
    m_kept.erase(kept);
    return cache;
}

std::unique_ptr<FolderCardInfo> KeptCardInfo::TakeOrRead(const QString& folder)
{
    if (std::unique_ptr<FolderCardInfo> kept = instance().take(folder))
        return kept;
    return std::make_unique<FolderCardInfo>(folder);
}

std::unique_ptr<FolderCardInfo> KeptCardInfo::TakeOrRead(
    const QString& folder, const std::function<const QSet<QString>&()>& cacheFiles)
{
    if (std::unique_ptr<FolderCardInfo> kept = instance().take(folder))
        return kept;
    // A file written since the listing is only missed: the cards are read instead.
    if (!FolderCardInfo::IsAmong(folder, cacheFiles()))
        return FolderCardInfo::WithoutFile(folder);
    return std::make_unique<FolderCardInfo>(folder);
}

void KeptCardInfo::keep(std::unique_ptr<FolderCardInfo> cache)
{
    // Measured once and stored with the entry, so that removal subtracts exactly what was added.
    const qsizetype bytes = cache ? cache->approximateBytes() : 0;
    if (!cache || bytes > MaxKeptBytes)
        return;
    std::vector<std::unique_ptr<FolderCardInfo>> freed; // after the lock
    const std::lock_guard lock(m_lock);
    // A folder not kept yet gets an empty entry here, whose null cache skips the replacement
    // below.
    Kept& kept = m_kept[cache->folder()];
    if (kept.cache) {
        m_bytes -= kept.bytes;
        freed.push_back(std::move(kept.cache));
    }
    m_bytes += bytes;
    kept = { std::move(cache), bytes, ++m_clock };
    for (std::unique_ptr<FolderCardInfo>& given : makeRoom())
        freed.push_back(std::move(given));
}

std::vector<std::unique_ptr<FolderCardInfo>> KeptCardInfo::makeRoom()
{
    std::vector<std::unique_ptr<FolderCardInfo>> given;
    // With 40 MiB kept and 30 MiB added, 70 exceeds 64, so the older goes and 30 remain. The
    // newest alone fits both bounds, so it stays.
    while (m_bytes > MaxKeptBytes || m_kept.size() > MaxKeptFolders) {
        auto oldest = m_kept.begin();
        for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept)
            if (kept->second.when < oldest->second.when)
                oldest = kept;
        m_bytes -= oldest->second.bytes;
        given.push_back(std::move(oldest->second.cache));
        m_kept.erase(oldest);
    }
    return given;
}

void KeptCardInfo::forget()
{
    // Declared outside the inner block so the caches are destroyed after the lock is released.
    std::unordered_map<QString, Kept> kept;
    {
        const std::lock_guard lock(m_lock);
        kept = std::exchange(m_kept, {});
        m_bytes = 0;
    }
}
