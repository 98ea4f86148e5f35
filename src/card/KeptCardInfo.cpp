#include "card/KeptCardInfo.h"

#include "card/CardInfoCache.h"

#include <QDir>

namespace {

// A few big folders or many small ones: some tens of megabytes at the most.
constexpr qsizetype MaxKeptCards = 200'000;
constexpr qsizetype MaxKeptFolders = 1'000;

} // namespace

KeptCardInfo& KeptCardInfo::instance()
{
    static KeptCardInfo kept;
    return kept;
}

std::unique_ptr<FolderCardInfo> KeptCardInfo::take(const QString& folder)
{
    const std::lock_guard lock(m_lock);
    const auto kept = m_kept.find(QDir(folder).absolutePath());
    if (kept == m_kept.end())
        return nullptr;
    std::unique_ptr<FolderCardInfo> cache = std::move(kept->second.cache);
    m_kept.erase(kept);
    m_cards -= cache->size();
    return cache;
}

std::unique_ptr<FolderCardInfo> KeptCardInfo::TakeOrRead(const QString& folder)
{
    if (std::unique_ptr<FolderCardInfo> kept = instance().take(folder))
        return kept;
    return std::make_unique<FolderCardInfo>(folder);
}

void KeptCardInfo::keep(std::unique_ptr<FolderCardInfo> cache)
{
    if (!cache || cache->size() > MaxKeptCards)
        return;
    std::vector<std::unique_ptr<FolderCardInfo>> freed; // after the lock
    const std::lock_guard lock(m_lock);
    Kept& kept = m_kept[cache->folder()];
    if (kept.cache) {
        m_cards -= kept.cache->size();
        freed.push_back(std::move(kept.cache));
    }
    m_cards += cache->size();
    kept = { std::move(cache), ++m_clock };
    for (std::unique_ptr<FolderCardInfo>& given : makeRoom())
        freed.push_back(std::move(given));
}

std::vector<std::unique_ptr<FolderCardInfo>> KeptCardInfo::makeRoom()
{
    std::vector<std::unique_ptr<FolderCardInfo>> given;
    while (m_cards > MaxKeptCards || m_kept.size() > size_t(MaxKeptFolders)) {
        auto oldest = m_kept.begin();
        for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept)
            if (kept->second.when < oldest->second.when)
                oldest = kept;
        m_cards -= oldest->second.cache->size();
        given.push_back(std::move(oldest->second.cache));
        m_kept.erase(oldest);
    }
    return given;
}

void KeptCardInfo::forget()
{
    std::unordered_map<QString, Kept> kept;
    {
        const std::lock_guard lock(m_lock);
        kept = std::exchange(m_kept, {});
        m_cards = 0;
    }
}
