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

namespace {

using Runs = std::vector<QStringList>;

// Where each run's names stop being before bound.
std::vector<qsizetype> CutsAt(const Runs& runs, const QString& bound)
{
    std::vector<qsizetype> cuts;
    cuts.reserve(runs.size());
    for (const QStringList& run : runs)
        cuts.push_back(std::lower_bound(run.begin(), run.end(), bound, NameBefore) - run.begin());
    return cuts;
}

// Merges the runs' names from the cuts from to the cuts to into the slots from into.
void MergeBetween(
    Runs& runs, const std::vector<qsizetype>& from, const std::vector<qsizetype>& to, QString* into)
{
    // The run whose next name comes first on top: few runs, so a heap of their numbers.
    std::vector<qsizetype> next = from;
    std::vector<size_t> heads;
    const auto after
        = [&](size_t a, size_t b) { return NameBefore(runs[b][next[b]], runs[a][next[a]]); };
    for (size_t run = 0; run < runs.size(); ++run)
        if (next[run] < to[run])
            heads.push_back(run);
    std::make_heap(heads.begin(), heads.end(), after);
    while (!heads.empty()) {
        std::pop_heap(heads.begin(), heads.end(), after);
        const size_t run = heads.back();
        *into++ = std::move(runs[run][next[run]++]);
        if (next[run] < to[run])
            std::push_heap(heads.begin(), heads.end(), after);
        else
            heads.pop_back();
    }
}

} // namespace

QStringList MergeRuns(Runs runs)
{
    constexpr int MostThreads = 4;
    // Fewer names than this for each thread cost more than they save.
    constexpr qsizetype LeastNamesPerThread = 2048;
    qsizetype total = 0;
    size_t longest = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        total += runs[run].size();
        if (runs[run].size() > runs[longest].size())
            longest = run;
    }
    if (runs.size() == 1)
        return std::move(runs.front());
    QStringList merged(total);
    if (total == 0)
        return merged;
    // The output is cut where the longest run is cut evenly; each part is merged on a thread
    // of its own, into slots of its own.
    const int parts = int(std::clamp<qsizetype>(total / LeastNamesPerThread, 1, MostThreads));
    std::vector<std::vector<qsizetype>> cuts { std::vector<qsizetype>(runs.size(), 0) };
    for (int part = 1; part < parts; ++part)
        cuts.push_back(CutsAt(runs, runs[longest].at(runs[longest].size() * part / parts)));
    std::vector<qsizetype> ends;
    for (const QStringList& run : runs)
        ends.push_back(run.size());
    cuts.push_back(std::move(ends));
    QString* slots = merged.data();
    WorkInParts(parts, parts, [&](qsizetype from, qsizetype to) {
        for (qsizetype part = from; part < to; ++part) {
            qsizetype before = 0;
            for (qsizetype cut : cuts[size_t(part)])
                before += cut;
            MergeBetween(runs, cuts[size_t(part)], cuts[size_t(part + 1)], slots + before);
        }
    });
    return merged;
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
