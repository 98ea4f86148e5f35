// Filling the card list of a folder of 2,000 cards, against the floor of a bare libzip loop
// reading the same INI entries into memory.
#include "LibzipFloor.h"
#include "base/ProgramState.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/LibraryPane.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int CardCount = 2000;
QString g_folder;

void MakeFolder(const QString& folder)
{
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/card0000.vlm");
    MakeCard(first, SolidPicture(320, 240),
        QByteArray("[Main]\r\nArtist=Ann Artist\r\nKeywords=birthday, flowers, summer\r\n"
                   "[Textbox1]\r\nVisible=Yes\r\nText=Happy birthday\r\n"));
    QFile source(first);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    // Every card holds entries named after card0000; rename the INI entry per card so each
    // card's details are found by its own base name.
    for (int i = 1; i < CardCount; ++i) {
        const QString name = QStringLiteral("card%1").arg(i, 4, 10, QLatin1Char('0'));
        MakeCard(folder + QLatin1Char('/') + name + QStringLiteral(".vlm"), SolidPicture(32, 24),
            QByteArray("[Main]\r\nArtist=Ann Artist\r\nKeywords=birthday, flowers, summer\r\n"));
    }
}

void BM_LibzipFloor(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 total = 0;
        for (int i = 0; i < CardCount; ++i) {
            const QString name = QStringLiteral("card%1").arg(i, 4, 10, QLatin1Char('0'));
            total
                += ReadEntryWithLibzip(g_folder + QLatin1Char('/') + name + QStringLiteral(".vlm"),
                    name + QStringLiteral(".ini"));
        }
        benchmark::DoNotOptimize(total);
    }
}

void FillList(benchmark::State& state, bool report)
{
    ProgramState programState;
    LibraryPane pane(programState);
    pane.setReportView(report);
    for (auto _ : state) {
        pane.FillCardList(g_folder);
        benchmark::DoNotOptimize(pane.list()->topLevelItemCount());
    }
    if (pane.list()->topLevelItemCount() != CardCount + 2)
        state.SkipWithError("the list does not hold every card");
}

void BM_DetailView(benchmark::State& state)
{
    FillList(state, true);
}
void BM_ListView(benchmark::State& state)
{
    FillList(state, false);
}

BENCHMARK(BM_LibzipFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    QApplication app(argc, argv);
    g_folder = environment.path(QStringLiteral("cards"));
    MakeFolder(g_folder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
