// Rendering a 1600 by 1200 card with 20 text boxes of several lines and 10 photos: the whole
// RenderCard (picture, clipboard, temp.jpg) against its floor, and its parts.
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "library/LibraryPane.h"
#include "output/RenderCard.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// Set by OpenCard and deleted at the end of main. Each benchmark here works on this one window, so
// OpenCard has to succeed before any of them runs.
Tfrm_VLMMain* g_window = nullptr;

// Photo-like content, so the JPEG encoder does real work.
QImage Noisy(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so timings of different runs encode the
    // same pictures.
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x + int(random.bounded(40))) % 256, (y + int(random.bounded(40))) % 256,
                (x * y / 97) % 256);
    }
    return image;
}

// The boxes lie on two grids that stay inside the 1600 by 1200 picture. OpenCard checks the
// numbers of boxes written here, 20 and 10, so change both together.
QByteArray CardIni(const QString& photoFolder)
{
    QByteArray ini = "[Main]\r\nArtist=Ann\r\n";
    for (int n = 1; n <= 20; ++n) {
        // Four columns by five rows: n = 6 gives column 1, row 1, so Left 410 and Top 250. The
        // last box, n = 20, starts at 1190, 940 and ends at 1550, 1140.
        const int column = (n - 1) % 4, row = (n - 1) / 4;
        ini += "[Textbox" + QByteArray::number(n)
            + "]\r\nVisible=Yes\r\nLeft=" + QByteArray::number(20 + column * 390)
            + "\r\nTop=" + QByteArray::number(20 + row * 230) + "\r\nWidth=360\r\nHeight=200\r\n"
            + "Font Name=Arial\r\nFont Size=" + QByteArray::number(12 + n % 8) + "\r\nAlignment="
            + QByteArray::number(n % 3) + "\r\nFont Color=" + QByteArray::number(n * 40000)
            + "\r\nText=Happy birthday to the best friend anyone could wish for!|r|n"
              "May your year be full of sunshine, laughter and cake.|r|nWith love from all of "
              "us\r\n";
    }
    for (int n = 1; n <= 10; ++n) {
        // Five columns by two rows: n = 10 gives column 4, row 1, so Left 1270 and Top 890. The
        // photos overlap the lower text boxes.
        const int column = (n - 1) % 5, row = (n - 1) / 5;
        const QString photo = photoFolder + QStringLiteral("/photo%1.jpg").arg(n);
        ini += "[Picturebox" + QByteArray::number(n)
            + "]\r\nVisible=Yes\r\nLeft=" + QByteArray::number(30 + column * 310)
            + "\r\nTop=" + QByteArray::number(600 + row * 290)
            + "\r\nWidth=280\r\nHeight=260\r\nFilename=" + photo.toUtf8() + "\r\nImageLeft=-"
            + QByteArray::number(n * 7) + "\r\nImageTop=" + QByteArray::number(n % 3) + "\r\n";
    }
    return ini;
}

// Makes the photos and the card, then opens it through the window's own folder tree. Returns false
// when the folder is not in the tree or the box counts differ, and main then runs no benchmark.
bool OpenCard(const TestEnvironment& environment)
{
    const QString photos = environment.path(QStringLiteral("photos"));
    QDir().mkpath(photos);
    // The INI holds only the paths of these photos, so they must be on disk before the card is
    // opened. Each has its own seed and so its own content.
    for (int n = 1; n <= 10; ++n)
        PictureIO::Save(Noisy(640, 480, n), photos + QStringLiteral("/photo%1.jpg").arg(n));
    MakeCard(environment.programFolder() + QStringLiteral("/Cards And Stationery/Cards/big.vlm"),
        Noisy(1600, 1200, 99), CardIni(photos));
    Settings::AppendPromo.write(true);

    g_window = new Tfrm_VLMMain;
    // The spy is connected before show(), or a signal sent during show() would be missed.
    QSignalSpy finished(g_window, &Tfrm_VLMMain::startupFinished);
    g_window->show();
    // Waiting after the signal has already come would sit out the whole five seconds for a second
    // one.
    if (finished.isEmpty())
        finished.wait(5000);
    QTreeWidget* tree = g_window->library()->tree();
    const auto found
        = tree->findItems(QStringLiteral("Cards"), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->setCurrentItem(found.first());
    // Selecting the item alone is not relied on: the click handler is called directly, and the
    // canvas is read as soon as it returns.
    g_window->library()->TreeView1Click();
    const CanvasState& state = g_window->canvas()->state();
    return state.textBoxCount == 20 && state.pictureBoxCount == 10;
}

void BM_RenderCard(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_window->RenderCard());
    // Checked once after the timed loop. The picture expected on the clipboard is 34 rows taller
    // than the card's 1200.
    if (QGuiApplication::clipboard()->image().size() != QSize(1600, 1234) || OutputIsBitmap)
        state.SkipWithError("not the expected picture");
}

void BM_GatherLayers(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GatherCardLayers(*g_window->canvas(), g_window->state().OpenCard));
}

void BM_DrawPicture(benchmark::State& state)
{
    // Gathered once outside the loop, so only the drawing is timed.
    const CardLayers layers = GatherCardLayers(*g_window->canvas(), g_window->state().OpenCard);
    for (auto _ : state)
        benchmark::DoNotOptimize(CardRenderer::Render(layers));
}

void BM_WriteJpeg(benchmark::State& state)
{
    // Rendered beforehand, which leaves just the encoding and writing of the file in the loop.
    const QImage picture
        = CardRenderer::Render(GatherCardLayers(*g_window->canvas(), g_window->state().OpenCard));
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureIO::SaveScratch(picture, RenderedCardFile(false)));
}

// The least work a render needs: the same text drawn with QPainter alone, and the same picture
// encoded as JPEG at quality 100 into memory.
void RenderFloor(const CardLayers& layers, const QImage& rendered)
{
    QImage canvas(CardRenderer::OutputSize(layers), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        for (const CardText& text : layers.texts) {
            painter.setFont(CardFont(text.font, painter));
            painter.setPen(text.color);
            const int step = painter.fontMetrics().lineSpacing();
            // drawText places the baseline at the point, so the first line moves down by the
            // ascent. With an ascent of 15 and a spacing of 18, text at y = 20 gets baselines at
            // 35, 53 and so on.
            QPoint at = text.position + QPoint(0, painter.fontMetrics().ascent());
            for (const QString& line : text.lines) {
                painter.drawText(at, line);
                at.ry() += step;
            }
        }
    }
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setQuality(100);
    // Encodes the picture handed in, not the canvas drawn above, so the encoder gets the full card
    // with its photos.
    benchmark::DoNotOptimize(writer.write(rendered));
}

// The program's whole render and its floor taken in turn in one run, so both see the same load.
void BM_RenderAgainstFloor(benchmark::State& state)
{
    // Prepared before the loop, so the floor is not charged for gathering or rendering.
    const CardLayers layers = GatherCardLayers(*g_window->canvas(), g_window->state().OpenCard);
    const QImage rendered = CardRenderer::Render(layers);
    qint64 programNs = 0, floorNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(g_window->RenderCard());
        programNs += timer.nsecsElapsed();
        timer.start();
        RenderFloor(layers, rendered);
        floorNs += timer.nsecsElapsed();
    }
    // The time the benchmark library reports covers program and floor together; these counters
    // separate them. 300,000,000 ns over 3 runs is 100 ms.
    const double runs = double(state.iterations());
    state.counters["program_ms"] = programNs / runs / 1e6;
    state.counters["floor_ms"] = floorNs / runs / 1e6;
    state.counters["ratio"] = floorNs > 0 ? double(programNs) / double(floorNs) : 0.0;
}

// The same write waiting for the disk, as a file the user keeps is written.
void BM_WriteJpegSynced(benchmark::State& state)
{
    const QImage picture
        = CardRenderer::Render(GatherCardLayers(*g_window->canvas(), g_window->state().OpenCard));
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureIO::Save(picture, RenderedCardFile(false)));
}

BENCHMARK(BM_RenderAgainstFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJpegSynced)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept. This must come before the application object, which
    // reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    VellomaApplication app(argc, argv);
    if (!OpenCard(environment)) {
        fprintf(stderr, "the card did not open with its 20 text boxes and 10 picture boxes\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go while the application object still exists, so the window is deleted before
    // main returns.
    delete g_window;
    return 0;
}
