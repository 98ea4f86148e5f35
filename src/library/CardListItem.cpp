#include "library/CardListItem.h"

#include "ui/ImageList.h"

CardListItem::CardListItem(CardListOrder::EntryKind kind, const QString& caption)
    : m_kind(kind)
{
    using CardListOrder::EntryKind;
    setText(Filename, caption);
    setIcon(Filename,
        ImageListIcon(kind == EntryKind::Card  ? 17
                : kind == EntryKind::MoreCards ? 18
                                               : 20));
    setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
    if (kind == EntryKind::Card)
        setFlags(flags() | Qt::ItemIsEditable);
}

bool CardListItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* entry = dynamic_cast<const CardListItem*>(&other);
    const CardListOrder::EntryKind otherKind
        = entry ? entry->kind() : CardListOrder::EntryKind::Card;
    return CardListOrder::Before(m_kind, text(Filename), otherKind, other.text(Filename));
}
