/*
 * Supplies the card list's rows and builds them in bulk. A row answers Qt's requests for text,
 * icon and alignment from its own fields, or from a worker's findings while its details are
 * pending, and passes other requests to the base item. Edits and newly kept details end in one
 * shared announcement to the list. The bulk builder sizes its arrays first and then lets threads
 * fill separate slots, so rows and their card names share one numbering. It deletes its rows
 * unless they are taken from it.
 */
#include "library/CardListItem.h"

#include "base/WorkInParts.h"
#include "ui/ImageList.h"

#include <QTreeWidget>

#include <future>
#include <system_error>

namespace {

// Both roles share one stored text, so an editor opens on what the row shows and an edit replaces
// it.
bool IsTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

CardListItem::CardListItem(CardListOrder::EntryKind kind, const QString& caption)
    : QTreeWidgetItem(Type)
    , m_key { kind, caption }
{
    if (kind == CardListOrder::EntryKind::Card)
        setFlags(flags() | Qt::ItemIsEditable);
}

bool CardListItem::operator<(const QTreeWidgetItem& other) const
{
    // The type test makes the cast valid; an item of another type is ranked as a card named by its
    // first column.
    if (other.type() == Type)
        return CardListOrder::Before(m_key, static_cast<const CardListItem&>(other).m_key);
    return CardListOrder::Before(m_key, { CardListOrder::EntryKind::Card, other.text(Filename) });
}

// Item may be const or not, and the pointer returned follows it: data() gets read-only text,
// setData() writable text. "Size" has none, since it is kept as a number.
template <typename Item>
auto CardListItem::TextOf(Item& item, int column) -> decltype(&item.m_artist)
{
    switch (column) {
    case Filename:
        return &item.m_key.caption;
    case DesignedBy:
        return &item.m_artist;
    case Keywords:
        return &item.m_keywords;
    default:
        return nullptr;
    }
}

QVariant CardListItem::data(int column, int role) const
{
    using CardListOrder::EntryKind;
    // Findings are tried before the row's own fields, which are not filled yet while details are
    // pending.
    if (IsTextRole(role) && column >= Size)
        if (const CardDetailsWork::Details* details = found())
            return column == Size      ? CardListOrder::SizeText(details->bytes())
                : column == DesignedBy ? details->info.Artist
                                       : details->info.Keywords;
    if (IsTextRole(role) && column == Size && m_bytes >= 0)
        return CardListOrder::SizeText(m_bytes);
    if (IsTextRole(role))
        if (const QString* text = TextOf(*this, column))
            return *text;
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
    QString* text = IsTextRole(role) ? TextOf(*this, column) : nullptr;
    if (!text) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    const QString changed = value.toString();
    // An unchanged text ends here, so it causes no announcement.
    if (changed == *text)
        return;
    // What was found for its card under its old name stays with it.
    if (const CardDetailsWork::Details* details = found())
        keepDetails(*details);
    *text = changed;
    announceChange();
}

void CardListItem::showFindings(const CardDetailsWork::Findings* findings, int position)
{
    m_findings = findings;
    m_position = position;
}

const CardDetailsWork::Details* CardListItem::found() const
{
    // The current caption is part of the lookup, so a rename must keep the details before it
    // changes the caption.
    return m_detailsPending && m_findings ? m_findings->detailsFor(m_position, m_key.caption)
                                          : nullptr;
}

void CardListItem::setDetails(qint64 bytes, QString artist, QString keywords)
{
    m_bytes = bytes;
    m_artist = std::move(artist);
    m_keywords = std::move(keywords);
    // Cleared before the announcement, because until then found() could still put findings ahead
    // of the values just set.
    m_detailsPending = false;
    announceChange();
}

void CardListItem::keepFound()
{
    if (const CardDetailsWork::Details* details = found()) {
        keepDetails(*details);
        announceChange();
    }
}

void CardListItem::keepDetails(const CardDetailsWork::Details& details)
{
    // Copied into the row, which then no longer needs the findings to outlive it.
    m_bytes = details.bytes();
    m_artist = details.info.Artist;
    m_keywords = details.info.Keywords;
    m_detailsPending = false;
}

void CardListItem::announceChange()
{
    // The announcement looks the row up in the whole list: not while the list's model is quiet.
    const QTreeWidget* list = treeWidget();
    // A row in no list passes this test too; Qt's call then does nothing.
    if (!list || !list->model()->signalsBlocked())
        emitDataChanged();
}

namespace {

// Fewer rows than this for each thread cost more than they save.
constexpr qsizetype LeastRowsPerThread = 2048;
constexpr int MostThreads = 4;

} // namespace

CardRows::CardRows(const QStringList& cards, bool detailsPending)
{
    // Made aside, so that the rows made so far are deleted should a part fail. Each thread fills
    // slots of its own; the list is not touched meanwhile.
    CardRows made;
    made.m_detailsPending = detailsPending;
    // These slots point into the row array, which must not be resized while the threads write
    // through them.
    QTreeWidgetItem** slots = made.makeFixedRows(cards.size());
    // A big folder's cards are as many copies to make.
    made.m_rowCards.resize(cards.size() + 2);
    QString* cardSlots = made.m_rowCards.data() + FirstCardRow;
    WorkInParts(cards.size(),
        int(std::min<qsizetype>(MostThreads, cards.size() / LeastRowsPerThread)),
        [&](qsizetype from, qsizetype to) {
            MakeCardRows(slots, cardSlots, cards, from, to, detailsPending);
        });
    *this = std::move(made);
}

QTreeWidgetItem** CardRows::makeFixedRows(qsizetype cards)
{
    using CardListOrder::EntryKind;
    // Three cards give five rows: cards at 1 to 3, fixed rows at 0 and 4. Slots start null, so
    // deleting a partly filled array is harmless.
    m_rows.resize(cards + 2, nullptr);
    m_rows.first() = new CardListItem(EntryKind::ViewThumbnails, CardListOrder::ViewThumbnails());
    m_rows.last() = new CardListItem(EntryKind::MoreCards, CardListOrder::MoreCards());
    return m_rows.data() + FirstCardRow;
}

void CardRows::MakeCardRows(QTreeWidgetItem** slots, QString* cardSlots, const QStringList& cards,
    qsizetype from, qsizetype to, bool detailsPending)
{
    for (qsizetype i = from; i < to; ++i) {
        const QString& card = cards.at(i);
        auto* row = new CardListItem(CardListOrder::EntryKind::Card, card);
        row->setDetailsPending(detailsPending);
        // From here the array owns the row.
        slots[i] = row;
        cardSlots[i] = card;
    }
}

void CardRows::showFindings(const CardDetailsWork::Findings* findings)
{
    // The fixed rows are counted too, so a row's position is also its index in rowCards().
    WorkInParts(m_rows.size(),
        int(std::min<qsizetype>(MostThreads, m_rows.size() / LeastRowsPerThread)),
        [this, findings](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i)
                static_cast<CardListItem*>(m_rows.at(i))->showFindings(findings, int(i));
        });
}

QStringList CardRows::RowCards(const QStringList& cards)
{
    QStringList rowCards;
    rowCards.reserve(cards.size() + 2);
    rowCards << QString() << cards << QString();
    return rowCards;
}

CardRows::~CardRows()
{
    // Rows handed over by take() are no longer in the array, so only those still held are deleted.
    qDeleteAll(m_rows);
}

CardRows::CardRows(CardRows&& other) noexcept
    : m_rows(other.take())
    , m_rowCards(std::exchange(other.m_rowCards, {}))
    , m_detailsPending(other.m_detailsPending)
{
}

CardRows& CardRows::operator=(CardRows&& other) noexcept
{
    // The old rows go first, as the next line overwrites the only pointers held to them here.
    qDeleteAll(m_rows);
    m_rows = other.take();
    m_rowCards = std::exchange(other.m_rowCards, {});
    m_detailsPending = other.m_detailsPending;
    return *this;
}
