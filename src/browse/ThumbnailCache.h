#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The desktop's shared thumbnail cache (the freedesktop Thumbnail Managing Standard): one PNG
// per file under $XDG_CACHE_HOME/thumbnails, in "normal" (up to 128 pixels) or "large" (up to
// 256), named by the MD5 of the file's URI and carrying that URI and the file's modification
// time. File managers and this program reuse each other's thumbnails.
class ThumbnailCache {
public:
    // What a thumbnail is checked against: the file as it was when its picture was read.
    struct FileState {
        QString uri;
        qint64 modified = -1; // seconds since the epoch
        qint64 size = -1;
    };
    static FileState StateOf(const QString& file);

    // The cache whose thumbnails are large enough to fill a picture of that size.
    explicit ThumbnailCache(QSize needed);

    int size() const { return m_size; } // the longest side of its thumbnails
    QString folder() const { return m_folder; }
    QString pathFor(const FileState& file) const;

    // The file's thumbnail when one is stored for the file in that state; null when there is
    // none, when it was made of another state or another file, or when it is damaged.
    QImage find(const FileState& file) const;
    // Stores a thumbnail of the file in that state, shrunk to size() when larger.
    [[nodiscard]] bool store(const FileState& file, const QImage& thumbnail, QString* error) const;

private:
    int m_size;
    QString m_folder;
};
