#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The card list's fixed entries, its order and its "Size" column.
namespace CardListOrder {

QString ViewThumbnails(); // "View Thumbnails"
QString MoreCards(); // "More Cards and Stationery"

enum class EntryKind { ViewThumbnails, Card, MoreCards };

// What the order compares: an entry's kind and caption.
struct SortKey {
    EntryKind kind = EntryKind::Card;
    QString caption;
};

// True when entry a comes before entry b: "View Thumbnails" first, the cards by their names'
// 8-bit (UTF-8) bytes compared as unsigned, "More Cards and Stationery" last.
bool Before(const SortKey& a, const SortKey& b);
// The same order for two cards' names.
bool NameBefore(QStringView a, QStringView b);
// Runs of cards' names, each in that order, merged into one in that order: neighbouring runs
// in pairs, several pairs at once.
QStringList MergeRuns(std::vector<QStringList> runs);

// Whole thousands of bytes followed by "KB"; "<1KB" below 1000 bytes.
QString SizeText(qint64 bytes);

} // namespace CardListOrder
