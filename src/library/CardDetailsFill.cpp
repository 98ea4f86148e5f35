#include "library/CardDetailsFill.h"

#include "base/ProgramFolder.h"
#include "card/KeptCardInfo.h"
#include "library/CardListItem.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Input waits no longer than this for a slice.
constexpr qint64 SliceMs = 20;
// The slices wait for the list's first paint no longer than this (it may never be painted).
constexpr int LatestFirstSliceMs = 100;
// How often a slice looks again whether the worker has taken up the folder's cache.
constexpr int CacheLookMs = 2;

void ShowDetails(CardListItem* row, CardDetailsWork::Details details)
{
    row->setDetails(
        details.bytes(), std::move(details.info.Artist), std::move(details.info.Keywords));
}

} // namespace

CardDetailsFill::CardDetailsFill(QTreeWidget* list, WorkingCopyOf workingCopy, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_workingCopy(std::move(workingCopy))
{
    connect(&m_slices, &QTimer::timeout, this, &CardDetailsFill::fillSlice);
    // The window may take the list down before its owner.
    connect(m_list, &QObject::destroyed, this, &CardDetailsFill::stop);
    m_list->viewport()->installEventFilter(this);
}

CardDetailsFill::~CardDetailsFill()
{
    stop(); // the workers find nothing more
    // Rows left in a list that outlives the fill keep what they show, and no more.
    if (!m_list || !m_shownFindings)
        return;
    const QSignalBlocker quiet(m_list->model()); // nothing to repaint
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (CardListItem* row = cardRow(i)) {
            row->keepFound();
            row->showFindings(nullptr, -1);
        }
    }
}

bool CardDetailsFill::eventFilter(QObject* watched, QEvent* event)
{
    // The rows on screen are filled: the slices begin once they are painted.
    if (event->type() == QEvent::Paint && m_slices.isActive() && m_slices.interval() > 0)
        m_slices.start(0);
    return QObject::eventFilter(watched, event);
}

void CardDetailsFill::prepare(const QString& folder)
{
    stop();
    m_preparedFolder = folder;
    m_prepared = std::async(std::launch::async, takeWhenRetired(folder));
}

std::function<std::unique_ptr<FolderCardInfo>()> CardDetailsFill::takeWhenRetired(
    const QString& folder) const
{
    return [folder, retired = m_retired] {
        if (retired.valid())
            retired.wait(); // the folder's cache may be the one retired last
        return KeptCardInfo::TakeOrRead(folder);
    };
}

void CardDetailsFill::start(const QString& folder, const QStringList& rowCards,
    const FolderChanges::Mark& since, CardDetailsWork::LookedAhead lookedAhead)
{
    // The cache prepared for folder, or one taken once the fill stopped here has kept its own.
    CardDetailsWork::PendingCache cache;
    if (m_prepared.valid() && m_preparedFolder == folder)
        cache = std::move(m_prepared);
    stop();
    if (!cache.valid())
        cache = std::async(std::launch::deferred, takeWhenRetired(folder));
    m_folder = folder;
    // The open card's details come from its working copy, on this thread.
    QList<int> keptBack;
    if (const OpenCard open = openCard(); !open.nameHere.isEmpty())
        if (const qsizetype position = rowCards.indexOf(open.nameHere); position >= 0)
            keptBack << int(position);
    m_work = std::make_unique<CardDetailsWork>(std::move(cache), folder, rowCards, keptBack);
    m_comingFindings = m_work->findings();
    m_next = 0;
    // A folder listed again soon after, unchanged, needs no look at its cards.
    m_work->followChanges(since);
    // The worker takes up the cache and looks at the cards while the rows are made.
    m_work->startWorker();
    m_lookedAhead = std::move(lookedAhead);
}

void CardDetailsFill::showFindingsIn(CardRows& rows) const
{
    if (m_work)
        rows.showFindings(m_comingFindings.get());
}

void CardDetailsFill::fillRows()
{
    if (!m_work)
        return; // stopped since it started
    m_shownFindings = std::exchange(m_comingFindings, nullptr);
    adoptLookedAhead();
    {
        // Nothing of the new rows is painted yet, and the list would look each filled one up
        // among all its rows to announce it.
        const QSignalBlocker quiet(m_list->model());
        fillShownRows();
    }
    m_list->viewport()->update();
    // Showing a big folder is not held up by the rows off screen.
    m_slices.setInterval(m_list->isVisible() ? LatestFirstSliceMs : 0);
    finishWhenDone();
}

void CardDetailsFill::adoptLookedAhead()
{
    if (!m_lookedAhead.valid())
        return;
    try {
        m_work->adoptLookedAhead(CardRows::FirstCardRow, m_lookedAhead.get());
    } catch (const std::exception&) {
        // Not read after all: the rows read their cards themselves, as without it.
    }
}

void CardDetailsFill::stop()
{
    m_slices.stop();
    m_lookedAhead = {};
    if (m_work)
        retire(std::exchange(m_work, nullptr)->finish());
    // A prepared cache not taken up asked for no card, so it writes nothing.
    if (m_prepared.valid())
        retire(m_prepared.get());
}

void CardDetailsFill::retire(std::unique_ptr<FolderCardInfo> cache)
{
    if (!cache)
        return;
    waitForRetired();
    // A big folder's changes take a while to gather: on a worker thread, which then keeps the
    // cache for its folder's next listing or search.
    m_retired = std::async(std::launch::async, [cache = std::move(cache)]() mutable {
        try {
            if (const std::optional<FolderCardInfo::FileWrite> write = cache->takeChanges())
                write->runLater();
            cache->ownTexts(); // its next listing then shares them with the rows
        } catch (const std::bad_alloc&) {
            return; // left half-way: a cache only saves reading the cards
        }
        KeptCardInfo::instance().keep(std::move(cache));
    }).share();
}

void CardDetailsFill::waitForRetired()
{
    if (m_retired.valid())
        m_retired.wait();
}

CardListItem* CardDetailsFill::cardRow(int index) const
{
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    return item && item->type() == CardListItem::Type ? static_cast<CardListItem*>(item) : nullptr;
}

CardDetailsFill::OpenCard CardDetailsFill::openCard() const
{
    OpenCard open { m_workingCopy(), {} };
    if (open.copy.iniFile.isEmpty())
        return open;
    const QString name = QFileInfo(open.copy.cardFile).fileName();
    if (IsPathIn(open.copy.cardFile, m_folder, name))
        open.nameHere = name;
    return open;
}

CardListItem* CardDetailsFill::pendingRow(int index, const OpenCard& open) const
{
    CardListItem* row = cardRow(index);
    if (!row)
        return nullptr;
    // A card opened since a worker found it shows its working copy instead.
    const bool opened = open.is(row->caption()) && row->showsFound();
    return row->detailsPending() || opened ? row : nullptr;
}

void CardDetailsFill::fillShownRows()
{
    const QModelIndex top = m_list->indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    const int rowHeight = m_list->visualRect(m_list->model()->index(first, 0)).height();
    const int shown = rowHeight > 0 ? m_list->viewport()->height() / rowHeight + 2 : 0;
    const int end = first + std::max(shown, LeastShownRows);
    const OpenCard open = openCard();
    for (int i = first; i < end && i < m_list->topLevelItemCount(); ++i) {
        if (CardListItem* row = pendingRow(i, open))
            fillRow(row, i, open);
        else if (CardListItem* shown = cardRow(i))
            shown->keepFound(); // repainted once with what a worker found meanwhile
    }
}

void CardDetailsFill::fillRow(CardListItem* row, int position, const OpenCard& open)
{
    const QString name = row->caption();
    // The open card's working copy holds its unsaved edits: never from the cache.
    if (open.is(name)) {
        const WorkingCopy& copy = open.copy;
        ShowDetails(row, { IdentityOf(copy.cardFile), ReadCardInfo(copy.cardFile, copy.iniFile) });
        return;
    }
    ShowDetails(
        row, m_work->nameAt(position) == name ? m_work->take(position) : m_work->workOut(name));
}

void CardDetailsFill::fillSlice()
{
    QElapsedTimer slice;
    slice.start();
    m_slices.setInterval(0);
    // The user may have scrolled since the last slice.
    fillShownRows();
    // The cards off screen wait for the cache, which may know them all.
    if (!m_work->cacheReady()) {
        m_slices.start(CacheLookMs);
        return;
    }
    const int count = m_list->topLevelItemCount();
    const OpenCard open = openCard(); // no card is opened during a slice
    {
        // The rows on screen are filled; the rest need no repaint, so the model keeps quiet.
        const QSignalBlocker quiet(m_list->model());
        for (; m_next < count && slice.elapsed() < SliceMs; ++m_next)
            if (CardListItem* row = pendingRow(m_next, open))
                fillRow(row, m_next, open);
    }
    if (m_next >= count)
        finishWhenDone();
}

void CardDetailsFill::finishWhenDone()
{
    // Rows moved behind the slices' reach (a rename puts its row in its new place) are taken
    // up again.
    const OpenCard open = openCard();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (pendingRow(i, open)) {
            m_next = i;
            m_slices.start();
            return;
        }
    }
    // Writes the folder's cache file.
    std::unique_ptr<FolderCardInfo> cache = std::exchange(m_work, nullptr)->finish();
    cache->askedForEveryCard();
    retire(std::move(cache));
    stop();
    Q_EMIT finished();
}
