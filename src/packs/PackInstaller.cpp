/*
 * Installs a card pack by listing it, checking its declared sizes, extracting it to a staging
 * folder in the library root, testing the cards there and only then moving the files into place.
 * Install carries one Outcome through these stages, and a stage runs only while the error text is
 * still empty. Records in the settings store are separate: the caller writes one with WriteRecord
 * after a successful Install, and InstalledPacks lists the pack files in the root whose record
 * says they are installed.
 */
#include "packs/PackInstaller.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "card/CardExtraction.h"
#include "library/NodePaths.h"
#include "platform/ZipComponent.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace PackInstaller {

namespace {

const QString InstalledSuffix = QStringLiteral("Installed");
const QString NameSuffix = QStringLiteral("Name");
const QString DateSuffix = QStringLiteral("Date");
const QString NumberSuffix = QStringLiteral("Number");
const QString Yes = QStringLiteral("Yes");

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PackInstaller)
};

bool isFolderEntry(const QString& stored)
{
    return stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\'));
}

// Copies through a temporary file, so a failed copy leaves an earlier copy as it was.
QString copyReplacing(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return Tr::tr("%1 could not be read: %2")
            .arg(QDir::toNativeSeparators(from), in.errorString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return Tr::tr("%1 could not be created: %2")
            .arg(QDir::toNativeSeparators(to), out.errorString());
    for (;;) {
        // An empty chunk means either the end of the file or a failed read, so error() has to tell
        // them apart; otherwise a read failure would commit a shortened copy. Returning without
        // commit() makes QSaveFile drop its temporary file.
        const QByteArray chunk = in.read(256 * 1024);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                return Tr::tr("%1 could not be read: %2")
                    .arg(QDir::toNativeSeparators(from), in.errorString());
            break;
        }
        if (out.write(chunk) != chunk.size())
            break; // commit reports it
    }
    if (!out.commit())
        return Tr::tr("%1 could not be written: %2")
            .arg(QDir::toNativeSeparators(to), out.errorString());
    return QString();
}

bool samePlace(const QString& a, const QString& b)
{
    // canonicalFilePath() resolves links, so a pack reached through a link to the library's copy
    // counts as the same file. It is empty for a path that does not exist, and without the
    // emptiness test two missing files would look like one place.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return a == b || (!canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath());
}

// No real pack comes near this; it bounds what a small hostile pack can make us write.
constexpr qint64 MaxPackSize = qint64(16) << 30;
// Room left on the disk after the pack, for the program and everything else.
constexpr qint64 FreeSpaceMargin = qint64(64) << 20;

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

// Declared sizes of the entries that will be written, added without overflow.
qint64 declaredTotal(const QList<ZipComponent::EntryInfo>& entries)
{
    // The total sticks at one byte past the cap, which is enough for RoomError to refuse the pack:
    // three entries of 10 GiB give 10 GiB, then 16 GiB + 1 byte, and it stays there.
    qint64 total = 0;
    for (const ZipComponent::EntryInfo& entry : entries)
        if (!entry.folder && !entry.refused)
            total = std::min(total + entry.declaredSize, MaxPackSize + 1);
    return total;
}

int writtenFileCount(const QList<ZipComponent::EntryInfo>& entries)
{
    // Skips the same entries as declaredTotal. extractPack compares this number with the
    // component's processed count, so the two must mean the same set of files.
    return int(std::count_if(entries.cbegin(), entries.cend(),
        [](const ZipComponent::EntryInfo& entry) { return !entry.folder && !entry.refused; }));
}

// Extracts the pack into the staging folder; outcome gets the name, count and skipped entries.
QString extractPack(const QString& packFile, const QList<ZipComponent::EntryInfo>& entries,
    const QString& staging, Outcome& outcome)
{
    ZipComponent zip;
    zip.ZipFilename = packFile;
    zip.EncryptionPassword = PackPassword();
    zip.UnzipToFolder = staging;
    zip.PreservePaths = true;
    zip.OnZipComment = [&](const QString& comment) { outcome.displayName = comment; };
    // May redirect an entry by changing destination. Names without a dot return early, so they are
    // neither counted nor renamed. Folder entries keep their destination even when it exists,
    // since a renamed folder would be parted from its files.
    zip.OnUnzipPreprocessingFile = [&](const QString& stored, QString& destination, bool&) {
        if (!stored.contains(QLatin1Char('.')))
            return;
        ++outcome.count;
        // Two stored names for one path (folder separators spelt differently) both stay.
        if (QFileInfo::exists(destination) && !isFolderEntry(stored))
            destination = FreeNumberedName(destination);
    };
    for (const ZipComponent::EntryInfo& entry : entries)
        if (entry.refused)
            outcome.skipped << entry.storedName;
    // For a pack of five files with one refused, writtenFileCount is 4: an error result with 4
    // processed passes, while one with 3 processed fails with the component's error text.
    const ZipComponent::Result extracted = zip.Unzip();
    // The component reports refused entries as errors too; only a file that should have been
    // written and was not fails the installation.
    if (!extracted && extracted.processed != writtenFileCount(entries))
        return extracted.error;
    return QString();
}

QString damagedCardText(const QString& card)
{
    return Tr::tr("The card %1 in the pack is damaged.").arg(QDir::toNativeSeparators(card));
}

// A card larger than any card can be is refused before anything is written.
QString oversizedCard(const QList<ZipComponent::EntryInfo>& entries)
{
    // Looks only at sizes from the listing, so it can run before the staging folder exists. An
    // entry of exactly MaxFileBytes passes, and the extension matches in any letter case.
    for (const ZipComponent::EntryInfo& entry : entries) {
        if (!entry.folder && !entry.refused
            && entry.storedName.endsWith(QLatin1String(".vlm"), Qt::CaseInsensitive)
            && entry.declaredSize > CardBounds::MaxFileBytes)
            return damagedCardText(entry.storedName);
    }
    return QString();
}

// Every card of the pack must open before any of them joins the library.
QString checkStagedCards(const QString& stagedCards)
{
    // Hidden files are included because placeTree moves hidden entries too; without the flag such
    // a card would reach the library unchecked. Name filters ignore case by default, so "A.VLM" is
    // found as well.
    QDirIterator it(stagedCards, { QStringLiteral("*.vlm") }, QDir::Files | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString card = it.next();
        if (!IsSoundCard(card))
            return damagedCardText(QDir(stagedCards).relativeFilePath(card));
    }
    return QString();
}

// Moves the staged cards and the pack's copy into the library; all or nothing.
QString placeStaged(
    const QString& staging, const QString& stagedCopy, const QString& copy, Clash clash)
{
    PackPlacement cards(clash, PathIn(staging, QStringLiteral("aside")));
    QString error
        = cards.placeTree(PathIn(staging, QStringLiteral("cards")), NodePaths::LibraryRoot());
    if (error.isEmpty() && !stagedCopy.isEmpty()) {
        // The pack's copy replaces an earlier one whatever clash rule the cards follow, hence a
        // second placement. Names in an aside folder are step numbers that start afresh in each
        // PackPlacement, so sharing one folder could make them collide.
        PackPlacement packCopy(Clash::Replace, PathIn(staging, QStringLiteral("aside-pack")));
        error = packCopy.placeFile(stagedCopy, copy);
    }
    if (error.isEmpty())
        return QString();
    // Must run while the staging folder still exists, because the replaced cards wait inside it.
    const QString undoError = cards.undo();
    return undoError.isEmpty()
        ? error
        : error + QLatin1Char('\n') + Tr::tr("The card library could not be put back as it was:")
            + QLatin1Char('\n') + undoError;
}

} // namespace

QString RoomError(qint64 declared, qint64 copySize, qint64 available)
{
    // The cap comes first, so a pack that is too large gets this message however much space is
    // free.
    if (declared > MaxPackSize)
        return Tr::tr(
            "The pack declares more than %1 of cards; no Greeting Card Pack is that large.")
            .arg(sizeText(MaxPackSize));
    // With 100 MiB declared, a 40 MiB copy and the 64 MiB margin, 204 MiB are needed: 204 free is
    // enough, 200 is not. A negative available value, which QStorageInfo gives when it has no
    // valid volume, skips the test below.
    const qint64 needed = declared + copySize + FreeSpaceMargin;
    if (available >= 0 && needed > available)
        return Tr::tr(
            "The pack needs %1 of disk space, but only %2 is free where the card library is.")
            .arg(sizeText(needed), sizeText(available));
    return QString();
}

QString PackPassword()
{
    return QStringLiteral(VELLOMA_PACK_PASSWORD);
}

Outcome Install(const QString& packFile, Clash clash)
{
    Outcome outcome;
    const QString root = NodePaths::LibraryRoot();
    // The root has to exist before its free space is asked for and the staging folder is made in
    // it. mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(root)) {
        outcome.error
            = Tr::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(root));
        return outcome;
    }
    ZipComponent zip;
    zip.ZipFilename = packFile;
    QList<ZipComponent::EntryInfo> entries;
    const ZipComponent::Result listing = zip.ListEntries(entries);
    // Counted before the result is checked, so a failed listing still reports the entries it
    // returned.
    outcome.listedCount = int(
        std::count_if(entries.cbegin(), entries.cend(), [](const ZipComponent::EntryInfo& entry) {
            return entry.storedName.contains(QLatin1Char('.'));
        }));
    if (!listing) {
        outcome.error = listing.error;
        return outcome;
    }
    const QString copy = PathIn(root, QFileInfo(packFile).fileName());
    // When the pack already lies in the root, its copy costs no space in RoomError and is neither
    // staged nor placed.
    const bool needsCopy = !samePlace(packFile, copy);
    outcome.error = RoomError(declaredTotal(entries), needsCopy ? QFileInfo(packFile).size() : 0,
        QStorageInfo(root).bytesAvailable());
    if (outcome.error.isEmpty())
        outcome.error = oversizedCard(entries);
    if (!outcome.error.isEmpty())
        return outcome;

    // Hidden from the library walk; removed with everything in it whatever happens.
    QTemporaryDir staging(PathIn(root, QStringLiteral(".installing-XXXXXX")));
    if (!staging.isValid()) {
        outcome.error = Tr::tr("The folder %1 could not be created: %2")
                            .arg(QDir::toNativeSeparators(staging.path()), staging.errorString());
        return outcome;
    }
    // Everything below "cards" is moved into the library, so the aside folders and the staged pack
    // file must stay outside it.
    const QString stagedCards = PathIn(staging.path(), QStringLiteral("cards"));
    outcome.error = extractPack(packFile, entries, stagedCards, outcome);
    if (outcome.error.isEmpty())
        outcome.error = checkStagedCards(stagedCards);
    // An empty path tells placeStaged that there is no copy to place.
    const QString stagedCopy
        = needsCopy ? PathIn(staging.path(), QStringLiteral("pack.vlp")) : QString();
    if (outcome.error.isEmpty() && needsCopy)
        outcome.error = copyReplacing(packFile, stagedCopy);
    if (outcome.error.isEmpty())
        outcome.error = placeStaged(staging.path(), stagedCopy, copy, clash);
    // The name, count and skipped list may be filled even when a later stage failed, so callers
    // must test ok before relying on them.
    outcome.ok = outcome.error.isEmpty();
    return outcome;
}

bool WriteRecord(const QString& packFileName, const QString& displayName, int count)
{
    // Stored as text in the current locale's short form and handed back unchanged by
    // InstalledPacks, so it suits display rather than comparing dates.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Written last: the pack counts as installed only once the rest of the record is there.
    return Settings::WritePackValue(packFileName, NameSuffix, displayName)
        && Settings::WritePackValue(packFileName, DateSuffix, today)
        && Settings::WritePackValue(packFileName, NumberSuffix, QString::number(count))
        && Settings::WritePackValue(packFileName, InstalledSuffix, Yes);
}

bool IsInstalled(const QString& packFileName)
{
    return Settings::ReadPackValue(packFileName, InstalledSuffix) == Yes;
}

QList<InstalledPack> InstalledPacks()
{
    QList<InstalledPack> packs;
    // Looks at the root's top level only, so a "pack.vlp" inside a staging folder is not listed.
    const QStringList files = QDir(NodePaths::LibraryRoot())
                                  .entryList({ QStringLiteral("*.vlp") },
                                      QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& file : files) {
        if (!IsInstalled(file))
            continue;
        packs.append({ Settings::ReadPackValue(file, NameSuffix), file,
            Settings::ReadPackValue(file, DateSuffix),
            Settings::ReadPackValue(file, NumberSuffix) });
    }
    return packs;
}

} // namespace PackInstaller
