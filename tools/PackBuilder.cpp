/*
 * Turns a folder tree into one encrypted ZIP. BuildPack makes a temporary work folder,
 * CollectEntries walks the tree and builds card sources into that folder, and WritePack then adds
 * the collected files to the archive. The list of Entry values is the link between the two halves:
 * it pairs a name in the pack with a file on disk. Errors travel up as texts, and the first one
 * stops the build.
 */
#include "PackBuilder.h"

#include "platform/ZipComponent.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>

namespace PackBuilder {

namespace {

const QString CardSuffix = QStringLiteral(".vlm");

// Drops an archive without writing it, so an early return from WritePack leaves an existing pack
// file as it was.
struct ZipDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

QString libzipError(zip_t* zip)
{
    return QString::fromUtf8(zip_strerror(zip));
}

// Queues one file for the archive. libzip reads the source file only in zip_close, so the file
// must stay in place until then.
QString addEntry(zip_t* zip, const Entry& entry, const QByteArray& password)
{
    const auto failed = [&](const QString& why) {
        return QStringLiteral("%1 could not be added as %2: %3")
            .arg(entry.sourceFile, entry.storedName, why);
    };
    zip_source_t* source
        = zip_source_file(zip, QFile::encodeName(entry.sourceFile).constData(), 0, -1);
    if (!source)
        return failed(libzipError(zip));
    const zip_int64_t index
        = zip_file_add(zip, entry.storedName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only on success; after a failure it still has to be
        // freed here.
        zip_source_free(source);
        return failed(libzipError(zip));
    }
    const auto at = zip_uint64_t(index);
    if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 9) != 0
        || zip_file_set_encryption(zip, at, ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
        return failed(libzipError(zip));
    return QString();
}

// Checked by name because a leading dot does not make a file hidden on Windows, where QDir would
// list it.
bool isHidden(const QString& name)
{
    return name.startsWith(QLatin1Char('.'));
}

} // namespace

// Zips the files directly inside cardFolder; subfolders are not entered. A folder without usable
// files is an error, not an empty card.
QString MakeCard(const QString& cardFolder, const QString& cardFile)
{
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    zip.PreservePaths = false;
    zip.CompressionLevel = 6;
    for (const QFileInfo& file : QDir(cardFolder).entryInfoList(QDir::Files, QDir::Name))
        if (!isHidden(file.fileName()))
            zip.AddFilesToProcess(file.filePath());
    if (zip.FilesToProcess.isEmpty())
        return QStringLiteral("The card source %1 holds no files.").arg(cardFolder);
    // A card such as Birthday/Cake.vlm needs its Birthday folder in the work folder first.
    QDir().mkpath(QFileInfo(cardFile).path());
    QFile::remove(cardFile); // a card built earlier would keep entries no longer in the source
    const ZipComponent::Result result = zip.Zip();
    return result ? QString() : result.error;
}

namespace {

// Walks one folder and calls itself for subfolders. relative is the path below the tree's root,
// empty at the top: "Birthday" and "Kids" give "Birthday/Kids", then "Birthday/Kids/Clown.vlm". On
// an error, entries keeps what was gathered so far.
QString collect(const QString& folder, const QString& relative, const QString& workFolder,
    QList<Entry>& entries)
{
    const QFileInfoList items
        = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        if (isHidden(item.fileName()))
            continue;
        const QString stored
            = relative.isEmpty() ? item.fileName() : relative + QLatin1Char('/') + item.fileName();
        // Must come before the plain folder case, or a card source would be walked and its picture
        // and INI stored as loose entries.
        if (item.isDir() && item.fileName().endsWith(CardSuffix)) {
            const QString card = QDir(workFolder).filePath(stored);
            const QString error = MakeCard(item.filePath(), card);
            if (!error.isEmpty())
                return error;
            entries.append({ stored, card });
        } else if (item.isDir()) {
            const QString error = collect(item.filePath(), stored, workFolder, entries);
            if (!error.isEmpty())
                return error;
        } else {
            entries.append({ stored, item.filePath() });
        }
    }
    return QString();
}

} // namespace

QString CollectEntries(
    const QString& sourceFolder, const QString& workFolder, QList<Entry>& entries)
{
    // QDir lists an absent folder as empty, so without this check the message would wrongly speak
    // of a folder without files.
    if (!QFileInfo(sourceFolder).isDir())
        return QStringLiteral("The source folder %1 does not exist.").arg(sourceFolder);
    return collect(sourceFolder, QString(), workFolder, entries);
}

// Nothing reaches packFile before zip_close, which writes a temporary file and then renames it.
QString WritePack(const QString& packFile, const QString& displayName, const QString& password,
    const QList<Entry>& entries)
{
    int code = 0;
    std::unique_ptr<zip_t, ZipDiscard> zip(
        zip_open(QFile::encodeName(packFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return QStringLiteral("%1 could not be created: %2").arg(packFile, text);
    }
    const QByteArray secret = password.toUtf8();
    for (const Entry& entry : entries) {
        const QString error = addEntry(zip.get(), entry, secret);
        if (!error.isEmpty())
            return error;
    }
    const QByteArray comment = displayName.toUtf8();
    if (!comment.isEmpty()
        && zip_set_archive_comment(zip.get(), comment.constData(), zip_uint16_t(comment.size()))
            != 0)
        return QStringLiteral("The display name could not be set: %1").arg(libzipError(zip.get()));
    if (zip_close(zip.get()) != 0)
        return QStringLiteral("%1 could not be written: %2").arg(packFile, libzipError(zip.get()));
    // A successful zip_close has already freed the archive, so the pointer must let go of it.
    // After a failed one the archive is still open and ZipDiscard frees it.
    zip.release();
    return QString();
}

QString BuildPack(const QString& sourceFolder, const QString& packFile, const QString& displayName,
    const QString& password)
{
    // Holds the built cards and is deleted on return, so it has to outlive WritePack, which still
    // reads them.
    QTemporaryDir work;
    if (!work.isValid())
        return QStringLiteral("No temporary folder could be created.");
    QList<Entry> entries;
    const QString error = CollectEntries(sourceFolder, work.path(), entries);
    if (!error.isEmpty())
        return error;
    // libzip writes no file for an archive without entries, so this would otherwise pass as
    // success with no pack.
    if (entries.isEmpty())
        return QStringLiteral("The source folder %1 holds no files.").arg(sourceFolder);
    return WritePack(packFile, displayName, password, entries);
}

} // namespace PackBuilder
