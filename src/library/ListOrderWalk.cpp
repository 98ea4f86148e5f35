#include "base/RunApart.h"
#include "library/CardListOrder.h"
#include "library/LibraryWalk.h"
#include "platform/FolderListing.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace LibraryWalk {

namespace {

// Names a run; fewer for each thread cost more than they save.
constexpr qsizetype RunLength = 2048;

// Room for most runs' names at once.
constexpr qsizetype RunBytes = RunLength * 32;

// Cards' names as the folder gives them, each ended by a NUL.
struct NameBytes {
    NameBytes() { bytes.reserve(RunBytes); }
    QByteArray bytes;
    qsizetype count = 0;
};

QStringList SortedNames(const NameBytes& run)
{
    QStringList names;
    names.reserve(run.count);
    const char* end = run.bytes.constData() + run.bytes.size();
    for (const char* name = run.bytes.constData(); name < end; name += qstrlen(name) + 1)
        names.append(QFile::decodeName(name));
    std::sort(names.begin(), names.end(), CardListOrder::NameBefore);
    return names;
}

Apart<QStringList> SortApart(const NameBytes& run)
{
    return RunApart([run] { return SortedNames(run); });
}

} // namespace

Entries WalkInListOrder(const QString& folder)
{
    Entries entries;
    // Each run's bytes are its work's own: should one fail, the others are waited for.
    std::vector<Apart<QStringList>> sorting;
    NameBytes run;
    for (FolderListing listing(folder); listing.next();) {
        switch (KindOf(listing)) {
        case Kind::Folder:
            entries.folders.append(listing.name());
            break;
        case Kind::Card:
            run.bytes.append(listing.nameBytes()).append('\0');
            if (++run.count == RunLength)
                sorting.push_back(SortApart(std::exchange(run, {})));
            break;
        case Kind::Other:
            break;
        }
    }
    std::vector<QStringList> runs;
    runs.reserve(sorting.size() + 1);
    for (Apart<QStringList>& sorted : sorting)
        runs.push_back(sorted.get());
    runs.push_back(SortedNames(run)); // the last on this thread
    entries.cards = CardListOrder::MergeRuns(std::move(runs));
    return entries;
}

} // namespace LibraryWalk
