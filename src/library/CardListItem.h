#pragma once
#include "library/CardDetailsWork.h"
#include "library/CardListOrder.h"

#include <QTreeWidgetItem>

#include <QStringList>

#include <memory>
#include <utility>

// An entry of the card list; sorts by the list's own order whatever the column. Its texts and
// picture are answered from the entry itself rather than stored as item data, which a folder of
// many cards would pay for in time and memory.
class CardListItem : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    enum Column { Filename = 0, Size = 1, DesignedBy = 2, Keywords = 3 };

    CardListItem(CardListOrder::EntryKind kind, const QString& caption);
    CardListOrder::EntryKind kind() const { return m_key.kind; }
    const QString& caption() const { return m_key.caption; }
    // Whether its "Size", "Designed By" and "Keywords" are still to be read from the card.
    bool detailsPending() const { return m_detailsPending && !found(); }
    void setDetailsPending(bool pending) { m_detailsPending = pending; }
    // Shows what a worker found for its card at position while it has no details of its own;
    // the findings are taken away (none) before they go.
    void showFindings(const CardDetailsWork::Findings* findings, int position);
    // Whether it shows what a worker found rather than details of its own.
    bool showsFound() const { return found() != nullptr; }
    // Takes what was found for its card as its own details, announced.
    void keepFound();
    // Fills "Size" (from the card's bytes), "Designed By" and "Keywords" in one change; no
    // longer pending.
    void setDetails(qint64 bytes, QString artist, QString keywords);
    bool operator<(const QTreeWidgetItem& other) const override;
    void setData(int column, int role, const QVariant& value) override;
    QVariant data(int column, int role) const override;

private:
    void announceChange();
    const CardDetailsWork::Details* found() const;
    // Takes found details as its own, with no announcement.
    void keepDetails(const CardDetailsWork::Details& details);
    // The caption, "Designed By" or "Keywords" as stored, or none for another column.
    template <typename Item> static auto TextOf(Item& item, int column) -> decltype(&item.m_artist);

    CardListOrder::SortKey m_key;
    // "Size" is written out only for the rows shown, so that filling a big folder's rows makes
    // no text for it.
    qint64 m_bytes = -1; // none yet
    QString m_artist;
    QString m_keywords;
    bool m_detailsPending = false;
    const CardDetailsWork::Findings* m_findings = nullptr;
    int m_position = -1;
};

// A card list's rows for cards in the list's order, "View Thumbnails" first and "More Cards"
// last, owned until handed to the list. They can be made on a worker thread, since no row
// belongs to a list yet: start-up makes a big folder's rows while the window is shown.
class CardRows {
public:
    CardRows() = default;
    // A big folder's rows are made by several threads: every row takes fresh memory, whose
    // first touch costs more than making the row.
    CardRows(const QStringList& cards, bool detailsPending);
    ~CardRows();
    CardRows(CardRows&& other) noexcept;
    CardRows& operator=(CardRows&& other) noexcept;

    // The position of the first card's row.
    static constexpr int FirstCardRow = 1;

    bool isEmpty() const { return m_rows.isEmpty(); }
    bool detailsPending() const { return m_detailsPending; }
    // The card of each row of the rows for cards by position: none for the first and the
    // last.
    static QStringList RowCards(const QStringList& cards);
    // The same for these rows, made beside them.
    const QStringList& rowCards() const { return m_rowCards; }
    // Each row shows what a worker finds for it at its position (CardListItem::showFindings),
    // on the threads that made the rows: the rows of a big folder take a while to go through.
    void showFindings(const CardDetailsWork::Findings* findings);
    // The rows, for the list to own.
    QList<QTreeWidgetItem*> take() { return std::exchange(m_rows, {}); }

private:
    // The fixed rows, first and last, around room for the cards' rows; the room's first slot.
    QTreeWidgetItem** makeFixedRows(qsizetype cards);
    // The rows of cards [from, to), each into its slot, and their cards into theirs.
    static void MakeCardRows(QTreeWidgetItem** slots, QString* cardSlots, const QStringList& cards,
        qsizetype from, qsizetype to, bool detailsPending);

    QList<QTreeWidgetItem*> m_rows;
    QStringList m_rowCards;
    bool m_detailsPending = false;
};
