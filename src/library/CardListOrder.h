#pragma once
#include <QByteArray>
#include <QString>

// The card list's fixed entries, its order and its "Size" column.
namespace CardListOrder {

QString ViewThumbnails(); // "View Thumbnails"
QString MoreCards(); // "More Cards and Stationery"

enum class EntryKind { ViewThumbnails, Card, MoreCards };

// What the order compares, made once per entry: its kind and its caption's 8-bit bytes.
struct SortKey {
    EntryKind kind = EntryKind::Card;
    QByteArray caption;
};
SortKey KeyOf(EntryKind kind, const QString& caption);

// True when entry a comes before entry b: "View Thumbnails" first, the cards by their names
// compared as unsigned bytes, "More Cards and Stationery" last.
bool Before(const SortKey& a, const SortKey& b);

// Whole thousands of bytes followed by "KB"; "<1KB" below 1000 bytes.
QString SizeText(qint64 bytes);

} // namespace CardListOrder
