#include "library/CardDetailsFill.h"

#include "base/ProgramFolder.h"
#include "library/CardListItem.h"

#include <QElapsedTimer>
#include <QTreeWidget>

namespace {

// Input waits no longer than this for a slice.
constexpr qint64 SliceMs = 20;
// Filled at once however the list is laid out: a tall screenful.
constexpr int LeastShownRows = 50;

void ShowDetails(CardListItem* row, const CardInfo& info)
{
    row->setText(CardListItem::DesignedBy, info.Artist);
    row->setText(CardListItem::Keywords, info.Keywords);
    row->setDetailsPending(false);
}

} // namespace

CardDetailsFill::CardDetailsFill(QTreeWidget* list, WorkingIniOf workingIniOf, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_workingIniOf(std::move(workingIniOf))
{
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &CardDetailsFill::fillSlice);
    // The window may take the list down before its owner.
    connect(m_list, &QObject::destroyed, this, &CardDetailsFill::stop);
}

void CardDetailsFill::start(const QString& folder)
{
    stop();
    m_folder = folder;
    m_cache = std::make_unique<FolderCardInfo>(folder);
    m_next = 0;
    fillShownRows();
    finishWhenDone();
}

void CardDetailsFill::stop()
{
    m_slices.stop();
    m_cache.reset();
}

CardListItem* CardDetailsFill::pendingRow(int index) const
{
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    if (!item || item->type() != CardListItem::Type)
        return nullptr;
    auto* row = static_cast<CardListItem*>(item);
    return row->detailsPending() ? row : nullptr;
}

void CardDetailsFill::fillShownRows()
{
    const QModelIndex top = m_list->indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    const int rowHeight = m_list->visualRect(m_list->model()->index(first, 0)).height();
    const int shown = rowHeight > 0 ? m_list->viewport()->height() / rowHeight + 2 : 0;
    const int end = first + std::max(shown, LeastShownRows);
    for (int i = first; i < end && i < m_list->topLevelItemCount(); ++i)
        if (CardListItem* row = pendingRow(i))
            fillRow(row);
}

void CardDetailsFill::fillRow(CardListItem* row)
{
    const QString name = row->text(CardListItem::Filename);
    const QString path = PathIn(m_folder, name);
    // The open card's working copy holds its unsaved edits: never from the cache.
    const QString workingIni = m_workingIniOf(path);
    if (!workingIni.isEmpty()) {
        ShowDetails(row, ReadCardInfo(path, workingIni));
        return;
    }
    // Looked at again, not as the walk found it: the card may have changed since.
    ShowDetails(row, m_cache->info(name));
}

void CardDetailsFill::fillSlice()
{
    QElapsedTimer slice;
    slice.start();
    // The user may have scrolled since the last slice.
    fillShownRows();
    const int count = m_list->topLevelItemCount();
    for (; m_next < count && slice.elapsed() < SliceMs; ++m_next)
        if (CardListItem* row = pendingRow(m_next))
            fillRow(row);
    if (m_next >= count)
        finishWhenDone();
}

void CardDetailsFill::finishWhenDone()
{
    // Rows moved behind the slices' reach (a rename puts its row in its new place) are taken
    // up again.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (pendingRow(i)) {
            m_next = i;
            m_slices.start();
            return;
        }
    }
    // Writes the folder's cache file.
    m_cache->askedForEveryCard();
    stop();
    Q_EMIT finished();
}
