#pragma once
#include <QDateTime>
#include <QString>

// The files one send hands to a desktop mail program: a copy of the card of its own, so that
// the next render, which rewrites the temporary picture, cannot change it before the mail
// program has read it. They live in the user's cache folder, a folder per send; those older
// than a few days go at a later send.
struct SentCard {
    QString folder; // empty when the copy could not be made
    QString picture; // the card, named "Greeting" with the rendered file's extension

    QString messageFile() const; // "message.html" beside the picture
};

namespace SentCardFiles {

constexpr int KeepDays = 3;

// "Sent Cards" in the user's cache folder.
QString Folder();

// Removes the per-send folders last changed before now less KeepDays, then copies the
// rendered card into a new one.
SentCard Keep(const QString& renderedFile, const QDateTime& now = QDateTime::currentDateTime());

} // namespace SentCardFiles
