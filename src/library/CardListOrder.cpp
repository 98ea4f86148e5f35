#include "library/CardListOrder.h"

#include <QCoreApplication>

#include <algorithm>
#include <future>
#include <system_error>

namespace CardListOrder {

QString ViewThumbnails()
{
    return QCoreApplication::translate("CardListOrder", "View Thumbnails");
}

QString MoreCards()
{
    return QCoreApplication::translate("CardListOrder", "More Cards and Stationery");
}

namespace {

// UTF-16 units ranked so that they compare as the code points they stand for, and so as UTF-8
// bytes do: surrogates (characters past U+FFFF) after U+E000..U+FFFF.
char16_t CodePointRank(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    return unit < 0xE000 ? char16_t(unit + 0x2000) : char16_t(unit - 0x800);
}

} // namespace

// Compared in place: converting every name of a big folder to 8 bits costs more than the sort.
bool NameBefore(QStringView a, QStringView b)
{
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (inB == b.end())
        return false;
    return inA == a.end() || CodePointRank(inA->unicode()) < CodePointRank(inB->unicode());
}

void SortNames(QStringList& names)
{
    // Below this a second thread costs more than it saves.
    constexpr qsizetype LeastNamesForTwoThreads = 4096;
    const auto sort = [](auto from, auto to) { std::sort(from, to, NameBefore); };
    // Sorted by this thread alone should no second one be had.
    std::future<void> back;
    const auto middle = names.begin() + names.size() / 2;
    if (names.size() >= LeastNamesForTwoThreads) {
        try {
            back = std::async(std::launch::async, sort, middle, names.end());
        } catch (const std::system_error&) {
        }
    }
    if (!back.valid()) {
        sort(names.begin(), names.end());
        return;
    }
    sort(names.begin(), middle);
    back.get();
    std::inplace_merge(names.begin(), middle, names.end(), NameBefore);
}

bool Before(const SortKey& a, const SortKey& b)
{
    if (a.kind == EntryKind::MoreCards)
        return false;
    if (b.kind == EntryKind::MoreCards)
        return true;
    if (a.kind == EntryKind::ViewThumbnails)
        return b.kind != EntryKind::ViewThumbnails;
    if (b.kind == EntryKind::ViewThumbnails)
        return false;
    // All capitals before all small letters.
    return NameBefore(a.caption, b.caption);
}

QString SizeText(qint64 bytes)
{
    const qint64 thousands = bytes / 1000;
    return thousands == 0 ? QStringLiteral("<1KB")
                          : QString::number(thousands) + QStringLiteral("KB");
}

} // namespace CardListOrder
