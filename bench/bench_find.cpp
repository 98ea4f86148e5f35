// Find over a library of 10,000 cards in 200 folders three levels deep, against the floor of a
// bare libzip loop reading the same 10,000 INI entries into memory.
#include "LibzipFloor.h"
#include "browse/CardSearch.h"
#include "browse/Tfrm_Find.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/NodePaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Top = 2, Middle = 10, Leaves = 10; // 200 folders on the third level
constexpr int CardsPerFolder = 50; // 10,000 cards
constexpr int ExpectedHits = Top * Middle * Leaves * CardsPerFolder / 10;
QStringList g_cards; // every card path, for the floor

void MakeLibrary(const QString& root)
{
    const QByteArray picture = JpegBytes(SolidPicture(64, 48));
    int number = 0;
    for (int a = 0; a < Top; ++a)
        for (int b = 0; b < Middle; ++b)
            for (int c = 0; c < Leaves; ++c) {
                const QString folder
                    = QStringLiteral("%1/Group %2/Set %3/Box %4").arg(root).arg(a).arg(b).arg(c);
                for (int i = 0; i < CardsPerFolder; ++i, ++number) {
                    const QString path = QStringLiteral("%1/card%2.vlm")
                                             .arg(folder)
                                             .arg(number, 5, 10, QLatin1Char('0'));
                    const QByteArray keywords
                        = number % 10 == 0 ? "birthday, Summer, flowers" : "birthday, flowers";
                    MakeCardFromBytes(path, picture,
                        "[Main]\r\nArtist=Ann Artist\r\nKeywords=" + keywords
                            + "\r\n[Textbox1]\r\nVisible=Yes\r\nText=Happy birthday\r\n");
                    g_cards << path;
                }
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

BENCHMARK(BM_LibzipFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    QApplication app(argc, argv);
    MakeLibrary(NodePaths::LibraryRoot());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
