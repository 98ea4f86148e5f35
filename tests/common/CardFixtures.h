#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// Builds card files for tests: a ZIP holding a picture entry and, when ini is not null, an INI
// entry named after the card's base name.
QImage SolidPicture(int width, int height, const QColor& color = Qt::darkCyan);
void MakeCard(const QString& cardPath, const QImage& picture, const QByteArray& ini,
    const QString& pictureExtension = QStringLiteral(".jpg"));
// The same card built in memory from encoded picture bytes: fast enough for thousands of cards.
void MakeCardFromBytes(const QString& cardPath, const QByteArray& pictureBytes,
    const QByteArray& ini, const QString& pictureExtension = QStringLiteral(".jpg"));
// An archive of the given entries, in order, stored or deflated: cards of any shape.
using ArchiveEntries = QList<QPair<QString, QByteArray>>;
void MakeArchive(const QString& path, const ArchiveEntries& entries, bool deflate = false);
// The picture encoded as a JPEG file would hold it.
QByteArray JpegBytes(const QImage& picture);
// Writes bytes to a file, creating its folder.
void WriteFile(const QString& path, const QByteArray& bytes);
// The bytes of one entry of an archive (empty when missing).
QByteArray EntryOf(const QString& archive, const QString& entryName);
