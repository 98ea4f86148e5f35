#include "browse/CardSearch.h"

#include "base/ProgramFolder.h"
#include "card/CardInfoCache.h"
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
    FolderCardInfo cards(folder);
    FolderListing entries(folder);
    while (entries.next()) {
        if (BetweenEntries)
            BetweenEntries();
        if (m_stopped)
            return;
        const QString name = entries.name();
        switch (LibraryWalk::KindOf(entries, name)) {
        case LibraryWalk::Kind::Folder:
            walkFolder(PathIn(folder, name), JoinFolder(relative, name));
            break;
        case LibraryWalk::Kind::Card:
            // The listing's look at the card serves the cache.
            checkCard(cards.info(name, entries.identity()), name, relative);
            break;
        case LibraryWalk::Kind::Other:
            break;
        }
    }
    cards.askedForEveryCard();
}

void CardSearch::checkCard(const CardInfo& card, const QString& fileName, const QString& relative)
{
    const QString& value = m_field == Field::Keywords ? card.Keywords : card.Artist;
    if (Matches(value, m_loweredText) && OnHit)
        OnHit({ fileName, relative });
}
