/*
 * Runs WorkInParts over index ranges and checks that the parts cover each index once, that a
 * failure leaves only after the other parts have ended, and that work still completes with the
 * shared thread pool full. Atomic counters record what the parts did, because the lambdas may run
 * on several threads at once. The last test also covers RunApart.
 */
#include "base/RunApart.h"
#include "base/WorkInParts.h"

#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

class WorkInPartsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIndexOnce_data();
    void everyIndexOnce();
    void failedPartWaitsForTheOthers();
    void partsGetDoneWhileThePoolIsBusy();
};

void WorkInPartsTest::everyIndexOnce_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<int>("parts");
    QTest::newRow("nothing") << qsizetype(0) << 4;
    QTest::newRow("one index, many parts") << qsizetype(1) << 4;
    QTest::newRow("more parts than indexes") << qsizetype(3) << 8;
    QTest::newRow("no parts asked") << qsizetype(5) << 0;
    QTest::newRow("one part") << qsizetype(5) << 1;
    QTest::newRow("uneven parts") << qsizetype(10) << 3;
    QTest::newRow("many") << qsizetype(10000) << 4;
}

void WorkInPartsTest::everyIndexOnce()
{
    QFETCH(qsizetype, count);
    QFETCH(int, parts);
    // The extra element keeps the array from being empty when the count is 0; the counters start
    // at zero.
    const auto seen = std::make_unique<std::atomic<int>[]>(size_t(count) + 1);
    WorkInParts(count, parts, [&](qsizetype from, qsizetype to) {
        QVERIFY(from >= 0 && from <= to && to <= count);
        for (qsizetype i = from; i < to; ++i)
            ++seen[size_t(i)];
    });
    for (qsizetype i = 0; i < count; ++i)
        QCOMPARE(seen[size_t(i)].load(), 1);
}

void WorkInPartsTest::failedPartWaitsForTheOthers()
{
    constexpr int Parts = 4;
    std::atomic<int> finished { 0 };
    bool thrown = false;
    try {
        // Four indexes in four parts give one index to a part, so exactly one part starts at 1 and
        // throws while three sleep and then count themselves.
        WorkInParts(Parts, Parts, [&](qsizetype from, qsizetype) {
            if (from == 1)
                throw std::runtime_error("part failed");
            // The others take a while: the failure must not leave before they are done.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++finished;
        });
    } catch (const std::runtime_error&) {
        thrown = true;
        QCOMPARE(finished.load(), Parts - 1);
    }
    QVERIFY(thrown);
}

// Every thread of the shared pool taken by works that wait: the parts, and a work apart, are
// done on the waiting thread, each once, rather than wait for a thread.
void WorkInPartsTest::partsGetDoneWhileThePoolIsBusy()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> waiting { 0 };
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([released, &waiting] {
            ++waiting;
            released.wait();
        });
    // The parts must not start before the pool is full: with a thread still free they could run
    // there and the test would prove nothing.
    QTRY_COMPARE(waiting.load(), pool->maxThreadCount());
    const auto seen = std::make_unique<std::atomic<int>[]>(100);
    WorkInParts(100, 4, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            ++seen[size_t(i)];
    });
    std::atomic<int> runs { 0 };
    Apart<int> apart = RunApart([&runs] { return ++runs; });
    QCOMPARE(apart.get(), 1);
    release.set_value();
    // Waiting for the pool first lets a second, queued run of the work apart show up in the count.
    pool->waitForDone();
    QCOMPARE(runs.load(), 1);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(seen[size_t(i)].load(), 1);
}

QTEST_GUILESS_MAIN(WorkInPartsTest)
#include "tst_workinparts.moc"
