#include "library/CardDetailsWork.h"

#include "base/ProgramFolder.h"

#include <thread>

CardDetailsWork::CardDetailsWork(std::unique_ptr<FolderCardInfo> cache, const QString& folder,
    const QStringList& names, const QList<int>& keptBack)
    : CardDetailsWork(PendingCache(), folder, names, keptBack)
{
    adoptCache(std::move(cache));
}

CardDetailsWork::CardDetailsWork(
    PendingCache cache, const QString& folder, const QStringList& names, const QList<int>& keptBack)
    : m_folder(folder)
    , m_names(names)
    , m_states(new std::atomic<int>[size_t(names.size())])
    , m_details(new std::unique_ptr<Details>[size_t(names.size())])
    , m_pendingCache(std::move(cache))
{
    for (qsizetype i = 0; i < names.size(); ++i)
        m_states[size_t(i)] = names.at(i).isEmpty() ? Taken : Free;
    for (int position : keptBack)
        if (position >= 0 && position < names.size())
            m_states[size_t(position)] = Taken;
}

CardDetailsWork::~CardDetailsWork()
{
    m_stopping = true;
    if (m_worker.valid())
        m_worker.wait();
}

void CardDetailsWork::startWorker()
{
    // Starting a thread costs more than reading a few cards.
    constexpr qsizetype LeastCardsForWorker = 32;
    if (m_names.size() < LeastCardsForWorker)
        return;
    m_hasWorker = true; // before the worker runs: it reads it too
    m_worker = std::async(std::launch::async, [this] { runWorker(); });
}

QString CardDetailsWork::nameAt(int position) const
{
    return position >= 0 && position < m_names.size() ? m_names.at(position) : QString();
}

FolderCardInfo* CardDetailsWork::cacheOrNone()
{
    if (!m_cache && !m_hasWorker && m_pendingCache.valid())
        adoptCache(m_pendingCache.get());
    return m_cache.get();
}

void CardDetailsWork::adoptCache(std::unique_ptr<FolderCardInfo> cache)
{
    m_cache = std::move(cache);
    m_cacheHoldsCards.store(!m_cache->isEmpty(), std::memory_order_release);
    for (const Learned& learned : m_learnedEarly)
        m_cache->learn(learned.name, learned.details.card, learned.details.info);
    m_learnedEarly.clear();
}

CardDetailsWork::Details CardDetailsWork::workOut(const QString& name)
{
    const QString path = PathIn(m_folder, name);
    Details details;
    // Without a worker no other thread is about, so no lock: the cache is taken up before the
    // first card, which can then come from it too.
    if (!m_hasWorker)
        cacheOrNone();
    // Asked without the lock: a lock taken twice per card is fought over by both threads.
    if (m_cacheHoldsCards.load(std::memory_order_acquire)) {
        // Looked at before the read, as the cache needs.
        details.card = IdentityOf(path);
        const std::lock_guard<std::mutex> lock(m_cacheLock);
        if (const std::optional<CardInfo> known = m_cache->known(name, details.card)) {
            details.info = *known;
            return details;
        }
    }
    if (details.card) {
        details.info = ReadCardInfo(path);
    } else {
        // An empty cache: the card is looked at as it is opened for the read; one that cannot
        // be opened is looked at by path, for its size.
        details.info = ReadCardInfo(path, details.card);
        if (!details.card)
            details.card = IdentityOf(path);
    }
    const std::lock_guard<std::mutex> lock(m_cacheLock);
    if (FolderCardInfo* cache = cacheOrNone())
        cache->learn(name, details.card, details.info);
    else
        m_learnedEarly.push_back({ name, details });
    return details;
}

CardDetailsWork::Details CardDetailsWork::take(int position)
{
    auto& state = m_states[size_t(position)];
    int seen = Free;
    if (state.compare_exchange_strong(seen, Taken) || seen == Taken)
        return workOut(m_names.at(position));
    // The worker is reading it: one card's wait at most.
    while (seen == Working) {
        std::this_thread::yield();
        seen = state.load(std::memory_order_acquire);
    }
    return *m_details[size_t(position)];
}

void CardDetailsWork::runWorker()
{
    if (m_pendingCache.valid()) {
        std::unique_ptr<FolderCardInfo> cache = m_pendingCache.get(); // read outside the lock
        const std::lock_guard<std::mutex> lock(m_cacheLock);
        adoptCache(std::move(cache));
    }
    for (qsizetype i = m_names.size() - 1; i >= 0 && !m_stopping; --i) {
        int seen = Free;
        if (!m_states[size_t(i)].compare_exchange_strong(seen, Working))
            continue;
        m_details[size_t(i)] = std::make_unique<Details>(workOut(m_names.at(i)));
        m_states[size_t(i)].store(Done, std::memory_order_release);
    }
}

std::unique_ptr<FolderCardInfo> CardDetailsWork::finish()
{
    m_stopping = true;
    if (m_worker.valid())
        m_worker.get();
    // No thread but this one is left to take the cache up.
    if (!m_cache && m_pendingCache.valid())
        adoptCache(m_pendingCache.get());
    return std::move(m_cache);
}
