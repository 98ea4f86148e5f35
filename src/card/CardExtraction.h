#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What opening a card into a folder came to.
struct CardExtraction {
    enum class Outcome {
        Extracted, // the working copies are in the folder
        NoPicture, // the card file is missing, unreadable or holds no picture entry
        Damaged, // the card breaks a rule of the format or a bound; nothing was written
        NotWritten // the working copies could not be written; nothing was left behind
    };
    Outcome outcome = Outcome::NoPicture;
    QString pictureFile; // the picture's working copy when Extracted
    QString reason; // for NotWritten: why, in the user's words

    bool extracted() const { return outcome == Outcome::Extracted; }
};

// Bounds no real card reaches.
namespace CardBounds {
constexpr int MaxEntries = 8;
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
constexpr qint64 MaxIniBytes = 1024 * 1024;
// The two entries with room for the archive's own records.
constexpr qint64 MaxFileBytes = MaxPictureBytes + MaxIniBytes + 1024 * 1024;
} // namespace CardBounds

// A card's two entries, read into memory under the rules and bounds of ExtractCard.
struct CardContent {
    CardExtraction::Outcome outcome = CardExtraction::Outcome::NoPicture; // Extracted: both read
    QString pictureName;
    QByteArray picture;
    QString iniName; // empty when the card holds no INI entry
    QByteArray ini;
};

// Reads the card's picture entry (the last entry whose extension is not exactly ".ini") and the
// INI entry named after it; writes nothing. NoPicture when the file cannot be read as an
// archive or holds no picture entry; Damaged when a name or a bound is broken or an entry
// cannot be read.
[[nodiscard]] CardContent ReadCardContent(const QString& cardFile);

// Decodes the picture of cardFile on a worker thread, for the Load of its working copy when
// the card is opened (PictureIO::DecodeAhead).
void DecodePictureAhead(const QString& cardFile);

// Whether cardFile opens as a card: its entries read whole and its picture decodes.
[[nodiscard]] bool IsSoundCard(const QString& cardFile);

// Extracts the card's two entries (ReadCardContent) into targetFolder; every other entry is
// ignored. A card ReadCardContent finds damaged, or a working copy that would land on an existing
// file other than one of ownCopies makes the card damaged, and then nothing is written. An existing
// file of ownCopies is kept as it is (it may hold unsaved edits). beforeWriting, when given, learns
// the two working copies' paths once the card passed every check and before anything is written;
// when it returns false nothing is written and the result is NotWritten.
using BeforeWriting = std::function<bool(const QString& pictureFile, const QString& iniFile)>;
[[nodiscard]] CardExtraction ExtractCard(const QString& cardFile, const QString& targetFolder,
    const QStringList& ownCopies = {}, const BeforeWriting& beforeWriting = {});

// Whether name is a plain file name (no folder part) with one of the picture extensions a card
// may carry (.bmp, .dib, .gif, .jpg, .jif, .jpeg; any case).
bool IsCardPictureName(const QString& name);
