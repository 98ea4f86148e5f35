#include "library/CardListItem.h"

#include "ui/ImageList.h"

CardListItem::CardListItem(CardListOrder::EntryKind kind, const QString& caption)
    : QTreeWidgetItem(Type)
    , m_key { kind, QByteArray() }
{
    using CardListOrder::EntryKind;
    setText(Filename, caption);
    setIcon(Filename,
        ImageListIcon(kind == EntryKind::Card  ? 17
                : kind == EntryKind::MoreCards ? 18
                                               : 20));
    if (kind == EntryKind::Card)
        setFlags(flags() | Qt::ItemIsEditable);
}

bool CardListItem::operator<(const QTreeWidgetItem& other) const
{
    if (other.type() == Type)
        return CardListOrder::Before(m_key, static_cast<const CardListItem&>(other).m_key);
    return CardListOrder::Before(
        m_key, CardListOrder::KeyOf(CardListOrder::EntryKind::Card, other.text(Filename)));
}

QVariant CardListItem::data(int column, int role) const
{
    // Answered here rather than stored in every row of a big folder.
    if (column == Size && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void CardListItem::setData(int column, int role, const QVariant& value)
{
    QTreeWidgetItem::setData(column, role, value);
    if (column == Filename && (role == Qt::DisplayRole || role == Qt::EditRole))
        m_key.caption = CardListOrder::KeyOf(m_key.kind, text(Filename)).caption;
}
