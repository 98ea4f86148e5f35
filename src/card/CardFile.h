#pragma once
#include "base/OpenCard.h"

#include <QString>

struct CardInfo {
    QString Artist;
    QString Keywords;
};

// The base name: the file name without its extension (from the last ".").
QString CardBaseName(const QString& cardFile);
// A path with its extension (from the last "." of the file name) replaced.
QString WithExtension(const QString& path, const QString& extension);

// Whether an entry of that stored name counts as the picture: a file whose extension is not
// exactly ".ini". The last such entry of a card is its picture entry.
bool MayBePictureEntry(const QString& storedName);
// The stored name of the picture entry: the last entry whose extension is not exactly ".ini".
// Empty when the archive has none or cannot be read.
QString FindPictureEntry(const QString& cardFile);

// Extracts every entry of the card, without folder parts, into targetFolder, replacing files.
// Returns the path of the extracted picture, or empty when the card has no picture entry.
QString ExtractCard(const QString& cardFile, const QString& targetFolder);

// The working copies of a card extracted into its folder (empty fields when no picture).
TOpenCard OpenCardRecord(const QString& cardFile, const QString& pictureFile);

// Adds the working copies back into the card file (stored, replacing entries of the same
// names) and deletes them. Does nothing when the picture working copy is missing. When the
// archive cannot be updated the card file stays as it was and the working copies are kept,
// so nothing is lost; the result is then false.
bool WriteBackCard(const TOpenCard& card);

// Rebuilds the open card after its file was moved to newCardFile: the working copies take
// the new base name and a fresh archive holds just the two entries. The card stays open.
bool RebuildRenamedCard(TOpenCard& card, const QString& newCardFile);

// "Artist" and "Keywords" of section "Main". When the card's INI working copy exists in
// folder it is read (unsaved edits show); otherwise the INI entry is read from the archive
// in memory, and nothing is written to the folder.
CardInfo ReadCardInfo(const QString& cardFile, const QString& folder);

// Line breaks in the "Text" key: CR LF is stored as "|r|n".
QString EncodeLineBreaks(const QString& text);
QString DecodeLineBreaks(const QString& stored);
