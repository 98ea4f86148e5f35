#pragma once
#include "base/OpenCard.h"
#include "platform/FileIdentity.h"

#include <QString>

#include <optional>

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

// The working copies of a card extracted into its folder (empty fields when no picture).
TOpenCard OpenCardRecord(const QString& cardFile, const QString& pictureFile);

// How bringing a card file up to date went.
struct WriteBackResult {
    bool ok = true;
    QString reason; // when !ok: why, in the user's words ("the folder is read-only")
    explicit operator bool() const { return ok; }
};

// Adds the working copies that exist into the card file (stored, replacing entries of the same
// names). The archive is replaced only once the new one is complete; on failure it stays as it
// was. A card file that no longer exists is left alone.
[[nodiscard]] WriteBackResult AddWorkingCopiesToCard(const TOpenCard& card);
// Deletes the working copies; false when one of them could not be deleted.
[[nodiscard]] bool RemoveWorkingCopies(const TOpenCard& card);

// Both of the above: does nothing when the picture working copy is missing. On failure the
// working copies are kept, so nothing is lost.
[[nodiscard]] WriteBackResult WriteBackCard(const TOpenCard& card);

// Writes a new card archive holding just files (under their bare names, at the given
// compression level) and moves it over cardFile only once it is complete, so cardFile is
// never missing or half-written.
[[nodiscard]] bool WriteWholeCard(
    const QString& cardFile, const QStringList& files, int compressionLevel = 0);

// Rebuilds the open card after its file was moved to newCardFile: the working copies take
// the new base name and a fresh archive holds just the two entries. The card stays open.
[[nodiscard]] bool RebuildRenamedCard(TOpenCard& card, const QString& newCardFile);

// "Artist" and "Keywords" of section "Main": from workingIni when it is given (the open card's
// working copy, with its unsaved edits), otherwise from the INI entry of the archive, read in
// memory; nothing is written to the card's folder.
CardInfo ReadCardInfo(const QString& cardFile, const QString& workingIni = QString());
// The same from the archive, with what a look at the file found as it was opened for the read
// (none when it could not be).
CardInfo ReadCardInfo(const QString& cardFile, std::optional<FileIdentity>& openedAs);

// Line breaks in the "Text" key: CR LF is stored as "|r|n".
QString EncodeLineBreaks(const QString& text);
QString DecodeLineBreaks(const QString& stored);
