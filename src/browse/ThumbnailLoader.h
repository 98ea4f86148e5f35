#pragma once
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <memory>

// Decodes the pictures of a list of cards at thumbnail size on worker threads, straight from
// the archives in memory, and keeps them in the desktop's thumbnail cache: a card whose
// thumbnail is cached for its current state is not decoded again. Workers take the cards in list
// order from a preferred card on (the first one shown), so what the user looks at comes first.
// Results are delivered on the loader's thread; a new start or a stop drops everything still
// pending of the previous list.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    void Start(const QStringList& cardPaths, QSize fitWithin);
    void Stop();
    // Cards from this one on are decoded next.
    void Prefer(int index);
    bool IsLoading() const { return m_remaining > 0; }

    // The card's picture fitted within the size, from the thumbnail cache or decoded from its
    // picture entry (and then cached); null with a reason when it cannot be read, null with an
    // empty reason when the card has no picture.
    static QImage LoadCardThumbnail(const QString& cardPath, QSize fitWithin, QString* error);

Q_SIGNALS:
    void loaded(int index, const QImage& image, const QString& error);
    void finished();

private:
    struct Queue;
    void deliver(int generation, int index, const QImage& image, const QString& error);

    QThreadPool m_pool;
    std::shared_ptr<Queue> m_queue;
    int m_generation = 0;
    int m_remaining = 0;
};
