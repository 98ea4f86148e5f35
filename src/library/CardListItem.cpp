/*
 * Rows of the card list answer the view from their own members, and a holder builds a folder's
 * rows in one go. Whatever changes a row's caption or details ends in one announcement, which is
 * held back while the model's signals are blocked. The holder lays out empty slots first and then
 * fills them by index, so two threads can share the work, and it deletes whatever rows were not
 * taken from it.
 */
#include "library/CardListItem.h"

#include "ui/ImageList.h"

#include <QTreeWidget>

#include <future>
#include <system_error>

namespace {

bool IsTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

bool IsDetailColumn(int column)
{
    return column >= CardListItem::Size && column <= CardListItem::Keywords;
}

} // namespace

CardListItem::CardListItem(CardListOrder::EntryKind kind, const QString& caption)
    : QTreeWidgetItem(Type)
    , m_key { kind, caption }
{
    // Only card rows can be edited in place; the first and last rows keep their fixed captions.
    if (kind == CardListOrder::EntryKind::Card)
        setFlags(flags() | Qt::ItemIsEditable);
}

bool CardListItem::operator<(const QTreeWidgetItem& other) const
{
    if (other.type() == Type)
        return CardListOrder::Before(m_key, static_cast<const CardListItem&>(other).m_key);
    // A row of another type has no sort key, so it is ranked as a card captioned with its first
    // column's text.
    return CardListOrder::Before(m_key, { CardListOrder::EntryKind::Card, other.text(Filename) });
}

QVariant CardListItem::data(int column, int role) const
{
    using CardListOrder::EntryKind;
    if (IsTextRole(role) && column == Filename)
        return m_key.caption;
    // Size is column 1, so Keywords, column 3, reads element 2. A row without details answers an
    // empty text and allocates nothing.
    if (IsTextRole(role) && IsDetailColumn(column))
        return m_details ? m_details->at(size_t(column - Size)) : QString();
    if (column == Filename && role == Qt::DecorationRole)
        return ImageListIcon(m_key.kind == EntryKind::Card ? 17
                : m_key.kind == EntryKind::MoreCards       ? 18
                                                           : 20);
    if (column == Size && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void CardListItem::setData(int column, int role, const QVariant& value)
{
    if (!IsTextRole(role) || (column != Filename && !IsDetailColumn(column))) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    QString& text = column == Filename ? m_key.caption : details().at(size_t(column - Size));
    const QString changed = value.toString();
    // Setting the same text again announces nothing.
    if (changed == text)
        return;
    text = changed;
    announceChange();
}

void CardListItem::setDetails(const QString& size, const QString& artist, const QString& keywords)
{
    details() = { size, artist, keywords };
    // Cleared before the announcement, so whoever reacts to it finds the row already filled.
    m_detailsPending = false;
    announceChange();
}

std::array<QString, 3>& CardListItem::details()
{
    if (!m_details)
        m_details = std::make_unique<std::array<QString, 3>>();
    return *m_details;
}

void CardListItem::announceChange()
{
    // The announcement looks the row up in the whole list: not while the list's model is quiet.
    const QTreeWidget* list = treeWidget();
    if (!list || !list->model()->signalsBlocked())
        emitDataChanged();
}

CardRows::CardRows(const QStringList& cards, bool detailsPending)
    : m_detailsPending(detailsPending)
{
    MakeCardRows(makeFixedRows(cards.size()), cards, 0, cards.size(), detailsPending);
}

CardRows CardRows::MadeOnTwoThreads(const QStringList& cards, bool detailsPending)
{
    CardRows rows;
    rows.m_detailsPending = detailsPending;
    // Each thread fills slots of its own; the list is not touched meanwhile.
    QTreeWidgetItem** slots = rows.makeFixedRows(cards.size());
    // With 5 cards, half is 2: this thread makes cards 0 and 1, the other 2 to 4.
    const qsizetype half = cards.size() / 2;
    const auto makeBackHalf
        = [&] { MakeCardRows(slots, cards, half, cards.size(), detailsPending); };
    // Should a half fail, the rows made so far are deleted with the rest.
    std::future<void> back;
    try {
        back = std::async(std::launch::async, makeBackHalf);
    } catch (const std::system_error&) {
        makeBackHalf(); // no thread to be had
    }
    // If this throws, the future's destructor waits for the other thread before the rows it writes
    // to are deleted.
    MakeCardRows(slots, cards, 0, half, detailsPending);
    // Waits for the back half and rethrows its failure here.
    if (back.valid())
        back.get();
    return rows;
}

QTreeWidgetItem** CardRows::makeFixedRows(qsizetype cards)
{
    using CardListOrder::EntryKind;
    // Null slots keep deletion harmless when only some rows were made. For 3 cards there are 5
    // entries, and card 0's slot is entry 1.
    m_rows.resize(cards + 2, nullptr);
    m_rows.first() = new CardListItem(EntryKind::ViewThumbnails, CardListOrder::ViewThumbnails());
    m_rows.last() = new CardListItem(EntryKind::MoreCards, CardListOrder::MoreCards());
    return m_rows.data() + 1;
}

void CardRows::MakeCardRows(QTreeWidgetItem** slots, const QStringList& cards, qsizetype from,
    qsizetype to, bool detailsPending)
{
    for (qsizetype i = from; i < to; ++i) {
        auto* row = new CardListItem(CardListOrder::EntryKind::Card, cards.at(i));
        row->setDetailsPending(detailsPending);
        slots[i] = row;
    }
}

QStringList CardRows::RowCards(const QStringList& cards)
{
    QStringList rowCards;
    rowCards.reserve(cards.size() + 2);
    // Cards a and b give "", a, b, "", so positions match the row numbers.
    rowCards << QString() << cards << QString();
    return rowCards;
}

CardRows::~CardRows()
{
    qDeleteAll(m_rows);
}

CardRows::CardRows(CardRows&& other) noexcept
    : m_rows(other.take())
    , m_detailsPending(other.m_detailsPending)
{
}

CardRows& CardRows::operator=(CardRows&& other) noexcept
{
    // Rows still held here belong to no list and would leak if overwritten.
    qDeleteAll(m_rows);
    m_rows = other.take();
    m_detailsPending = other.m_detailsPending;
    return *this;
}
