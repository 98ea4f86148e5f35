#include "card/CacheFileWriter.h"
#include "card/CardInfoCache.h"
#include "card/KeptCardInfo.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/CardDetailsWork.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <future>

namespace {

// What happens between filling the cache and asking again. The first three change cards, the last
// two damage the cache file.
enum class Change {
    RewrittenInTheSameSecond,
    Renamed,
    ReplacedBySameSize,
    CacheTruncated,
    CacheGarbage
};

// Changes a cache kept in memory between listings must see.
enum class KeptChange {
    None,
    RewrittenInTheSameSecond,
    Renamed,
    ReplacedBySameSize,
    HardLinkWrittenElsewhere,
    LinkedFileWritten
};

// Both cards are the same size: the same texts' lengths.
QByteArray Ini(const char* artist, const char* keywords)
{
    return QByteArray("[Main]\r\nArtist=") + artist + "\r\nKeywords=" + keywords + "\r\n";
}

// Builds a card under the given name in the scratch folder and returns its bytes, or none if it
// can't be read. The name matters, because the INI inside has to match the card that will hold the
// bytes.
QByteArray CardBytes(const QString& scratchFolder, const QString& name, const QByteArray& ini)
{
    const QString path = scratchFolder + QLatin1Char('/') + name;
    MakeCardFromBytes(path, QByteArray("picture"), ini);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// At the start of this minute, and that many nanoseconds.
bool SetTime(const QString& path, long nanoseconds)
{
    struct timespec times[2] {};
    // Rounding down gives calls within one minute the same second: 1000000125 / 60 * 60 is
    // 1000000080. Two such calls then differ only in their nanoseconds.
    times[0].tv_sec = times[1].tv_sec = (::time(nullptr) / 60) * 60;
    times[0].tv_nsec = times[1].tv_nsec = nanoseconds;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Writes over the file's own bytes, so it stays the same file (inode).
bool RewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

class CardInfoCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void answersFollowTheCards_data();
    void answersFollowTheCards();
    void cardChangedJustNowIsReadEveryTime();
    void onlyAWholeListingLeavesCardsOut();
    void cardsReadWhileTheCacheLoadsAreLearned();
    void removedCacheFolderIsMadeAgain();
    void listedCacheFilesStandForTheirFolders();
    void writeHeldUpIsDoneByItsReader();
    void detailsFromTheCacheKeepTheCardsSize();
    void listingAnsweredWhollyChangesNothing();
    void keptCacheFollowsTheCards_data();
    void keptCacheFollowsTheCards();

private:
    QString card(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    // What a fresh cache answers for each card, then what the cache alone holds. Its clock runs
    // an hour ahead unless the test wants the real one, so cards written now count as settled.
    QList<CardInfo> answers(const QStringList& names) const;
    QList<std::optional<CardInfo>> cachedAnswers(const QStringList& names) const;
    // Ends a listing that asked for every card, as a list does once filled; whether the cache
    // it leaves behind then holds every one of names.
    bool endWholeListing(CardDetailsWork& work, const QStringList& names) const;
    std::function<qint64()> clock() const;

    TestEnvironment m_env;
    bool m_realClock = false;
    QString m_folder;
    QString m_scratch;
    // Numbers the folders, so that a test never meets the cards of an earlier one, nor their cache
    // file.
    int m_round = 0;
};

void CardInfoCacheTest::init()
{
    ++m_round;
    // Undoes the setting of cardChangedJustNowIsReadEveryTime, which would otherwise carry over to
    // the tests after it.
    m_realClock = false;
    m_folder = m_env.path(QStringLiteral("cards%1/Birthday").arg(m_round));
    m_scratch = m_env.path(QStringLiteral("scratch%1").arg(m_round));
    QVERIFY(QDir().mkpath(m_folder) && QDir().mkpath(m_scratch));
}

std::function<qint64()> CardInfoCacheTest::clock() const
{
    if (m_realClock)
        return WallClockNs;
    // One hour is 3600 * 1,000,000,000 ns. The LL keeps the product from overflowing a 32-bit int.
    return [] { return WallClockNs() + 3600LL * 1'000'000'000; };
}

QList<CardInfo> CardInfoCacheTest::answers(const QStringList& names) const
{
    // A new cache for each call: it loads what earlier ones saved, and saves its own changes when
    // it goes out of scope.
    FolderCardInfo cache(m_folder, clock());
    QList<CardInfo> infos;
    for (const QString& name : names)
        infos << cache.info(name);
    return infos;
}

QList<std::optional<CardInfo>> CardInfoCacheTest::cachedAnswers(const QStringList& names) const
{
    // Uses cached instead of info, so a card the cache can't vouch for gives an empty optional and
    // is not read from its file.
    const FolderCardInfo cache(m_folder, clock());
    QList<std::optional<CardInfo>> infos;
    for (const QString& name : names)
        infos << cache.cached(name);
    return infos;
}

bool CardInfoCacheTest::endWholeListing(CardDetailsWork& work, const QStringList& names) const
{
    std::unique_ptr<FolderCardInfo> cache = work.finish();
    // Must come before the reset: it marks the listing as complete, which lets the save drop cards
    // nobody asked about.
    cache->askedForEveryCard();
    cache.reset(); // its changes go to its file
    const QList<std::optional<CardInfo>> cached = cachedAnswers(names);
    return std::all_of(cached.begin(), cached.end(), [](const auto& info) { return bool(info); });
}

void CardInfoCacheTest::answersFollowTheCards_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("rewritten in the same second") << Change::RewrittenInTheSameSecond;
    QTest::newRow("renamed") << Change::Renamed;
    QTest::newRow("replaced by a card of the same size") << Change::ReplacedBySameSize;
    QTest::newRow("cache file truncated") << Change::CacheTruncated;
    QTest::newRow("cache file overwritten") << Change::CacheGarbage;
}

void CardInfoCacheTest::answersFollowTheCards()
{
    QFETCH(Change, change);
    const QString a = QStringLiteral("a.vlm"), b = QStringLiteral("b.vlm");
    const QByteArray anna = CardBytes(m_scratch, a, Ini("Anna", "rose"));
    const QByteArray cara = CardBytes(m_scratch, a, Ini("Cara", "iris"));
    // With equal sizes, a change of card can't be noticed by its size.
    QCOMPARE(anna.size(), cara.size());
    QVERIFY(RewriteInPlace(card(a), anna));
    QVERIFY(RewriteInPlace(card(b), CardBytes(m_scratch, b, Ini("Bert", "lily"))));
    QVERIFY(SetTime(card(a), 100));
    QVERIFY(SetTime(card(b), 100));
    // This call fills the cache from the cards and saves it.
    QCOMPARE(answers({ a, b }).at(1).Artist, QStringLiteral("Bert"));
    // The second time the cache alone answers.
    const auto cached = cachedAnswers({ a, b });
    QVERIFY(cached.at(0) && cached.at(1));
    QCOMPARE(cached.at(0)->Keywords, QStringLiteral("rose"));

    QStringList now { a, b };
    // Right for the three changes that put Cara's bytes under a.vlm. The two that damage the cache
    // leave the cards alone and set it back to Anna.
    QString artistOfA = QStringLiteral("Cara");
    const QString cacheFile = FolderCardInfo::CacheFile(m_folder);
    switch (change) {
    case Change::RewrittenInTheSameSecond:
        // Same inode, same size and usually the same second: 100 against 900 nanoseconds is the
        // difference left to notice.
        QVERIFY(RewriteInPlace(card(a), cara));
        QVERIFY(SetTime(card(a), 900));
        break;
    case Change::Renamed:
        // a.vlm goes to c.vlm (where it has no INI of its name); another card takes its name.
        QVERIFY(QFile::rename(card(a), card(QStringLiteral("c.vlm"))));
        QVERIFY(RewriteInPlace(card(QStringLiteral("other")), cara));
        QVERIFY(SetTime(card(QStringLiteral("other")), 100));
        QVERIFY(QFile::rename(card(QStringLiteral("other")), card(a)));
        now << QStringLiteral("c.vlm");
        break;
    case Change::ReplacedBySameSize:
        // Size and time stamp match the old card, so the new file's inode has to give it away.
        QVERIFY(RewriteInPlace(card(QStringLiteral("new.tmp")), cara));
        QVERIFY(SetTime(card(QStringLiteral("new.tmp")), 100));
        // The system's rename replaces an existing file, whereas QFile::rename would refuse
        // because a.vlm is there.
        QCOMPARE(::rename(QFile::encodeName(card(QStringLiteral("new.tmp"))).constData(),
                     QFile::encodeName(card(a)).constData()),
            0);
        break;
    case Change::CacheTruncated:
    case Change::CacheGarbage: {
        QFile file(cacheFile);
        const qint64 size = file.size();
        QVERIFY(size > 0);
        // ReadWrite keeps the contents, so one case can cut the file in half and the other can
        // overwrite it at its full length. The file is closed at the end of this block, before the
        // cache is loaded again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change == Change::CacheTruncated)
            QVERIFY(file.resize(size / 2));
        else
            QCOMPARE(file.write(QByteArray(int(size), '\xA5')), size);
        artistOfA = QStringLiteral("Anna");
        break;
    }
    }

    const QList<CardInfo> after = answers(now);
    QCOMPARE(after.first().Artist, artistOfA);
    // Rebuilt: the cache alone answers again, with what the cards hold.
    const auto rebuilt = cachedAnswers(now);
    for (qsizetype i = 0; i < now.size(); ++i) {
        // Read straight from the card, past the cache, as the standard for both answers.
        const CardInfo truth = ReadCardInfo(card(now.at(i)));
        QCOMPARE(after.at(i).Artist, truth.Artist);
        QCOMPARE(after.at(i).Keywords, truth.Keywords);
        // Holds for c.vlm too, whose details are empty: that a card has nothing to tell is itself
        // an answer worth keeping.
        QVERIFY2(rebuilt.at(i), qPrintable(now.at(i)));
        QCOMPARE(rebuilt.at(i)->Artist, truth.Artist);
        QCOMPARE(rebuilt.at(i)->Keywords, truth.Keywords);
    }
}

void CardInfoCacheTest::cardChangedJustNowIsReadEveryTime()
{
    // With the real clock the cards are too new for their time stamps to be relied on, as a second
    // write could get the same stamp.
    m_realClock = true;
    const QByteArray anna = CardBytes(m_scratch, QStringLiteral("a.vlm"), Ini("Anna", "rose"));
    const QByteArray cara = CardBytes(m_scratch, QStringLiteral("a.vlm"), Ini("Cara", "iris"));
    const QStringList names { QStringLiteral("a.vlm") };
    QVERIFY(RewriteInPlace(card(QStringLiteral("a.vlm")), anna));
    QCOMPARE(answers(names).first().Artist, QStringLiteral("Anna"));
    // The answer was given but not kept. Had it been, the rewrite below could go unnoticed and
    // Anna would be returned for Cara's card.
    QVERIFY(!cachedAnswers(names).first());
    // The same size, most likely the same time stamp: still read from the card.
    QVERIFY(RewriteInPlace(card(QStringLiteral("a.vlm")), cara));
    QCOMPARE(answers(names).first().Artist, QStringLiteral("Cara"));
}

void CardInfoCacheTest::onlyAWholeListingLeavesCardsOut()
{
    const QString a = QStringLiteral("a.vlm"), b = QStringLiteral("b.vlm");
    QVERIFY(RewriteInPlace(card(a), CardBytes(m_scratch, a, Ini("Anna", "rose"))));
    QVERIFY(RewriteInPlace(card(b), CardBytes(m_scratch, b, Ini("Bert", "lily"))));
    QVERIFY(SetTime(card(a), 100) && SetTime(card(b), 100));
    // Fills the cache with both cards; the answers themselves don't matter here.
    answers({ a, b });
    {
        // A listing stopped after the first card.
        FolderCardInfo cache(m_folder, clock());
        QCOMPARE(cache.info(a).Artist, QStringLiteral("Anna"));
    }
    // The listing above never said it was complete, so b's entry must outlast its save.
    QVERIFY(cachedAnswers({ b }).first());
    {
        // A whole listing of a folder b has left.
        FolderCardInfo cache(m_folder, clock());
        QCOMPARE(cache.info(a).Artist, QStringLiteral("Anna"));
        cache.askedForEveryCard();
    }
    QVERIFY(!cachedAnswers({ b }).first());
    QVERIFY(cachedAnswers({ a }).first());
}

void CardInfoCacheTest::cardsReadWhileTheCacheLoadsAreLearned()
{
    QStringList names;
    for (int i = 0; i < 40; ++i) { // enough for a worker
        names << QStringLiteral("card%1.vlm").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray artist = "Ann " + QByteArray::number(i);
        QVERIFY(RewriteInPlace(card(names.last()),
            CardBytes(m_scratch, names.last(), Ini(artist.constData(), "rose"))));
        QVERIFY(SetTime(card(names.last()), 100));
    }
    // Stands in for a slow load: the cache is not available until set_value is called.
    std::promise<std::unique_ptr<FolderCardInfo>> loaded;
    CardDetailsWork work(loaded.get_future(), m_folder, names, {});
    work.startWorker();
    // The worker is held at the cache; the window's thread reads the first card without it.
    auto first = std::async(std::launch::async, [&work] { return work.take(0); });
    // Only recorded here and checked after set_value. A failed check would return at once, and the
    // destructor of first would then wait without end for a take that is itself waiting for the
    // cache.
    const bool answered = first.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    loaded.set_value(std::make_unique<FolderCardInfo>(m_folder, clock()));
    QVERIFY(answered);
    QCOMPARE(first.get().info.Artist, QStringLiteral("Ann 0"));
    for (int i = 1; i < names.size(); ++i)
        QCOMPARE(work.take(i).info.Artist, QStringLiteral("Ann %1").arg(i));
    // Includes card 0, which was read before there was a cache: what was learned then must have
    // been passed on to it.
    QVERIFY(endWholeListing(work, names));
}

void CardInfoCacheTest::removedCacheFolderIsMadeAgain()
{
    const QString a = QStringLiteral("a.vlm");
    QVERIFY(RewriteInPlace(card(a), CardBytes(m_scratch, a, Ini("Anna", "rose"))));
    QVERIFY(SetTime(card(a), 100));
    answers({ a });
    const QString cacheFolder = QFileInfo(FolderCardInfo::CacheFile(m_folder)).path();
    // Also shows that the save is complete once answers returns, not merely queued.
    QVERIFY(QFile::exists(FolderCardInfo::CacheFile(m_folder)));
    QVERIFY(QDir(cacheFolder).removeRecursively());
    // Loading finds no file, so the card is read; saving then has to create the folder before it
    // can write.
    QCOMPARE(answers({ a }).first().Artist, QStringLiteral("Anna"));
    QVERIFY(cachedAnswers({ a }).first());
}

// A search lists the cache files once and takes up only the folders that have one.
void CardInfoCacheTest::listedCacheFilesStandForTheirFolders()
{
    const QString a = QStringLiteral("a.vlm");
    QVERIFY(RewriteInPlace(card(a), CardBytes(m_scratch, a, Ini("Anna", "rose"))));
    QVERIFY(SetTime(card(a), 100));
    answers({ a });
    const QSet<QString> listed = FolderCardInfo::ListCacheFiles();
    QVERIFY(FolderCardInfo::IsAmong(m_folder, listed));
    QVERIFY(!FolderCardInfo::IsAmong(m_env.path(QStringLiteral("elsewhere")), listed));
    KeptCardInfo::instance().forget();
    const auto taken = [](const QString& folder, const QSet<QString>& files) {
        return KeptCardInfo::TakeOrRead(
            folder, [&files]() -> const QSet<QString>& { return files; });
    };
    QVERIFY(!taken(m_folder, listed)->isEmpty()); // its file read
    // Listed without it, the folder's file is not looked for.
    QVERIFY(taken(m_folder, {})->isEmpty());
}

void CardInfoCacheTest::writeHeldUpIsDoneByItsReader()
{
    const QString a = QStringLiteral("a.vlm");
    QVERIFY(RewriteInPlace(card(a), CardBytes(m_scratch, a, Ini("Anna", "rose"))));
    QVERIFY(SetTime(card(a), 100));
    // The writing thread is held up, as a busy machine may hold it.
    std::promise<void> release;
    // This job occupies the writing thread until release is set. The future is shared because a
    // plain one can't be copied along with the lambda.
    CacheFileWriter::instance().post(m_env.path(QStringLiteral("elsewhere")),
        [held = release.get_future().share()] { held.wait(); });
    {
        FolderCardInfo cache(m_folder, clock());
        QCOMPARE(cache.info(a).Artist, QStringLiteral("Anna"));
        const std::optional<FolderCardInfo::FileWrite> write = cache.takeChanges();
        QVERIFY(write);
        // Queues the write behind the blocked job. As the changes have been taken out, the cache
        // has nothing left to save when it is destroyed.
        write->runLater();
    }
    // Looked at before cachedAnswers runs, because loading the cache carries out the waiting write
    // itself.
    const bool writtenMeanwhile = QFile::exists(FolderCardInfo::CacheFile(m_folder));
    const std::optional<CardInfo> cached = cachedAnswers({ a }).first();
    // The thread is let go and its queue emptied ahead of the checks, so a failing one can't leave
    // a write running into the next test.
    release.set_value();
    FolderCardInfo::WaitForWrites();
    QVERIFY(!writtenMeanwhile);
    QVERIFY(cached);
    QCOMPARE(cached->Artist, QStringLiteral("Anna"));
}

void CardInfoCacheTest::detailsFromTheCacheKeepTheCardsSize()
{
    QStringList names;
    for (int i = 0; i < 300; ++i) { // enough for several workers, each taking several runs
        names << QStringLiteral("c%1.vlm").arg(i);
        const QByteArray ini = Ini(qPrintable(QStringLiteral("Ann %1").arg(i)), "rose");
        QVERIFY(RewriteInPlace(card(names.last()), CardBytes(m_scratch, names.last(), ini)));
        QVERIFY(SetTime(card(names.last()), 100));
    }
    for (int round = 0; round < 2; ++round) {
        CardDetailsWork work(
            std::make_unique<FolderCardInfo>(m_folder, clock()), m_folder, names, {});
        work.startWorker();
        for (int i = 0; i < names.size(); ++i) {
            const CardDetailsWork::Details details = work.take(i);
            QCOMPARE(details.info.Artist, QStringLiteral("Ann %1").arg(i));
            QVERIFY2(details.card, qPrintable(names.at(i)));
            QCOMPARE(details.card->size, QFileInfo(card(names.at(i))).size());
        }
        // Taken again, as a row moved back into its place is: the same details once more.
        for (int i : { 0, int(names.size()) - 1 })
            QCOMPARE(work.take(i).info.Artist, QStringLiteral("Ann %1").arg(i));
        // The second round is answered by the cache the first one filled.
        QVERIFY(endWholeListing(work, names));
    }
}

void CardInfoCacheTest::listingAnsweredWhollyChangesNothing()
{
    QStringList names;
    for (const char* name : { "a.vlm", "b.vlm", "c.vlm" }) {
        names << QString::fromLatin1(name);
        QVERIFY(
            RewriteInPlace(card(names.last()), CardBytes(m_scratch, names.last(), Ini(name, "k"))));
        QVERIFY(SetTime(card(names.last()), 100));
    }
    // A whole listing; what it changed in the cache file, written.
    const auto list = [&](const QStringList& listed) {
        // No worker is started, so each take does its work on this thread.
        CardDetailsWork work(
            std::make_unique<FolderCardInfo>(m_folder, clock()), m_folder, listed, {});
        for (int i = 0; i < listed.size(); ++i)
            work.take(i);
        std::unique_ptr<FolderCardInfo> cache = work.finish();
        cache->askedForEveryCard();
        // Taken out before the cache is destroyed, and written at once by run. An empty optional
        // means that the cache file already matches the listing.
        const std::optional<FolderCardInfo::FileWrite> changes = cache->takeChanges();
        if (changes)
            changes->run();
        return changes.has_value();
    };
    QVERIFY(list(names)); // learns every card
    QVERIFY(!list(names)); // every card answered by the cache: nothing to write
    // A new cache loaded from the file, so this counts what was saved, not what was held in
    // memory.
    QCOMPARE(FolderCardInfo(m_folder, clock()).size(), 3);
    // A card gone: its entry goes with the next whole listing.
    QVERIFY(QFile::remove(card(names.takeLast())));
    // Both remaining cards are answered from the cache, yet there is a change to write: the entry
    // for c.vlm goes.
    QVERIFY(list(names));
    QCOMPARE(FolderCardInfo(m_folder, clock()).size(), 2);
    QVERIFY(!list(names));
}

void CardInfoCacheTest::keptCacheFollowsTheCards_data()
{
    QTest::addColumn<KeptChange>("change");
    QTest::newRow("no change") << KeptChange::None;
    QTest::newRow("rewritten in the same second") << KeptChange::RewrittenInTheSameSecond;
    QTest::newRow("renamed") << KeptChange::Renamed;
    QTest::newRow("replaced by a card of the same size") << KeptChange::ReplacedBySameSize;
    QTest::newRow("hard link written in another folder") << KeptChange::HardLinkWrittenElsewhere;
    QTest::newRow("file linked to written") << KeptChange::LinkedFileWritten;
}

// A cache kept from one listing of the folder to the next, as the detail view keeps it, answers
// the next listing from what it holds while nothing changed; it is never left behind a change.
void CardInfoCacheTest::keptCacheFollowsTheCards()
{
    QFETCH(KeptChange, change);
    // A card's INI is named after the card.
    const auto anna
        = [&](const QString& name) { return CardBytes(m_scratch, name, Ini("Anna", "rose")); };
    const auto cara
        = [&](const QString& name) { return CardBytes(m_scratch, name, Ini("Cara", "iris")); };
    const QString hardLinked = m_scratch + QStringLiteral("/hard.vlm");
    const QString linkedTo = m_scratch + QStringLiteral("/linked.vlm");
    QStringList names;
    for (int i = 0; i < 40; ++i) { // enough for a worker
        names << QStringLiteral("c%1.vlm").arg(i, 2, 10, QLatin1Char('0'));
        // A linked card only where the change needs it: it keeps the whole folder looked at.
        if (i == 0 && change == KeptChange::HardLinkWrittenElsewhere) {
            QVERIFY(RewriteInPlace(hardLinked, anna(names.last())) && SetTime(hardLinked, 100));
            QCOMPARE(::link(QFile::encodeName(hardLinked).constData(),
                         QFile::encodeName(card(names.last())).constData()),
                0);
        } else if (i == 1 && change == KeptChange::LinkedFileWritten) {
            QVERIFY(RewriteInPlace(linkedTo, anna(names.last())) && SetTime(linkedTo, 100));
            QVERIFY(QFile::link(linkedTo, card(names.last())));
        } else {
            QVERIFY(RewriteInPlace(card(names.last()), anna(names.last()))
                && SetTime(card(names.last()), 100));
        }
    }
    // One listing as the detail view makes it, the cache kept for the next.
    auto cache = std::make_unique<FolderCardInfo>(m_folder, clock());
    const auto list = [&] {
        CardDetailsWork work(std::move(cache), m_folder, names, {});
        work.followChanges();
        work.startWorker();
        QList<CardInfo> infos;
        for (int i = 0; i < names.size(); ++i)
            infos << work.take(i).info;
        cache = work.finish();
        cache->askedForEveryCard();
        if (const std::optional<FolderCardInfo::FileWrite> write = cache->takeChanges())
            write->run();
        cache->ownTexts();
        return infos;
    };
    list();
    list();

    const QString name = names.at(change == KeptChange::HardLinkWrittenElsewhere ? 0
            : change == KeptChange::LinkedFileWritten                            ? 1
                                                                                 : 2);
    const QString changed = card(name);
    switch (change) {
    case KeptChange::None:
        break;
    case KeptChange::RewrittenInTheSameSecond:
        QVERIFY(RewriteInPlace(changed, cara(name)) && SetTime(changed, 100));
        break;
    case KeptChange::Renamed:
        QVERIFY(QFile::rename(changed, card(QStringLiteral("moved.vlm"))));
        QVERIFY(RewriteInPlace(card(QStringLiteral("other")), cara(name)));
        QVERIFY(SetTime(card(QStringLiteral("other")), 100));
        QVERIFY(QFile::rename(card(QStringLiteral("other")), changed));
        break;
    case KeptChange::ReplacedBySameSize:
        QVERIFY(RewriteInPlace(card(QStringLiteral("new.tmp")), cara(name)));
        QVERIFY(SetTime(card(QStringLiteral("new.tmp")), 100));
        QCOMPARE(::rename(QFile::encodeName(card(QStringLiteral("new.tmp"))).constData(),
                     QFile::encodeName(changed).constData()),
            0);
        break;
    case KeptChange::HardLinkWrittenElsewhere:
        QVERIFY(RewriteInPlace(hardLinked, cara(name)) && SetTime(hardLinked, 100));
        break;
    case KeptChange::LinkedFileWritten:
        QVERIFY(RewriteInPlace(linkedTo, cara(name)) && SetTime(linkedTo, 100));
        break;
    }
    const QList<CardInfo> after = list();
    for (int i = 0; i < names.size(); ++i) {
        const CardInfo truth = ReadCardInfo(card(names.at(i)));
        QCOMPARE(after.at(i).Artist, truth.Artist);
        QCOMPARE(after.at(i).Keywords, truth.Keywords);
    }
    QCOMPARE(ReadCardInfo(changed).Artist,
        change == KeptChange::None ? QStringLiteral("Anna") : QStringLiteral("Cara"));
}

// Runs without a window system. The include after it brings in the code moc generates, needed here
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(CardInfoCacheTest)
#include "tst_cardinfocache.moc"
