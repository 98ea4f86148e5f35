#include "library/CardDetailsWork.h"

#include "base/ProgramFolder.h"
#include "library/LibraryWalk.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <thread>

namespace {

// Threads kept for the workers: a search may start one for many of its folders, and a new
// thread costs more than the cards of a small folder.
QThreadPool& Workers()
{
    // A listing and a search may each have a folder's worker running, and a search one for
    // each folder it is inside of.
    constexpr int MaxWorkers = 8;
    static QThreadPool pool;
    static const bool sized = (pool.setMaxThreadCount(MaxWorkers), true);
    Q_UNUSED(sized);
    return pool;
}

// Even a kept thread costs more than reading a few cards.
constexpr qsizetype LeastCardsForWorker = 32;

// The workers take the cards from the end of the list in runs of this many.
constexpr qsizetype CardsPerClaim = 64;

// Workers beside the first for a folder of many cards: the window's thread takes cards too,
// and a search may run several folders at once.
int ExtraWorkers()
{
    constexpr int MostExtraWorkers = 3;
    return std::clamp(QThread::idealThreadCount() - 2, 0, MostExtraWorkers);
}

// How long after its cards were looked at a folder's change notification answers for them:
// what it cannot tell (a write through a hard link made since in another folder, or through a
// shared memory mapping) shows at a listing after that.
constexpr qint64 LongestUnlookedMs = 60'000;

// Whether the cards' looks since mark still stand for the cards of folder.
bool UnchangedSince(const QString& folder, const FolderChanges::Mark& mark)
{
    return mark.isValid() && mark.ageMs() < LongestUnlookedMs
        && LibraryWalk::Changes().unchangedSince(folder, mark);
}

} // namespace

CardDetailsWork::CardDetailsWork(std::unique_ptr<FolderCardInfo> cache, const QString& folder,
    const QStringList& names, const QList<int>& keptBack)
    : CardDetailsWork(PendingCache(), folder, names, keptBack)
{
    adoptCache(std::move(cache));
}

CardDetailsWork::CardDetailsWork(
    PendingCache cache, const QString& folder, const QStringList& names, const QList<int>& keptBack)
    : m_folder(folder)
    , m_findings(new Findings(names))
    , m_pendingCache(std::move(cache))
{
    // Opening the folder costs more than it saves on a few cards.
    if (names.size() >= LeastCardsForWorker)
        m_openFolder.emplace(folder);
    for (qsizetype i = 0; i < names.size(); ++i)
        m_findings->states[size_t(i)] = names.at(i).isEmpty() ? Taken : Free;
    for (int position : keptBack)
        if (position >= 0 && position < names.size())
            m_findings->states[size_t(position)] = Taken;
}

const QStringList& CardDetailsWork::names() const
{
    return m_findings->names;
}

CardDetailsWork::Findings::Findings(const QStringList& cardNames)
    : names(cardNames)
    , states(new std::atomic<int>[size_t(cardNames.size())])
    , outcomes(new std::unique_ptr<Outcome>[size_t(cardNames.size())])
{
}

const CardDetailsWork::Details* CardDetailsWork::Findings::detailsFor(
    int position, const QString& name) const
{
    if (position < 0 || position >= names.size()
        || states[size_t(position)].load(std::memory_order_acquire) != Done)
        return nullptr;
    // The row's caption is most often the very text listed: no need to compare the letters.
    const QString& listed = names.at(position);
    const bool same = listed.constData() == name.constData() || listed == name;
    return same ? &outcomes[size_t(position)]->details : nullptr;
}

CardDetailsWork::~CardDetailsWork()
{
    m_stopping = true;
    waitForWorkers(false);
}

void CardDetailsWork::waitForWorkers(bool rethrow)
{
    const auto wait = [rethrow](WorkerRun& run) {
        if (!run.done.valid())
            return;
        // One still waiting for a thread (the pool may be busy with other works) never runs.
        int queued = Queued;
        if (run.gate->compare_exchange_strong(queued, CalledOff))
            return;
        if (rethrow)
            run.done.get();
        else
            run.done.wait();
    };
    // The first worker starts the others: once it is done, they are all listed.
    wait(m_firstWorker);
    for (WorkerRun& run : m_extraWorkers)
        wait(run);
}

void CardDetailsWork::followChanges()
{
    // A cache taken up already that holds the folder as it is needs no new mark.
    if (m_cache && UnchangedSince(m_folder, m_cache->confirmedSince())) {
        m_mark = m_cache->confirmedSince();
        m_unchanged = true;
    } else {
        followChanges(LibraryWalk::Changes().markNow(m_folder));
    }
}

void CardDetailsWork::followChanges(const FolderChanges::Mark& since)
{
    m_mark = since;
    if (m_cache) // taken up already
        m_unchanged = unchangedFor(*m_cache);
}

bool CardDetailsWork::unchangedFor(const FolderCardInfo& cache) const
{
    return m_mark.isValid() && UnchangedSince(m_folder, cache.confirmedSince());
}

void CardDetailsWork::startWorker(Sharing sharing)
{
    if (names().size() < LeastCardsForWorker)
        return;
    m_hasWorker = true; // before the worker runs: it reads it too
    m_sharing = sharing;
    m_unclaimedEnd.store(names().size(), std::memory_order_relaxed);
    m_firstWorker = startWorker(true);
}

CardDetailsWork::WorkerRun CardDetailsWork::startWorker(bool first)
{
    auto done = std::make_shared<std::promise<void>>();
    WorkerRun run { done->get_future(), std::make_shared<std::atomic<int>>(Queued) };
    Workers().start([this, done, gate = run.gate, first] {
        // Called off while it waited for a thread: the work may be gone.
        int queued = Queued;
        if (!gate->compare_exchange_strong(queued, Running)) {
            done->set_value();
            return;
        }
        try {
            runWorker(first);
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    return run;
}

bool CardDetailsWork::cacheReady() const
{
    return !m_hasWorker || m_ready.load(std::memory_order_acquire) != nullptr;
}

QString CardDetailsWork::nameAt(int position) const
{
    return position >= 0 && position < names().size() ? names().at(position) : QString();
}

const FolderCardInfo* CardDetailsWork::readyCache()
{
    // Without a worker no other thread is about: the cache is taken up before the first card,
    // which can then come from it too.
    if (!m_hasWorker && !m_cache && m_pendingCache.valid())
        adoptCache(m_pendingCache.get());
    return m_ready.load(std::memory_order_acquire);
}

void CardDetailsWork::adoptCache(std::unique_ptr<FolderCardInfo> cache)
{
    m_unchanged = cache && unchangedFor(*cache);
    m_cache = std::move(cache);
    m_ready.store(m_cache.get(), std::memory_order_release);
}

CardDetailsWork::Details CardDetailsWork::workOut(const QString& name)
{
    m_outcomesAside.emplace_back(name, outcomeOf(name));
    return m_outcomesAside.back().second.details;
}

std::optional<FileIdentity> CardDetailsWork::identityOf(const QString& name) const
{
    return m_openFolder ? m_openFolder->identityOf(name) : IdentityOf(PathIn(m_folder, name));
}

CardDetailsWork::Outcome CardDetailsWork::outcomeOf(const QString& name)
{
    Outcome outcome;
    Details& details = outcome.details;
    const FolderCardInfo* cache = readyCache();
    if (cache && !cache->isEmpty()) {
        if (m_unchanged) {
            if (std::optional<FolderCardInfo::Known> known = cache->entry(name)) {
                details.card = known->identity;
                details.info = std::move(known->info);
                return outcome;
            }
        }
        // Looked at before the read, as the cache needs; the look gives the row its size.
        details.card = identityOf(name);
        noteLook(details.card);
        if (const std::optional<CardInfo> known = cache->answer(name, details.card)) {
            details.info = *known;
            return outcome;
        }
    }
    details = ReadDetails(PathIn(m_folder, name));
    noteLook(details.card);
    outcome.read = true;
    return outcome;
}

CardDetailsWork::Details CardDetailsWork::ReadDetails(const QString& path)
{
    // The card is looked at as it is opened for the read, so the cache learns the state of the
    // very file read; one that cannot be opened is looked at by path, for its size.
    Details details;
    details.info = ReadCardInfo(path, details.card);
    if (!details.card)
        details.card = IdentityOf(path);
    return details;
}

std::vector<CardDetailsWork::Looked> CardDetailsWork::ReadAhead(
    const QString& folder, const QStringList& names)
{
    std::vector<Looked> looked;
    looked.reserve(size_t(names.size()));
    for (const QString& name : names)
        looked.push_back({ name, ReadDetails(PathIn(folder, name)) });
    return looked;
}

void CardDetailsWork::adoptLookedAhead(int firstPosition, std::vector<Looked> looked)
{
    for (size_t i = 0; i < looked.size(); ++i) {
        const qsizetype position = firstPosition + qsizetype(i);
        if (position < 0 || position >= names().size() || names().at(position) != looked[i].name)
            continue;
        noteLook(looked[i].details.card);
        auto outcome = std::make_unique<Outcome>(Outcome { std::move(looked[i].details), true });
        // Claimed as a worker claims a card, so that no side reads it as well.
        std::atomic<int>& state = m_findings->states[size_t(position)];
        int seen = Free;
        if (!state.compare_exchange_strong(seen, Working))
            continue;
        m_findings->outcomes[size_t(position)] = std::move(outcome);
        state.store(Done, std::memory_order_release);
    }
}

void CardDetailsWork::noteLook(const std::optional<FileIdentity>& card)
{
    if (card && m_mark.isValid() && (card->linkedElsewhere || card->device != m_mark.device))
        m_escapesChanges.store(true, std::memory_order_relaxed);
}

CardDetailsWork::Details CardDetailsWork::take(int position)
{
    auto& state = m_findings->states[size_t(position)];
    std::unique_ptr<Outcome>& outcome = m_findings->outcomes[size_t(position)];
    for (int seen = state.load(std::memory_order_acquire);;
         seen = state.load(std::memory_order_acquire)) {
        if (seen == Working) {
            std::this_thread::yield(); // a worker is reading it: one card's wait at most
            continue;
        }
        if (seen == Done) {
            state.store(Taken, std::memory_order_relaxed);
            break;
        }
        // Free, or taken already (its details handed over): worked out here, once no worker
        // can start on it.
        if (seen == Free && !state.compare_exchange_strong(seen, Taken))
            continue;
        outcome = std::make_unique<Outcome>(outcomeOf(names().at(position)));
        break;
    }
    // What a card read teaches the cache is kept for it; an answer's details are not needed
    // again.
    return outcome->read ? outcome->details : std::move(outcome->details);
}

void CardDetailsWork::runWorker(bool first)
{
    if (first) {
        if (m_pendingCache.valid())
            adoptCache(m_pendingCache.get());
        // Looks at many cards share the cores; started only now, so that one thread alone
        // takes up the cache. Only this worker adds to their futures, which the window's thread
        // reads once it is done.
        const bool share = m_sharing == Sharing::AllCores && names().size() >= 2 * CardsPerClaim;
        for (int i = 0; share && i < ExtraWorkers() && !m_stopping; ++i)
            m_extraWorkers.push_back(startWorker(false));
    }
    for (;;) {
        const qsizetype end = m_unclaimedEnd.fetch_sub(CardsPerClaim, std::memory_order_relaxed);
        for (qsizetype i = end - 1; i >= std::max<qsizetype>(0, end - CardsPerClaim); --i) {
            if (m_stopping)
                return;
            std::atomic<int>& state = m_findings->states[size_t(i)];
            int seen = Free;
            if (!state.compare_exchange_strong(seen, Working))
                continue;
            try {
                m_findings->outcomes[size_t(i)]
                    = std::make_unique<Outcome>(outcomeOf(names().at(i)));
            } catch (...) {
                state.store(Free, std::memory_order_release); // for the window's thread to take
                throw;
            }
            state.store(Done, std::memory_order_release);
        }
        if (end <= CardsPerClaim)
            return;
    }
}

std::unique_ptr<FolderCardInfo> CardDetailsWork::finish()
{
    m_stopping = true;
    waitForWorkers(true);
    // No thread but this one is left to take the cache up.
    if (!m_cache && m_pendingCache.valid())
        adoptCache(m_pendingCache.get());
    if (!m_cache)
        return nullptr;
    if (m_mark.isValid() && !m_escapesChanges)
        m_cache->looksTakenSince(m_unchanged ? m_cache->confirmedSince() : m_mark);
    if (everyCardAnswered()) {
        m_cache->markEveryCardAsked(); // a folder as seen before: no look-up per card
    } else {
        for (qsizetype i = 0; i < names().size(); ++i)
            if (const Outcome* outcome = m_findings->outcomes[size_t(i)].get())
                teachCache(names().at(i), *outcome);
        for (const auto& [name, outcome] : m_outcomesAside)
            teachCache(name, outcome);
    }
    m_outcomesAside.clear();
    return std::move(m_cache);
}

bool CardDetailsWork::everyCardAnswered() const
{
    // The names by position differ from each other, so as many answers as entries is all.
    qsizetype answered = 0;
    for (qsizetype i = 0; i < names().size(); ++i) {
        const Outcome* outcome = m_findings->outcomes[size_t(i)].get();
        if (outcome && outcome->read)
            return false;
        answered += outcome ? 1 : 0;
    }
    return m_outcomesAside.empty() && answered == m_cache->size();
}

void CardDetailsWork::teachCache(const QString& name, const Outcome& outcome)
{
    if (outcome.read)
        m_cache->learn(name, outcome.details.card, outcome.details.info);
    else
        m_cache->markAsked(name);
}
