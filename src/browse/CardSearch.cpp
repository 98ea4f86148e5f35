#include "browse/CardSearch.h"

#include "base/ProgramFolder.h"
#include "card/CardInfoCache.h"
#include "library/CardDetailsWork.h"
#include "library/LibraryWalk.h"
#include "platform/FolderListing.h"

#include <QLocale>

namespace {

QString Lowered(const QString& text)
{
    return QLocale::system().toLower(text);
}

QString JoinFolder(const QString& relative, const QString& name)
{
    return relative.isEmpty() ? name : relative + QLatin1Char('\\') + name;
}

} // namespace

CardSearch::CardSearch(const QString& libraryRoot, const QString& text, Field field)
    : m_root(libraryRoot)
    , m_loweredText(Lowered(text))
    , m_field(field)
{
    m_cacheWriter.setMaxThreadCount(1);
}

bool CardSearch::Matches(const QString& value, const QString& loweredText)
{
    return !value.isEmpty() && Lowered(value).contains(loweredText, Qt::CaseSensitive);
}

void CardSearch::Run()
{
    m_stopped = false;
    walkFolder(m_root, QString());
}

void CardSearch::walkFolder(const QString& folder, const QString& relative)
{
    // The folder is listed first, so that a worker can read its cards from the end while the
    // walk goes on from the start; hits still come in walk order.
    QList<std::pair<LibraryWalk::Kind, QString>> entries;
    QStringList cards;
    for (FolderListing listing(folder); listing.next();) {
        const QString name = listing.name();
        const LibraryWalk::Kind kind = LibraryWalk::KindOf(listing, name);
        if (kind == LibraryWalk::Kind::Card)
            cards << name;
        if (kind != LibraryWalk::Kind::Other)
            entries.append({ kind, name });
    }
    CardDetailsWork work(std::make_unique<FolderCardInfo>(folder), folder, cards, {});
    work.startWorker();
    int card = 0;
    for (const auto& [kind, name] : std::as_const(entries)) {
        if (BetweenEntries)
            BetweenEntries();
        if (m_stopped)
            return;
        if (kind == LibraryWalk::Kind::Folder)
            walkFolder(PathIn(folder, name), JoinFolder(relative, name));
        else
            checkCard(work.take(card++).info, name, relative);
    }
    std::shared_ptr<FolderCardInfo> cache = work.finish();
    cache->askedForEveryCard();
    // Writing the folder's cache file need not hold up the walk.
    if (std::optional<FolderCardInfo::FileWrite> write = cache->takeChanges())
        m_cacheWriter.start([write = std::move(*write), cache]() mutable {
            write.run();
            cache.reset();
        });
}

void CardSearch::checkCard(const CardInfo& card, const QString& fileName, const QString& relative)
{
    const QString& value = m_field == Field::Keywords ? card.Keywords : card.Artist;
    if (Matches(value, m_loweredText) && OnHit)
        OnHit({ fileName, relative });
}
