// Filling the card list of one folder of 1,000, 10,000 and 50,000 cards, against the least work
// that reads the same INI entries (ZipFloor.h) and against a plain libzip loop, each taken in
// turn in one run so that all see the same load; a listing the card-info cache answers also
// against the least work any such cache does (StatFloor.h). Counters: the milliseconds of each,
// their ratios and the program's microseconds per card (compare them across the sizes).
#include "CardLibrary.h"
#include "LibzipFloor.h"
#include "StatFloor.h"
#include "ZipFloor.h"
#include "base/ProgramState.h"
#include "card/CardFile.h"
#include "common/TestEnvironment.h"
#include "library/LibraryPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

TestEnvironment* g_environment = nullptr;

// Made at the first benchmark that needs it.
QString FolderOf(int count)
{
    static QMap<int, QString> folders;
    if (!folders.contains(count)) {
        const QString folder = g_environment->path(QStringLiteral("cards%1").arg(count));
        QDir().mkpath(folder);
        MakeBenchCards(folder, count);
        LetCardsSettle();
        folders.insert(count, folder);
    }
    return folders.value(count);
}

struct CardFiles {
    QStringList paths;
    QList<QByteArray> iniNames;
};

CardFiles FilesIn(const QString& folder)
{
    CardFiles files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        files.paths << folder + QLatin1Char('/') + name;
        files.iniNames << name.chopped(4).toUtf8() + ".ini";
    }
    return files;
}

qint64 FloorPass(const CardFiles& files)
{
    qint64 total = 0;
    for (qsizetype i = 0; i < files.paths.size(); ++i)
        total += ReadEntryAtFloor(files.paths.at(i), files.iniNames.at(i)).size();
    return total;
}

qint64 LibzipPass(const CardFiles& files)
{
    qint64 total = 0;
    for (qsizetype i = 0; i < files.paths.size(); ++i)
        total += ReadEntryWithLibzip(files.paths.at(i), QString::fromUtf8(files.iniNames.at(i)));
    return total;
}

// Fills the list, the detail view's columns to the last row; the time until the list is shown
// and usable is added to usableNs.
void FillWholly(LibraryPane& pane, const QString& folder, qint64& usableNs)
{
    QElapsedTimer timer;
    timer.start();
    pane.FillCardList(folder);
    usableNs += timer.nsecsElapsed();
    while (pane.isFillingDetails())
        QCoreApplication::processEvents();
}

// Cold: the card-info cache is forgotten before each fill, its file and the caches kept in
// memory (each cold fill has a pane of its own); warm: it holds every card, kept in memory from
// the folder's last listing, or read from its file by a new pane with nothing kept in memory.
enum class Cache { Cold, KeptByPane, FromFile };
void FillAgainstFloors(benchmark::State& state, bool report, Cache cache)
{
    const bool warm = cache != Cache::Cold;
    const int count = int(state.range(0));
    const QString folder = FolderOf(count);
    const CardFiles files = FilesIn(folder);
    ProgramState programState;
    std::optional<LibraryPane> pane;
    const auto freshPane = [&] {
        pane.reset(); // before the next: its cache file is written as it goes
        pane.emplace(programState);
        pane->setReportView(report);
    };
    freshPane();
    ForgetCardInfo();
    qint64 programNs = 0, floorNs = 0, libzipNs = 0, statFloorNs = 0, usableNs = 0;
    if (warm) {
        // The first listing fills the cache, the second stands for a folder seen before; the
        // first's cache file is written by then, not during the timed listings.
        FillWholly(*pane, folder, usableNs);
        FillWholly(*pane, folder, usableNs);
        FolderCardInfo::WaitForWrites();
    }
    usableNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (cache != Cache::KeptByPane)
            freshPane();
        // As in a new run of the program, the caches kept in memory are gone.
        if (cache == Cache::FromFile)
            KeptCardInfo::instance().forget();
        if (cache == Cache::Cold)
            ForgetCardInfo();
        timer.start();
        FillWholly(*pane, folder, usableNs);
        programNs += timer.nsecsElapsed();
        // Cache files still being written would slow the floors' passes.
        FolderCardInfo::WaitForWrites();
        timer.start();
        benchmark::DoNotOptimize(FloorPass(files));
        floorNs += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(LibzipPass(files));
        libzipNs += timer.nsecsElapsed();
        if (warm && !StatFloor::TimedPass(folder, size_t(count), statFloorNs))
            state.SkipWithError("the stat floor missed cards");
    }
    if (pane->list()->topLevelItemCount() != count + 2)
        state.SkipWithError("the list does not hold every card");
    if (report && pane->list()->topLevelItem(count)->text(2).isEmpty())
        state.SkipWithError("the list's last card shows no artist");
    const double runs = double(state.iterations());
    state.counters["program_ms"] = programNs / runs / 1e6;
    state.counters["usable_ms"] = usableNs / runs / 1e6;
    state.counters["floor_ms"] = floorNs / runs / 1e6;
    state.counters["libzip_ms"] = libzipNs / runs / 1e6;
    state.counters["ratio_floor"] = double(programNs) / double(std::max<qint64>(1, floorNs));
    state.counters["ratio_libzip"] = double(programNs) / double(std::max<qint64>(1, libzipNs));
    state.counters["us_per_card"] = programNs / runs / 1e3 / count;
    if (warm) {
        state.counters["stat_floor_ms"] = statFloorNs / runs / 1e6;
        state.counters["ratio_stat_floor"]
            = double(programNs) / double(std::max<qint64>(1, statFloorNs));
    }
}

void BM_DetailView(benchmark::State& state)
{
    FillAgainstFloors(state, true, Cache::Cold);
}
void BM_DetailViewWarm(benchmark::State& state)
{
    FillAgainstFloors(state, true, Cache::KeptByPane);
}
void BM_DetailViewWarmFile(benchmark::State& state)
{
    FillAgainstFloors(state, true, Cache::FromFile);
}
void BM_ListView(benchmark::State& state)
{
    FillAgainstFloors(state, false, Cache::Cold);
}

// The card reads of the detail view alone, without the list.
void BM_ReadCardInfo(benchmark::State& state)
{
    const CardFiles files = FilesIn(FolderOf(int(state.range(0))));
    ForgetCardInfo();
    for (auto _ : state)
        for (const QString& path : files.paths)
            benchmark::DoNotOptimize(ReadCardInfo(path));
}

BENCHMARK(BM_ReadCardInfo)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailView)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// A warm listing is short beside the floors' passes: several runs, or one would be all there is.
BENCHMARK(BM_DetailViewWarm)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailViewWarmFile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    g_environment = &environment;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
