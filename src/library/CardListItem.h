#pragma once
#include "library/CardListOrder.h"

#include <QTreeWidgetItem>

// An entry of the card list; sorts by the list's own order whatever the column.
class CardListItem : public QTreeWidgetItem {
public:
    enum Column { Filename = 0, Size = 1, DesignedBy = 2, Keywords = 3 };

    CardListItem(CardListOrder::EntryKind kind, const QString& caption);
    CardListOrder::EntryKind kind() const { return m_kind; }
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    CardListOrder::EntryKind m_kind;
};
