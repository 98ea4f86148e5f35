#include "library/CardListOrder.h"

#include "base/WorkInParts.h"

#include <QCoreApplication>

#include <algorithm>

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
    // Fewer names than this for each thread cost more than they save.
    constexpr qsizetype LeastNamesPerThread = 2048;
    const int parts = names.size() >= 4 * LeastNamesPerThread ? 4
        : names.size() >= 2 * LeastNamesPerThread             ? 2
                                                              : 1;
    const auto first = names.begin(); // once: the threads share the names
    const auto bound = [&](qsizetype part) { return first + names.size() * part / parts; };
    WorkInParts(parts, parts, [&](qsizetype from, qsizetype to) {
        for (qsizetype part = from; part < to; ++part)
            std::sort(bound(part), bound(part + 1), NameBefore);
    });
    // Neighbouring runs merged in pairs, the pairs at once, until one is left.
    for (int width = 1; width < parts; width *= 2) {
        const int merges = parts / (2 * width);
        WorkInParts(merges, merges, [&](qsizetype from, qsizetype to) {
            for (qsizetype merge = from; merge < to; ++merge)
                std::inplace_merge(bound(2 * merge * width), bound((2 * merge + 1) * width),
                    bound((2 * merge + 2) * width), NameBefore);
        });
    }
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
