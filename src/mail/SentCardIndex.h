#pragma once
#include <QByteArrayList>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The record of what was sent: each card handed to a mail program, its picture as attached and
// one line in an index, kept until the user removes it.
struct SentCardEntry {
    QDateTime time;
    QString card; // the card's name
    QString folder; // the folder the card file was in
    QString to;
    QString cc;
    QString subject;
    QString program; // the mail program, as the user knows it
    QString picture; // the picture's file name in the record's folder
};

// The index: one JSON object a line, so no text of a field can break a line or a field. Lines
// that cannot be read are kept as they were, so rewriting the index loses nothing.
struct SentCardIndex {
    QList<SentCardEntry> entries; // oldest first
    QByteArrayList otherLines;
};

namespace SentCards {

constexpr qint64 MaxIndexBytes = 16 * 1024 * 1024;

// "Sent Cards" in the program folder.
QString Folder();
QString IndexFile(const QString& folder);

// The full path of an entry's picture; empty when the name in the index is not a plain file
// name of the folder (a name from the file never reaches outside it).
QString PicturePath(const QString& folder, const SentCardEntry& entry);

// A picture of the record (PNG or JPEG), decoded at the size it takes fitted into fitWithin
// when that is given; null when it cannot be read or is of no sane size.
QImage LoadPicture(const QString& path, QSize fitWithin = QSize());

// None when the index exists but cannot be read or is larger than MaxIndexBytes.
[[nodiscard]] std::optional<SentCardIndex> Read(const QString& folder);
[[nodiscard]] bool Write(const QString& folder, const SentCardIndex& index);

// Copies the picture in under a name of its own and adds the entry; false (and nothing left
// behind) when either fails.
[[nodiscard]] bool Record(const QString& folder, SentCardEntry entry, const QString& picture);

// Takes the entries out of the index, then deletes their pictures. False when the index could
// not be rewritten; the pictures then stay.
[[nodiscard]] bool Remove(const QString& folder, const QList<SentCardEntry>& entries);

} // namespace SentCards
