#include "library/CardListItem.h"

#include "ui/ImageList.h"

namespace {

bool IsCaptionRole(int column, int role)
{
    return column == CardListItem::Filename && (role == Qt::DisplayRole || role == Qt::EditRole);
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
    if (other.type() == Type)
        return CardListOrder::Before(m_key, static_cast<const CardListItem&>(other).m_key);
    return CardListOrder::Before(m_key, { CardListOrder::EntryKind::Card, other.text(Filename) });
}

QVariant CardListItem::data(int column, int role) const
{
    using CardListOrder::EntryKind;
    if (IsCaptionRole(column, role))
        return m_key.caption;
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
    if (!IsCaptionRole(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    const QString caption = value.toString();
    if (caption == m_key.caption)
        return;
    m_key.caption = caption;
    emitDataChanged();
}
