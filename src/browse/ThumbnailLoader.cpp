/*
 * Spreads the decoding of a card list over pool threads and brings the results back to the
 * loader's own thread. Workers share one queue: each takes an index under its lock, loads the
 * thumbnail without the lock and posts the result to deliver, which counts down and emits the
 * signals. The generation number rises with every stop, so results of an earlier list are
 * recognised and dropped. It and the remaining count have no lock, so Start and Stop belong on the
 * loader's thread.
 */
#include "browse/ThumbnailLoader.h"

#include "browse/ThumbnailCache.h"
#include "card/CardPicture.h"
#include "platform/PictureIO.h"

#include <QMutex>

#include <algorithm>

// The cards still to decode, shared by the workers of one start.
struct ThumbnailLoader::Queue {
    // Guards the fields that change while workers run. The paths and the size are set before the
    // first worker starts and only read afterwards, so they need no lock.
    QMutex mutex;
    QStringList paths;
    QSize fitWithin;
    std::vector<bool> taken;
    int lowest = 0; // no card below this one is left
    int preferred = 0; // where the next card is looked for first
    bool cancelled = false;

    // The next card to decode, or -1 when none is left.
    int take()
    {
        QMutexLocker lock(&mutex);
        if (cancelled)
            return -1;
        const int count = int(taken.size());
        auto untakenFrom = [this, count](int from) {
            while (from < count && taken[size_t(from)])
                ++from;
            return from;
        };
        lowest = untakenFrom(lowest);
        // With five cards and card 3 preferred, the order is 3, 4, then 0, 1, 2. A preferred index
        // past the end also falls back to the lowest card left.
        int index = untakenFrom(std::max(preferred, lowest));
        if (index >= count)
            index = lowest;
        if (index >= count)
            return -1;
        taken[size_t(index)] = true;
        return index;
    }
};

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent)
{
}

ThumbnailLoader::~ThumbnailLoader()
{
    Stop();
    // Workers post to this object, so it must outlive them; a card being decoded is finished
    // first.
    m_pool.waitForDone();
}

QImage ThumbnailLoader::LoadCardThumbnail(const QString& cardPath, QSize fitWithin, QString* error)
{
    error->clear();
    const ThumbnailCache cache(fitWithin);
    // Taken before the picture is read, so a card changed meanwhile is not stamped as current.
    const ThumbnailCache::FileState card = ThumbnailCache::StateOf(cardPath);
    QImage thumbnail = cache.find(card);
    if (thumbnail.isNull()) {
        // Read at the cache's size, not the requested one, so the stored thumbnail also serves
        // larger requests: for 149 by 81 the limit is 256.
        thumbnail = CardPicture::Read(cardPath, QSize(cache.size(), cache.size()), error);
        if (thumbnail.isNull())
            return thumbnail;
        QString notKept;
        // A cache that cannot be written costs only decoding the card again next time.
        static_cast<void>(cache.store(card, thumbnail, &notKept));
    }
    const QSize fitted
        = PictureIO::FittedSize(thumbnail.size(), fitWithin, PictureIO::FitIn::IfLarger);
    return fitted == thumbnail.size()
        ? thumbnail
        : thumbnail.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ThumbnailLoader::Start(const QStringList& cardPaths, QSize fitWithin)
{
    // Raises the generation, which must happen before it is copied for the workers below.
    Stop();
    m_queue = std::make_shared<Queue>();
    m_queue->paths = cardPaths;
    m_queue->fitWithin = fitWithin;
    m_queue->taken.assign(size_t(cardPaths.size()), false);
    m_remaining = int(cardPaths.size());
    const int generation = m_generation;
    // Three cards on eight threads get three workers. An empty list gets none, and then finished
    // is not emitted.
    const int workers = std::min(int(cardPaths.size()), std::max(1, m_pool.maxThreadCount()));
    for (int worker = 0; worker < workers; ++worker) {
        // Each worker holds its own reference to the queue, which keeps it alive after Stop has
        // let go of it.
        m_pool.start([this, queue = m_queue, generation] {
            for (int index = queue->take(); index >= 0; index = queue->take()) {
                QString error;
                const QImage image
                    = LoadCardThumbnail(queue->paths.at(index), queue->fitWithin, &error);
                QMetaObject::invokeMethod(
                    this, [=] { deliver(generation, index, image, error); }, Qt::QueuedConnection);
            }
        });
    }
}

void ThumbnailLoader::Stop()
{
    if (m_queue) {
        QMutexLocker lock(&m_queue->mutex);
        // Workers see this at their next take. A decode under way runs to its end, and deliver
        // discards its result.
        m_queue->cancelled = true;
    }
    m_queue.reset();
    ++m_generation;
    m_remaining = 0;
}

void ThumbnailLoader::Prefer(int index)
{
    if (!m_queue)
        return;
    QMutexLocker lock(&m_queue->mutex);
    m_queue->preferred = index;
}

void ThumbnailLoader::deliver(int generation, int index, const QImage& image, const QString& error)
{
    if (generation != m_generation)
        return;
    --m_remaining;
    Q_EMIT loaded(index, image, error);
    // A slot connected to loaded may have called Stop or Start. The generation is tested again
    // because Stop also sets the count to 0, which would otherwise pass for a completed list.
    if (m_remaining == 0 && generation == m_generation)
        Q_EMIT finished();
}
