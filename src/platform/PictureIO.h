#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// Reading and writing pictures by extension. Readers pick the decoder by the file's extension,
// compared without case: .bmp, .dib, .gif, .jpg, .jif, .jpeg. Anything that is not a readable
// picture of a sane size gives a null image and an error text, never a crash and never a huge
// allocation.
namespace PictureIO {

constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

// Whether a card may hold a picture of this kind: BMP, GIF or JPEG.
bool IsReadableExtension(const QString& path);
// Whether the photo dialogs and drops take it: the card kinds, and PNG, WebP, TIFF, HEIC and
// AVIF where this system's Qt has a reader for them.
bool IsPhotoExtension(const QString& path);
// The photo dialogs' filter: "All Pictures" first, then each kind this system reads.
QString PhotoDialogFilter();

// The decoder format for a path ("bmp", "gif", "jpeg", "png"...), empty when the extension is
// unknown or this system cannot read it.
QByteArray FormatFor(const QString& path);

QImage Load(const QString& path, QString* error = nullptr);
QImage LoadFromData(const QByteArray& data, const QString& nameForFormat, QString* error = nullptr);
// Decoded at the size it takes when fitted (if larger) into fitWithin: cheaper than decoding
// the whole picture and shrinking it.
QImage LoadFromData(const QByteArray& data, const QString& nameForFormat, QSize fitWithin,
    QString* error = nullptr);

// Decodes a picture on this thread for a later Load of a file that holds exactly these bytes,
// which then takes it (waiting for the decode to end) rather than decode it again: a worker can
// decode the picture the program is about to show. One picture is kept; a new one replaces it.
// ticket: DecodeAheadTicket() when the decode was asked for; nothing is decoded when the
// pictures decoded ahead were forgotten since.
void DecodeAhead(const QByteArray& data, const QString& nameForFormat, quint64 ticket);
quint64 DecodeAheadTicket();
// Drops the picture decoded ahead, should no Load have taken it, and any still to come.
void ForgetDecodedAhead();

// The picture's own size without decoding it; invalid when unreadable or absurd.
QSize ImageSize(const QString& path);

// Writes BMP or JPEG (quality 100) as the extension says, on disk before it returns. False
// when the write fails; the old file is then left as it was.
bool Save(const QImage& image, const QString& path);
// The same for a scratch picture the program makes again when needed: complete or absent, but
// not waited for on the disk.
[[nodiscard]] bool SaveScratch(const QImage& image, const QString& path);

enum class FitIn { Always, IfLarger, Never };

// Size a picture takes in a control: proportional, rounded to the nearest pixel.
QSize FittedSize(QSize picture, QSize control, FitIn fit);

} // namespace PictureIO
