#include "browse/CardSearch.h"

#include "base/ProgramFolder.h"
#include "card/CardInfoCache.h"
#include "card/KeptCardInfo.h"
#include "library/CardDetailsWork.h"
#include "platform/FolderListing.h"

#include <QLocale>

#include <thread>

namespace {

// The read-ahead thread takes a folder of no more cards than this, so the walk never waits
// long for one; a bigger folder is the walk's, whose own worker shares its cards.
constexpr qsizetype MaxCardsReadAhead = 256;

// Whether the read-ahead thread takes a folder of this many cards.
bool ReadAheadTakes(qsizetype cards)
{
    return cards > 0 && cards <= MaxCardsReadAhead;
}

QString Lowered(const QString& text)
{
    return QLocale::system().toLower(text);
}

QString JoinFolder(const QString& relative, const QString& name)
{
    return relative.isEmpty() ? name : relative + QLatin1Char('\\') + name;
}

// What a search changed in a folder's cache; wholeFolder: every card of it was asked for.
std::optional<FolderCardInfo::FileWrite> ChangesOf(FolderCardInfo& cache, bool wholeFolder)
{
    if (wholeFolder)
        cache.askedForEveryCard();
    return cache.takeChanges();
}

} // namespace

struct CardSearch::Folder {
    // Free: not taken yet; Walked: the walk reads its cards; Reading: the read-ahead thread
    // does; Read: cardInfos holds what its cards hold.
    enum State : int { Free, Walked, Reading, Read };

    QString path;
    QString relative;
    // Its cards and sub-folders in walk order; a sub-folder's number is its place in the walk.
    std::vector<std::pair<LibraryWalk::Kind, int>> entries;
    QStringList cards;
    // Whether the read-ahead thread has folders to take after this one in the walk.
    bool readAheadBeyond = false;
    std::atomic<int> state { Free };
    std::vector<CardInfo> cardInfos;
};

CardSearch::CardSearch(const QString& libraryRoot, const QString& text, Field field)
    : m_root(libraryRoot)
    , m_loweredText(Lowered(text))
    , m_field(field)
{
}

CardSearch::~CardSearch() = default;

bool CardSearch::Matches(const QString& value, const QString& loweredText)
{
    return !value.isEmpty() && Lowered(value).contains(loweredText, Qt::CaseSensitive);
}

void CardSearch::Run()
{
    m_stopped = false;
    m_folders.clear();
    m_cacheFiles = std::make_unique<CacheFiles>();
    if (!listFolder(m_root, QString()))
        return;
    bool beyond = false;
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
        (*folder)->readAheadBeyond = beyond;
        beyond = beyond || ReadAheadTakes((*folder)->cards.size());
    }
    m_readAheadStopping = false;
    m_readAhead = std::async(std::launch::async, [this] { readAhead(); });
    walkFolder(*m_folders.front());
    m_readAheadStopping = true;
    m_readAhead.get();
}

bool CardSearch::listFolder(const QString& path, const QString& relative)
{
    if (BetweenEntries)
        BetweenEntries();
    if (m_stopped)
        return false;
    auto owned = std::make_unique<Folder>();
    Folder& folder = *owned;
    folder.path = path;
    folder.relative = relative;
    m_folders.push_back(std::move(owned));
    QStringList subFolders;
    for (FolderListing listing(path); listing.next();) {
        switch (LibraryWalk::KindOf(listing)) {
        case LibraryWalk::Kind::Card:
            folder.entries.emplace_back(LibraryWalk::Kind::Card, int(folder.cards.size()));
            folder.cards << listing.name();
            break;
        case LibraryWalk::Kind::Folder:
            folder.entries.emplace_back(LibraryWalk::Kind::Folder, int(subFolders.size()));
            subFolders << listing.name();
            break;
        case LibraryWalk::Kind::Other:
            break;
        }
    }
    // Depth first: each sub-folder's number becomes its place in the walk.
    std::vector<int> places;
    for (const QString& name : std::as_const(subFolders)) {
        places.push_back(int(m_folders.size()));
        if (!listFolder(PathIn(path, name), JoinFolder(relative, name)))
            return false;
    }
    for (auto& [kind, number] : folder.entries)
        if (kind == LibraryWalk::Kind::Folder)
            number = places.at(size_t(number));
    return true;
}

void CardSearch::walkFolder(Folder& folder)
{
    int seen = Folder::Free;
    std::unique_ptr<CardDetailsWork> work;
    if (folder.cards.isEmpty()) {
        // No card to read: nothing to take up or wait for.
    } else if (folder.state.compare_exchange_strong(seen, Folder::Walked)) {
        work
            = std::make_unique<CardDetailsWork>(KeptCardInfo::TakeOrRead(folder.path, cacheFiles()),
                folder.path, folder.cards, QList<int>());
        work->followChanges();
        // While the read-ahead thread has folders left to read, it keeps the other core busy and
        // a worker would only take turns with it.
        if (!folder.readAheadBeyond || !ReadAheadTakes(folder.cards.size()))
            work->startWorker(CardDetailsWork::Sharing::OneWorker);
    } else {
        // Read ahead: a small folder's wait at most.
        while (folder.state.load(std::memory_order_acquire) != Folder::Read)
            std::this_thread::yield();
    }
    bool whole = true;
    for (const auto& [kind, number] : folder.entries) {
        if (BetweenEntries)
            BetweenEntries();
        if (m_stopped) {
            whole = false;
            break;
        }
        if (kind == LibraryWalk::Kind::Folder)
            walkFolder(*m_folders.at(size_t(number)));
        else
            checkCard(work ? work->take(number).info : folder.cardInfos.at(size_t(number)),
                folder.cards.at(number), folder.relative);
    }
    // What was learned is kept, even from a walk stopped half-way.
    if (work)
        writeCache(work->finish(), whole);
}

std::function<const QSet<QString>&()> CardSearch::cacheFiles()
{
    // One listing, when a folder is first not kept in memory, rather than a look for each
    // folder's file.
    return [files = m_cacheFiles.get()]() -> const QSet<QString>& {
        std::call_once(files->listed, [files] { files->names = FolderCardInfo::ListCacheFiles(); });
        return files->names;
    };
}

void CardSearch::readAhead()
{
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
        const qsizetype cards = (*folder)->cards.size();
        if (!ReadAheadTakes(cards))
            continue;
        int seen = Folder::Free;
        // The walk has come this far: every folder before it is the walk's too.
        if (!(*folder)->state.compare_exchange_strong(seen, Folder::Reading))
            return;
        CardDetailsWork work(KeptCardInfo::TakeOrRead((*folder)->path, cacheFiles()),
            (*folder)->path, (*folder)->cards, {});
        work.followChanges();
        (*folder)->cardInfos.reserve(size_t(cards));
        for (int i = 0; i < cards && !m_readAheadStopping; ++i)
            (*folder)->cardInfos.push_back(work.take(i).info);
        const bool whole = qsizetype((*folder)->cardInfos.size()) == cards;
        writeCache(work.finish(), whole);
        (*folder)->state.store(Folder::Read, std::memory_order_release);
        if (!whole)
            return;
    }
}

void CardSearch::writeCache(std::unique_ptr<FolderCardInfo> cache, bool wholeFolder)
{
    // Writing the folder's cache file need not hold up the walk.
    if (std::optional<FolderCardInfo::FileWrite> write = ChangesOf(*cache, wholeFolder))
        write->runLater();
    KeptCardInfo::instance().keep(std::move(cache)); // for the next search
}

void CardSearch::checkCard(const CardInfo& card, const QString& fileName, const QString& relative)
{
    const QString& value = m_field == Field::Keywords ? card.Keywords : card.Artist;
    if (Matches(value, m_loweredText) && OnHit)
        OnHit({ fileName, relative });
}
