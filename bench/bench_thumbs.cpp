// The thumbnail window over a folder of 500 cards with 1600 by 1200 JPEG pictures: time to the
// first screen of thumbnails, to all loaded, and the longest the window leaves input waiting;
// with an empty thumbnail cache (every picture decoded) and with the cache the first visit
// filled (none decoded). In turn with each visit, the floor: every picture entry read with the
// least work (ZipFloor.h) and decoded straight to thumbnail size, on every core.
#include "ZipFloor.h"
#include "browse/Tfrm_Thumb.h"
#include "browse/ThumbGrid.h"
#include "browse/ThumbPanel.h"
#include "browse/ThumbnailCache.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/NodePaths.h"
#include "platform/PictureIO.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int CardCount = 500;
qint64 g_jpegBytes = 0;

// Processor time of the whole process, every thread, in milliseconds.
double ProcessCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Gradients and grain, so the JPEG is as costly to decode as a photograph.
QImage PhotoLike()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24)) - 12;
            const QColor c(line[x]);
            line[x] = qRgb(qBound(0, c.red() + grain, 255), qBound(0, c.green() + grain, 255),
                qBound(0, c.blue() + grain, 255));
        }
    }
    return image;
}

QString g_folder;

QString CardPath(int number)
{
    return QStringLiteral("%1/card%2.vlm").arg(g_folder).arg(number, 3, 10, QLatin1Char('0'));
}

bool DecodeAtFloor(int number, int side)
{
    QByteArray jpeg = ReadEntryAtFloor(CardPath(number),
        QStringLiteral("card%1.jpg").arg(number, 3, 10, QLatin1Char('0')).toUtf8());
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(
        PictureIO::FittedSize(reader.size(), QSize(side, side), PictureIO::FitIn::IfLarger));
    return !reader.read().isNull();
}

// Milliseconds for every card's thumbnail at the floor; negative when one failed.
double ThumbnailFloorMs()
{
    const int side = ThumbnailCache(ThumbGrid::PictureSize).size();
    QElapsedTimer clock;
    clock.start();
    std::atomic<int> next { 0 };
    std::atomic<int> decoded { 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < CardCount; i = next++)
                decoded += DecodeAtFloor(i, side) ? 1 : 0;
        });
    for (std::thread& worker : workers)
        worker.join();
    return decoded == CardCount ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

void MakeFolder(const QString& folder)
{
    g_folder = folder;
    const QByteArray picture = JpegBytes(PhotoLike());
    g_jpegBytes = picture.size();
    for (int i = 0; i < CardCount; ++i)
        MakeCardFromBytes(CardPath(i), picture, "[Main]\r\nArtist=Ann\r\n");
}

bool FirstScreenShown(const ThumbPanel* panel)
{
    const int end = panel->endShown();
    for (int i = panel->firstShown(); i < end; ++i)
        if (!panel->hasPicture(i))
            return false;
    return end > 0;
}

QString ThumbnailCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/thumbnails");
}

void BM_ThumbnailFolder(benchmark::State& state)
{
    const bool cached = state.range(0) != 0;
    double firstScreen = 0, longestWait = 0, cpu = 0, floorMs = 0, programMs = 0;
    for (auto _ : state) {
        const double floor = ThumbnailFloorMs();
        if (floor < 0)
            state.SkipWithError("the floor could not decode every picture");
        floorMs += floor;
        if (!cached)
            QDir(ThumbnailCacheFolder()).removeRecursively();
        auto* window = new Tfrm_Thumb(LibraryNavigator(nullptr, nullptr));
        window->show();
        QCoreApplication::processEvents();
        QTreeWidgetItem* node = window->tree()->topLevelItem(0)->child(0);

        QElapsedTimer clock, sinceTick;
        qint64 first = -1, gap = 0;
        QTimer ticker; // stands for the user's input: how long does it wait?
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = qMax(gap, sinceTick.restart());
            if (first < 0 && FirstScreenShown(window->panel()))
                first = clock.elapsed();
        });
        bool done = false;
        QObject::connect(window, &Tfrm_Thumb::loadingFinished, [&] { done = true; });
        const double cpuBefore = ProcessCpuMs();
        clock.start();
        sinceTick.start();
        ticker.start();
        window->tree()->setCurrentItem(node);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(clock.elapsed() / 1000.0);
        programMs += double(clock.nsecsElapsed()) / 1e6;
        cpu += ProcessCpuMs() - cpuBefore;
        if (first < 0)
            first = clock.elapsed();
        firstScreen += first;
        longestWait = qMax(longestWait, double(gap));
        if (window->loadedCount() != CardCount)
            state.SkipWithError("not every thumbnail was loaded");
        window->close();
        QCoreApplication::processEvents();
    }
    state.counters["first_screen_ms"] = firstScreen / double(state.iterations());
    state.counters["longest_input_wait_ms"] = longestWait;
    state.counters["process_cpu_ms"] = cpu / double(state.iterations());
    state.counters["jpeg_kb"] = double(g_jpegBytes) / 1024.0;
    state.counters["floor_ms"] = floorMs / double(state.iterations());
    state.counters["ratio_floor"] = programMs / std::max(1.0, floorMs);
}

// Argument 0: the cache emptied before every visit; 1: the cache filled by the visit before.
BENCHMARK(BM_ThumbnailFolder)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    QApplication app(argc, argv);
    MakeFolder(NodePaths::LibraryRoot() + QStringLiteral("/Big"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
