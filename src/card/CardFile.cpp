/*
 * Keeps a card archive and its working copies, a picture and an INI file with the same base name,
 * in step. Writing back adds the copies to the archive and deletes them only if that reports no
 * failure. Renaming moves the copies first, builds a new archive from them, and moves them back if
 * the build fails. The reading half gets artist and keywords from the working INI file or, without
 * one, from the archive.
 */
#include "card/CardFile.h"

#include "base/ProgramFolder.h"
#include "card/CardExtraction.h"
#include "card/IniFile.h"
#include "card/WriteFailure.h"
#include "platform/PlainZipEntry.h"
#include "platform/ZipComponent.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardFile)
};

} // namespace

namespace {

const QString IniExtension = QStringLiteral(".ini");

QString bareName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// From the last "." of the file name; empty when it has none.
QString extensionOf(const QString& path)
{
    // Only the file name is searched: the dot in "/a.b/card" belongs to the folder and gives no
    // extension. A name like ".card" is extension from its first character on, which leaves an
    // empty base name.
    const QString name = bareName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).path();
}

ZipComponent storingZip(const QString& zipFile, const QStringList& files)
{
    ZipComponent zip;
    zip.ZipFilename = zipFile;
    zip.FilesToProcess = files;
    zip.PreservePaths = false;
    zip.CompressionLevel = 0;
    return zip;
}

// The working copies that exist, picture first.
QStringList existingWorkingCopies(const TOpenCard& card)
{
    QStringList files;
    for (const QString& file : { card.PictureFile, card.IniFile }) {
        if (QFileInfo::exists(file))
            files.append(file);
    }
    return files;
}

TOpenCard renamedRecord(const TOpenCard& card, const QString& newCardFile)
{
    // The copies stay in their own folder even if the card went to another. From "/w/Old.jpg" and
    // the new card "/c/New.zip" come "/w/New.jpg" and "/w/New.ini".
    TOpenCard renamed;
    renamed.CardFile = newCardFile;
    renamed.WorkFolder = folderOf(card.PictureFile);
    renamed.PictureFile
        = PathIn(renamed.WorkFolder, CardBaseName(newCardFile) + extensionOf(card.PictureFile));
    renamed.IniFile = WithExtension(renamed.PictureFile, IniExtension);
    return renamed;
}

// Rename never replaces: a file already holding the new name stays untouched.
bool moveFile(const QString& from, const QString& to)
{
    // When the base name did not change, the file would otherwise be in its own way and the move
    // would count as failed.
    if (from == to)
        return true;
    return !QFileInfo::exists(to) && QFile::rename(from, to);
}

bool moveWorkingCopies(const TOpenCard& from, const TOpenCard& to)
{
    if (!moveFile(from.PictureFile, to.PictureFile))
        return false;
    // A missing INI file is no failure. If an existing one cannot follow, the picture goes back,
    // so that the two keep a common base name.
    if (!QFileInfo::exists(from.IniFile) || moveFile(from.IniFile, to.IniFile))
        return true;
    moveFile(to.PictureFile, from.PictureFile);
    return false;
}

// The card's INI entry, read in memory. Plain cards take the fast reader; libzip reads the rest,
// which gives the same answer for every card, only slower.
std::optional<QByteArray> readIniEntry(
    const QString& cardFile, std::optional<FileIdentity>* openedAs = nullptr)
{
    // The entry is looked for under the card file's own base name, which spares listing the
    // archive to find the picture's.
    const QString name = CardBaseName(cardFile) + IniExtension;
    std::optional<QByteArray> plain
        = ReadPlainZipEntry(cardFile, name, CardBounds::MaxIniBytes, openedAs);
    if (plain)
        return plain;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    QByteArray data;
    if (!zip.ReadEntry(name, data, CardBounds::MaxIniBytes))
        return std::nullopt;
    return data;
}

} // namespace

QString CardBaseName(const QString& cardFile)
{
    const QString name = bareName(cardFile);
    return name.left(name.size() - extensionOf(name).size());
}

QString WithExtension(const QString& path, const QString& extension)
{
    return path.left(path.size() - extensionOf(path).size()) + extension;
}

bool MayBePictureEntry(const QString& storedName)
{
    // Folder entries hold no picture.
    return !storedName.endsWith(QLatin1Char('/')) && extensionOf(storedName) != IniExtension;
}

QString FindPictureEntry(const QString& cardFile)
{
    QString picture;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    // Later entries overwrite earlier ones, which leaves the last. A listing that fails gives an
    // empty result even when some names were seen.
    zip.OnListingFile = [&picture](const QString& storedName) {
        if (MayBePictureEntry(storedName))
            picture = storedName;
    };
    return zip.ListZipContents() ? picture : QString();
}

TOpenCard OpenCardRecord(const QString& cardFile, const QString& pictureFile)
{
    TOpenCard card;
    if (pictureFile.isEmpty())
        return card;
    card.CardFile = cardFile;
    card.WorkFolder = folderOf(cardFile);
    card.PictureFile = pictureFile;
    card.IniFile = WithExtension(pictureFile, IniExtension);
    return card;
}

WriteBackResult AddWorkingCopiesToCard(const TOpenCard& card)
{
    const QStringList copies = existingWorkingCopies(card);
    if (copies.isEmpty() || !QFileInfo::exists(card.CardFile))
        return {};
    const ZipComponent::Result zipped = storingZip(card.CardFile, copies).Zip();
    if (zipped)
        return {};
    return { false, WriteFailureReason(folderOf(card.CardFile), zipped.error) };
}

bool RemoveWorkingCopies(const TOpenCard& card)
{
    // Both removals are tried before the results are combined, so a picture that cannot be deleted
    // does not hold back the INI file. A file already gone counts as removed, which lets a failed
    // call be repeated.
    const bool pictureGone
        = !QFileInfo::exists(card.PictureFile) || QFile::remove(card.PictureFile);
    const bool iniGone = !QFileInfo::exists(card.IniFile) || QFile::remove(card.IniFile);
    return pictureGone && iniGone;
}

WriteBackResult WriteBackCard(const TOpenCard& card)
{
    if (!QFileInfo::exists(card.PictureFile))
        return {};
    WriteBackResult result = AddWorkingCopiesToCard(card);
    if (result && !RemoveWorkingCopies(card))
        result = { false, Tr::tr("its working copies could not be removed") };
    return result;
}

bool WriteWholeCard(const QString& cardFile, const QStringList& files, int compressionLevel)
{
    // Built beside the target, on the same file system, and renamed over it.
    QTemporaryDir scratch(PathIn(folderOf(cardFile), QStringLiteral(".velloma-XXXXXX")));
    if (!scratch.isValid())
        return false;
    // What is left in the scratch folder is deleted with it when scratch goes out of scope, so the
    // failure paths need no cleaning up.
    const QString built = scratch.filePath(bareName(cardFile));
    ZipComponent zip = storingZip(built, files);
    zip.CompressionLevel = compressionLevel;
    if (!zip.Zip())
        return false;
    // On POSIX systems std::rename replaces an existing card in one step, where QFile::rename
    // would refuse. It takes bytes, hence encodeName.
    return std::rename(
               QFile::encodeName(built).constData(), QFile::encodeName(cardFile).constData())
        == 0;
}

bool RebuildRenamedCard(TOpenCard& card, const QString& newCardFile)
{
    // The archive is already at newCardFile: on failure the card keeps its entry names there.
    card.CardFile = newCardFile;
    const TOpenCard renamed = renamedRecord(card, newCardFile);
    // The copies need their new names before the archive is built, because its entries are named
    // after the files.
    if (!moveWorkingCopies(card, renamed))
        return false;
    if (!WriteWholeCard(renamed.CardFile, existingWorkingCopies(renamed))) {
        moveWorkingCopies(renamed, card);
        return false;
    }
    // The caller's record takes the new paths only now; set earlier, it would name missing files
    // after a failure.
    card = renamed;
    return true;
}

namespace {

CardInfo CardInfoFromIni(const QByteArray& data)
{
    const QString main = QStringLiteral("Main");
    const QString artist = QStringLiteral("Artist");
    const QString keywords = QStringLiteral("Keywords");
    const IniValues ini = IniValues::fromSection(data, main, { artist, keywords });
    return CardInfo { ini.string(main, artist, QString()), ini.string(main, keywords, QString()) };
}

} // namespace

CardInfo ReadCardInfo(const QString& cardFile, const QString& workingIni)
{
    // An existing working copy settles the answer: if it cannot be opened, empty data is parsed
    // rather than the archive's entry, which may lack the unsaved edits.
    if (!workingIni.isEmpty() && QFileInfo::exists(workingIni)) {
        QFile file(workingIni);
        return CardInfoFromIni(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    const std::optional<QByteArray> stored = readIniEntry(cardFile);
    return stored ? CardInfoFromIni(*stored) : CardInfo {};
}

CardInfo ReadCardInfo(const QString& cardFile, std::optional<FileIdentity>& openedAs)
{
    const std::optional<QByteArray> stored = readIniEntry(cardFile, &openedAs);
    return stored ? CardInfoFromIni(*stored) : CardInfo {};
}

QString EncodeLineBreaks(const QString& text)
{
    // replace changes the string it is called on, hence the copy. Only the pair is encoded:
    // "a\r\nb" becomes "a|r|nb", while a lone line feed stays.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("|r|n"));
}

QString DecodeLineBreaks(const QString& stored)
{
    return QString(stored).replace(QStringLiteral("|r|n"), QStringLiteral("\r\n"));
}
