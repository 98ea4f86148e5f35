// Start-up to the first paint of the main window with a card open and one folder of many cards
// in the detail view, against a bare QMainWindow showing the same card's picture; and the peak
// resident memory of each, against the bare window plus 1 KB per card. Every figure comes from
// a process of its own, started in turn: the bare window, the program with its card-info cache
// forgotten (cold) and the program again with the cache the run before left (warm). The time
// runs from the start of the process to its first paint; each process then waits for the
// detail view to be filled, so its peak memory holds every row. Fifteen rounds (three at 50,000
// cards) give each time as the median of its runs: on a shared machine single runs of the bare
// window alone range over half its time.
//
// Usage: bench_startup [count...]   (cards in the folder; 1000 10000 20000 50000 by default)
//        bench_startup --prepare count  (only makes the folder and settings in the current
//                                        environment, for profiling one child by hand:
//                                        bench_startup --child program)
#include "CardLibrary.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/TestEnvironment.h"
#include "library/LibraryPane.h"
#include "library/NodePaths.h"
#include "packs/PackInstaller.h"
#include "packs/Tfrm_DefaultPack.h"
#include "platform/ZipComponent.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString ChildFlag = QStringLiteral("--child");
constexpr int ChildTimeoutMs = 10 * 60 * 1000;

qint64 MonotonicNs()
{
    struct timespec now { };
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long PeakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Notes the first paint of any widget of one window.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    qint64 paintedNs() const { return m_paintedNs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_paintedNs == 0 && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window)
            m_paintedNs = MonotonicNs();
        return false;
    }

private:
    QWidget* m_window;
    qint64 m_paintedNs = 0;
};

// Runs until painted and done(), then closes the window; prints what the parent reads.
int RunUntilPainted(QApplication& app, QWidget& window, const std::function<bool()>& done)
{
    PaintProbe probe(&window);
    QTimer poll;
    bool closed = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (probe.paintedNs() == 0 || !done())
            return;
        if (!closed)
            window.close();
        closed = true;
        // Again at every tick: the start-up's own processEvents may run this before exec(),
        // where exit() does nothing; quit() would ask every window again.
        app.exit(0);
    });
    poll.start(5);
    window.show();
    app.exec();
    std::printf("painted_ns=%lld rss_kb=%ld\n", probe.paintedNs(), PeakRssKb());
    return 0;
}

int RunBareWindow(int argc, char** argv, const QString& cardPath)
{
    QApplication app(argc, argv);
    QByteArray picture;
    ZipComponent zip;
    zip.ZipFilename = cardPath;
    if (!zip.ReadEntry(BenchCardName(0).chopped(4) + QStringLiteral(".jpg"), picture, 1 << 26))
        return 1;
    QMainWindow window;
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(QImage::fromData(picture)));
    window.setCentralWidget(label);
    window.resize(900, 600);
    return RunUntilPainted(app, window, [] { return true; });
}

int RunProgram(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    Tfrm_VLMMain window;
    return RunUntilPainted(
        app, window, [&window] { return !window.library()->isFillingDetails(); });
}

struct ChildFigures {
    double ms = 0; // process start to first paint
    double rssKb = 0;
};

// One child process; none when it failed.
std::optional<ChildFigures> RunChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startNs = MonotonicNs();
    child.start(QCoreApplication::applicationFilePath(), QStringList { ChildFlag } + arguments);
    if (!child.waitForFinished(ChildTimeoutMs) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    qint64 paintedNs = 0;
    long rssKb = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "painted_ns=%lld rss_kb=%ld",
            &paintedNs, &rssKb)
            != 2
        || paintedNs == 0)
        return std::nullopt;
    return ChildFigures { (paintedNs - startNs) / 1e6, double(rssKb) };
}

// The runs of one kind: their median time, robust to a run that met a busy moment, and their
// largest peak memory.
struct Runs {
    QList<double> ms; // process start to first paint
    double rssKb = 0;
    void add(const ChildFigures& figures)
    {
        ms << figures.ms;
        rssKb = std::max(rssKb, figures.rssKb);
    }
    double medianMs() const
    {
        if (ms.isEmpty())
            return 0;
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const qsizetype middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted.at(middle)
                                 : (sorted.at(middle - 1) + sorted.at(middle)) / 2;
    }
};

// The folder holds count cards and is the one the program opens at start, in the detail view,
// with its first card open.
QString PrepareFolder(int count)
{
    const QString folder = NodePaths::LibraryRoot() + QStringLiteral("/Big");
    QDir().mkpath(folder);
    const int present = int(QDir(folder).entryList({ QStringLiteral("*.vlm") }).size());
    if (present < count) {
        MakeBenchCards(folder, count - present, present);
        LetCardsSettle();
    }
    // A user with a big library installed the welcome pack long ago: without its record every
    // start would show the welcome window for its half second.
    if (!PackInstaller::WriteRecord(
            Tfrm_DefaultPack::PackFileName, QStringLiteral("VLM Welcome Pack"), 0))
        std::printf("the welcome pack's record could not be written\n");
    Settings::ListView.write(QStringLiteral("vsReport"));
    Settings::LastFolder.write(1); // the library root is 0
    Settings::LastVlm.write(1);
    return folder;
}

bool MeasureCount(int count)
{
    const QString folder = PrepareFolder(count);
    const QString card = folder + QLatin1Char('/') + BenchCardName(0);
    const int rounds = count >= 50000 ? 3 : 15;
    Runs bare, cold, warm;
    for (int round = 0; round < rounds; ++round) {
        const auto bareRun = RunChild({ QStringLiteral("bare"), card });
        ForgetCardInfo();
        const auto coldRun = RunChild({ QStringLiteral("program") });
        const auto warmRun = RunChild({ QStringLiteral("program") });
        if (!bareRun || !coldRun || !warmRun) {
            std::printf("cards=%d: a child process failed\n", count);
            return false;
        }
        bare.add(*bareRun);
        cold.add(*coldRun);
        warm.add(*warmRun);
    }
    const double budgetKb = bare.rssKb + count;
    std::printf("cards=%-6d first paint: bare %.0f ms, cold %.0f ms (%.2fx), warm %.0f ms "
                "(%.2fx) | peak RSS: bare %.0f MB, program %.0f MB, %.2fx (bare + 1 KB per "
                "card = %.0f MB)\n",
        count, bare.medianMs(), cold.medianMs(), cold.medianMs() / bare.medianMs(), warm.medianMs(),
        warm.medianMs() / bare.medianMs(), bare.rssKb / 1024, cold.rssKb / 1024,
        cold.rssKb / budgetKb, budgetKb / 1024);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QString::fromLocal8Bit(argv[1]) == ChildFlag) {
        const QString mode = QString::fromLocal8Bit(argv[2]);
        if (mode == QLatin1String("bare") && argc >= 4)
            return RunBareWindow(argc, argv, QString::fromLocal8Bit(argv[3]));
        if (mode == QLatin1String("program"))
            return RunProgram(argc, argv);
        return 2;
    }
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--prepare")) {
        QApplication app(argc, argv);
        PrepareFolder(QString::fromLocal8Bit(argv[2]).toInt());
        return 0;
    }
    TestEnvironment environment;
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]).toInt();
    if (counts.isEmpty())
        counts = { 1000, 10000, 20000, 50000 };
    std::sort(counts.begin(), counts.end());
    bool ok = true;
    for (int count : counts)
        ok = MeasureCount(count) && ok;
    return ok ? 0 : 1;
}
