#pragma once
#include <QDateTime>
#include <QString>

// The files one send hands to a desktop mail program: a copy of the card of its own, so that
// the next render, which rewrites the temporary picture, cannot change it before the mail
// program has read it. They live in the user's cache folder, a folder per send; those older
// than a few days go at a later send.
struct SentCard {
    QString folder; // empty when the copy could not be made
    // The card as attached, named "Greeting": a BMP as PNG (lossless and a fraction of the size,
    // which every mail reader shows well), anything else as it was rendered.
    QString picture;

    QString messageFile() const; // "message.html" beside the picture
};

namespace SentCardFiles {

constexpr int KeepDays = 3;

// "Sent Cards" in the user's cache folder.
QString Folder();

// Removes the per-send folders last changed before now less KeepDays, then puts the card as
// attached into a new one.
SentCard Keep(const QString& renderedFile, const QDateTime& now = QDateTime::currentDateTime());

} // namespace SentCardFiles
