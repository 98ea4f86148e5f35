#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// A card's picture read straight from its archive into memory, for thumbnails. Cards arrive
// from strangers (mail, downloads, file managers asking for a preview), so the archive is
// bounded before anything is inflated: a few entries, and a picture entry of a readable kind
// that inflates to at most MaxPictureBytes.
namespace CardPicture {

constexpr int MaxEntries = 8;
constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;
// The picture, its name and the card's INI with room to spare; libzip reads the whole
// central directory on opening, so the file's size bounds what opening it costs.
constexpr qint64 MaxCardBytes = MaxPictureBytes + 1024 * 1024;

// The picture decoded to fit within the size (never enlarged). Null with a reason when the
// card cannot be read or is refused; null with an empty reason when it has no picture entry.
QImage Read(const QString& cardFile, QSize fitWithin, QString* error);

} // namespace CardPicture
