// Find over a library of 10,000 cards (or the count given as the first argument, a multiple of
// 2,000) in 200 folders three levels deep: the dialog against its own search, and the search
// against the least work that reads the same INI entries (ZipFloor.h), taken in turn in one run;
// a search the card-info cache answers also against the least work any such cache does
// (StatFloor.h).
#include "CardLibrary.h"
#include "LibzipFloor.h"
#include "StatFloor.h"
#include "ZipFloor.h"
#include "browse/CardSearch.h"
#include "browse/Tfrm_Find.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/NodePaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Top = 2, Middle = 10, Leaves = 10; // 200 folders on the third level
constexpr int Folders = Top * Middle * Leaves;
int CardsPerFolder = 50; // 10,000 cards
int ExpectedHits = Folders * CardsPerFolder / 10;
QStringList g_cards; // every card path, for the floor

void MakeLibrary(const QString& root)
{
    int number = 0;
    for (int a = 0; a < Top; ++a)
        for (int b = 0; b < Middle; ++b)
            for (int c = 0; c < Leaves; ++c) {
                const QString folder
                    = QStringLiteral("%1/Group %2/Set %3/Box %4").arg(root).arg(a).arg(b).arg(c);
                QDir().mkpath(folder);
                g_cards << MakeBenchCards(folder, CardsPerFolder, number);
                number += CardsPerFolder;
            }
}

void BM_LibzipFloor(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& card : g_cards)
            total += ReadEntryWithLibzip(
                card, QFileInfo(card).completeBaseName() + QStringLiteral(".ini"));
        benchmark::DoNotOptimize(total);
    }
}

void BM_CardSearch(benchmark::State& state)
{
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        CardSearch search(
            NodePaths::LibraryRoot(), QStringLiteral("SUMMER"), CardSearch::Field::Keywords);
        search.OnHit = [&hits](const CardSearch::Hit&) { ++hits; };
        search.Run();
    }
    if (hits != ExpectedHits)
        state.SkipWithError("the search missed cards");
}

// The whole Find button: rows added to the list and input let through between entries.
void BM_FindDialog(benchmark::State& state)
{
    Tfrm_Find dialog(LibraryNavigator(nullptr, nullptr));
    dialog.show();
    dialog.findChild<QRadioButton*>(QStringLiteral("rb_Keywords"))->setChecked(true);
    dialog.findBox()->setCurrentText(QStringLiteral("SUMMER"));
    for (auto _ : state)
        dialog.btn_FindClick();
    if (dialog.results()->topLevelItemCount() != ExpectedHits)
        state.SkipWithError("the dialog missed cards");
}

int SearchHits()
{
    int hits = 0;
    CardSearch search(
        NodePaths::LibraryRoot(), QStringLiteral("SUMMER"), CardSearch::Field::Keywords);
    search.OnHit = [&hits](const CardSearch::Hit&) { ++hits; };
    search.Run();
    return hits;
}

qint64 FloorPass()
{
    qint64 total = 0;
    for (const QString& card : g_cards)
        total
            += ReadEntryAtFloor(card, QFileInfo(card).completeBaseName().toUtf8() + ".ini").size();
    return total;
}

// The dialog, its search alone and the floor in turn, so all see the same load. Cold: the
// card-info cache is forgotten before the dialog's search and before the search alone; warm: it
// holds every card.
void FindAgainstFloors(benchmark::State& state, bool warm)
{
    Tfrm_Find dialog(LibraryNavigator(nullptr, nullptr));
    dialog.show();
    dialog.findChild<QRadioButton*>(QStringLiteral("rb_Keywords"))->setChecked(true);
    dialog.findBox()->setCurrentText(QStringLiteral("SUMMER"));
    qint64 dialogNs = 0, searchNs = 0, floorNs = 0, statFloorNs = 0;
    int hits = 0;
    QElapsedTimer timer;
    // The first search of a process pays for what it sets up once (threads, code, the cache
    // folder), so one untimed search goes first; warm, it also fills the cache.
    ForgetCardInfo();
    SearchHits();
    const auto timeDialog = [&] {
        if (!warm)
            ForgetCardInfo();
        timer.start();
        dialog.btn_FindClick();
        dialogNs += timer.nsecsElapsed();
    };
    const auto timeSearch = [&] {
        if (!warm)
            ForgetCardInfo();
        timer.start();
        hits = SearchHits();
        searchNs += timer.nsecsElapsed();
    };
    for (auto _ : state) {
        // Whichever runs straight after the floor's pass over every card is the slower for it,
        // so the dialog and the search take turns at going first, in every iteration.
        for (const bool dialogFirst : { true, false }) {
            if (dialogFirst) {
                timeDialog();
                timeSearch();
            } else {
                timeSearch();
                timeDialog();
            }
            // Cache files still being written would slow the floor's pass.
            FolderCardInfo::WaitForWrites();
            timer.start();
            benchmark::DoNotOptimize(FloorPass());
            floorNs += timer.nsecsElapsed();
            if (warm
                && !StatFloor::TimedPass(
                    NodePaths::LibraryRoot(), size_t(g_cards.size()), statFloorNs))
                state.SkipWithError("the stat floor missed cards");
        }
    }
    if (hits != ExpectedHits || dialog.results()->topLevelItemCount() != ExpectedHits)
        state.SkipWithError("the search missed cards");
    const double runs = 2.0 * double(state.iterations());
    state.counters["dialog_ms"] = dialogNs / runs / 1e6;
    state.counters["search_ms"] = searchNs / runs / 1e6;
    state.counters["floor_ms"] = floorNs / runs / 1e6;
    state.counters["dialog_to_search"] = double(dialogNs) / double(std::max<qint64>(1, searchNs));
    state.counters["search_to_floor"] = double(searchNs) / double(std::max<qint64>(1, floorNs));
    if (warm) {
        state.counters["stat_floor_ms"] = statFloorNs / runs / 1e6;
        state.counters["search_to_stat_floor"]
            = double(searchNs) / double(std::max<qint64>(1, statFloorNs));
    }
}

void BM_FindAgainstFloors(benchmark::State& state)
{
    FindAgainstFloors(state, false);
}
void BM_FindAgainstFloorsWarm(benchmark::State& state)
{
    FindAgainstFloors(state, true);
}

// Several runs where the library allows: one run of the dialog is too short to stand alone.
BENCHMARK(BM_FindAgainstFloors)->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAgainstFloorsWarm)->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibzipFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]).toInt() >= Folders) {
        CardsPerFolder = QByteArray(argv[1]).toInt() / Folders;
        ExpectedHits = Folders * CardsPerFolder / 10;
        argv[1] = argv[0]; // the count is ours, the rest the benchmark library's
        --argc;
        ++argv;
    }
    TestEnvironment environment;
    QApplication app(argc, argv);
    MakeLibrary(NodePaths::LibraryRoot());
    LetCardsSettle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
