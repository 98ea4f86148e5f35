#pragma once
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <memory>

// Decodes the pictures of a list of cards at thumbnail size on worker threads, straight from
// the archives in memory. Workers take the cards in list order from a preferred card on (the
// first one shown), so what the user looks at comes first. Results are delivered on the
// loader's thread; a new start or a stop drops everything still pending of the previous list.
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

    // The card's picture entry decoded to fit within the size; null with a reason when the
    // card has no picture or it cannot be read.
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
