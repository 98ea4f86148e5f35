#pragma once
#include "card/CardInfoCache.h"

#include <QStringList>

#include <atomic>
#include <future>
#include <memory>
#include <utility>
#include <vector>

// What the cards of one folder's list hold, worked out by worker threads from the end of the
// list backwards while the window's thread works forwards, so that the cores share the cards. Each
// card is worked out once, by whichever side reaches it first. Once taken up, the card-info
// cache is only read until the work finishes, when it takes in what both sides learned, so
// neither side waits for a lock.
class CardDetailsWork {
public:
    struct Details {
        std::optional<FileIdentity> card; // as looked at before it was read
        CardInfo info;
        // The card's size, 0 for one that could not be looked at.
        qint64 bytes() const { return card ? card->size : 0; }
    };

    // A cache still being read from its file.
    using PendingCache = std::future<std::unique_ptr<FolderCardInfo>>;
    // A card read before its folder's work began, and what it holds.
    struct Looked {
        QString name;
        Details details;
    };
    // Cards read on another thread while the list is made, so that the rows on screen need not
    // wait for their cards; each read after a mark of its folder that the work follows.
    using LookedAhead = std::future<std::vector<Looked>>;
    // Reads the cards of folder named now.
    static std::vector<Looked> ReadAhead(const QString& folder, const QStringList& names);

    // names: the cards of the list's rows by position; an empty name is no card, and a row
    // listed in keptBack is left to the window's thread (its details come from elsewhere).
    CardDetailsWork(std::unique_ptr<FolderCardInfo> cache, const QString& folder,
        const QStringList& names, const QList<int>& keptBack);
    // The worker takes up the cache when it is read; until then the window's thread reads the
    // cards it needs itself rather than wait, and the cache learns them afterwards. Without a
    // worker the window's thread waits for it.
    CardDetailsWork(PendingCache cache, const QString& folder, const QStringList& names,
        const QList<int>& keptBack);
    // Stops the worker.
    ~CardDetailsWork();
    CardDetailsWork(const CardDetailsWork&) = delete;
    CardDetailsWork& operator=(const CardDetailsWork&) = delete;

    // Notes the moment before the first look at a card, so that the cache can answer the
    // folder's next listing without a look at any card if nothing in it changes meanwhile; and
    // answers this one so, when nothing changed since the cache's last whole listing. Called
    // before startWorker() and any card taken, or not at all.
    void followChanges();
    // The same with a mark of the folder taken before any look at its cards.
    void followChanges(const FolderChanges::Mark& since);
    // How many workers a folder of many cards may have: one, or as many as the cores allow
    // beside the window's thread (a search, whose walk shares the cores with its read-ahead
    // thread and its sub-folders' works, takes one).
    enum class Sharing { OneWorker, AllCores };
    // Without it (or for a handful of cards) the window's thread works out every card. Called
    // before any card is taken, or the window's thread waits for a pending cache.
    void startWorker(Sharing sharing = Sharing::AllCores);
    // Whether a card taken now can come from the cache: the worker has taken it up, or there is
    // no worker and the window's thread takes it up itself.
    bool cacheReady() const;
    // The card the row at position held when the work began, or empty.
    QString nameAt(int position) const;
    // The details of position's card: the worker's when it has them, else worked out now.
    Details take(int position);
    // Worked out now, for a card no position holds any more (renamed or moved meanwhile).
    Details workOut(const QString& name);
    // Takes cards read ahead as the details of the positions from firstPosition on that still
    // hold them, unless a side has taken them already.
    void adoptLookedAhead(int firstPosition, std::vector<Looked> looked);
    // Stops the worker and hands back the cache, which has learned every card worked out.
    std::unique_ptr<FolderCardInfo> finish();

    // What the workers found for each position. It outlives the work for the rows that show it,
    // which read a worker's findings there rather than each take a copy.
    class Findings;
    std::shared_ptr<const Findings> findings() const { return m_findings; }

private:
    // Taken: the window's thread has it (or it is no card, or kept back); Working: the
    // worker is reading it.
    enum State : int { Free, Taken, Working, Done };
    // A card worked out, and whether it was read (rather than answered by the cache).
    struct Outcome {
        Details details;
        bool read = false;
    };
    // A worker's end, and whether it has begun: one still queued when the work stops is
    // called off rather than waited for.
    enum WorkerGate : int { Queued, Running, CalledOff };
    struct WorkerRun {
        std::future<void> done;
        std::shared_ptr<std::atomic<int>> gate;
    };
    // A worker taking the cards from the end of the list one run at a time.
    WorkerRun startWorker(bool first);
    // first: the worker that takes up the cache and starts the others.
    void runWorker(bool first);
    void waitForWorkers(bool rethrow);
    // The card of each position.
    const QStringList& names() const;
    Outcome outcomeOf(const QString& name);
    // Read from the card itself.
    static Details ReadDetails(const QString& path);
    std::optional<FileIdentity> identityOf(const QString& name) const;
    // A card that can change under another folder's name, or on another file system, escapes
    // the folder's change notification.
    void noteLook(const std::optional<FileIdentity>& card);
    // Whether no card of the folder needs a look: nothing changed since cache last held them all.
    bool unchangedFor(const FolderCardInfo& cache) const;
    void teachCache(const QString& name, const Outcome& outcome);
    // Whether the cache answered for every card, and holds no other.
    bool everyCardAnswered() const;
    // The cache once taken up, else none; without a worker it is taken up now.
    const FolderCardInfo* readyCache();
    void adoptCache(std::unique_ptr<FolderCardInfo> cache);

    QString m_folder;
    std::optional<OpenFolder> m_openFolder; // for a folder of many cards
    std::shared_ptr<Findings> m_findings;
    // Worked out for a card no position holds, by the window's thread.
    std::vector<std::pair<QString, Outcome>> m_outcomesAside;
    std::unique_ptr<FolderCardInfo> m_cache; // none while pending
    std::atomic<const FolderCardInfo*> m_ready { nullptr }; // m_cache, once taken up
    PendingCache m_pendingCache; // only the worker takes it, or without one the window's thread
    std::atomic<bool> m_stopping { false };
    FolderChanges::Mark m_mark; // before the first look, when followed
    bool m_unchanged = false; // since the cache's last whole listing: no card needs a look
    std::atomic<bool> m_escapesChanges { false };
    bool m_hasWorker = false;
    Sharing m_sharing = Sharing::AllCores;
    WorkerRun m_firstWorker;
    // Started by the first worker, which alone touches them until it is done.
    std::vector<WorkerRun> m_extraWorkers;
    std::atomic<qsizetype> m_unclaimedEnd { 0 }; // the cards before it are not claimed yet
};

class CardDetailsWork::Findings {
public:
    // The details of position's card when a worker worked them out for the card the position
    // still holds, else none.
    const Details* detailsFor(int position, const QString& name) const;

private:
    friend class CardDetailsWork;
    explicit Findings(const QStringList& cardNames);
    QStringList names;
    std::unique_ptr<std::atomic<int>[]> states;
    // By position, each made by the side that took the position: a big folder's list waits for
    // no empty outcomes.
    std::unique_ptr<std::unique_ptr<Outcome>[]> outcomes;
};
