/*
 * Lists, extracts, reads and builds ZIP archives through libzip, turning errors into translated
 * text in a Result. Each operation opens the archive named by ZipFilename and holds it in a
 * ZipPtr, which discards pending changes unless commitArchive has written them. Unzip and
 * ReadEntry both stream entries through readEntryData, which checks size and checksum and passes
 * the chunks to a sink. Names are decoded by storedName before they are compared, tested or made
 * into paths.
 */
#include "platform/ZipComponent.h"

#include "base/EightBitText.h"
#include "platform/ZipFileSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// No greeting card asset comes near this; it bounds what a hostile archive can make us write.
constexpr qint64 kMaxExtractedEntrySize = qint64(1) << 30;
// The ZIP format stores the comment's length in 16 bits, so 65535 bytes is the most it can hold.
constexpr qint64 kMaxCommentSize = 0xFFFF;

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ZipComponent)
};

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Discarding frees the handle without writing, so a return in the middle of an operation leaves
// the archive on disk as it was.
struct ZipDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// Frees a source that libzip has not taken over. Once zip_open_from_source or zip_file_add
// succeeds, the source belongs to the archive and must be released from this pointer, or it would
// be freed twice.
struct ZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;
using ZipSourcePtr = std::unique_ptr<zip_source_t, ZipSourceFree>;

ZipComponent::Result failure(const QString& error)
{
    ZipComponent::Result result;
    result.ok = false;
    result.error = error;
    return result;
}

// libzip's own words; some end in a colon when the detail behind them is unknown.
QString libzipText(zip_error_t* error)
{
    QString text = QString::fromUtf8(zip_error_strerror(error)).trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.isEmpty() ? Tr::tr("unknown error") : text;
}

QString libzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied into a QString before zip_error_fini, which may free the string that
    // libzip built for this error.
    const QString text = libzipText(&error);
    zip_error_fini(&error);
    return text;
}

QString libzipText(zip_t* zip)
{
    return libzipText(zip_get_error(zip));
}

QString openErrorText(int code, const QString& file)
{
    switch (code) {
    case ZIP_ER_NOENT:
        return Tr::tr("The archive %1 does not exist.").arg(shown(file));
    case ZIP_ER_NOZIP:
        return Tr::tr("%1 is not a ZIP archive, or it is incomplete.").arg(shown(file));
    case ZIP_ER_INCONS:
        return Tr::tr("The archive %1 is damaged or incomplete.").arg(shown(file));
    default:
        return Tr::tr("The archive %1 could not be opened: %2").arg(shown(file), libzipText(code));
    }
}

struct OpenedArchive {
    ZipPtr zip;
    QString error;
};

QString noArchiveName()
{
    return Tr::tr("No archive name was given.");
}

OpenedArchive openArchive(const QString& file, int flags)
{
    if (file.isEmpty())
        return { nullptr, noArchiveName() };
    int code = ZIP_ER_OK;
    ZipPtr zip(zip_open(QFile::encodeName(file).constData(), flags, &code));
    if (!zip)
        return { nullptr, openErrorText(code, file) };
    return { std::move(zip), QString() };
}

// Read-only, through a source that reads the file in a few large windows: opening the archive
// and reading a small entry take one or two reads.
OpenedArchive openArchiveForReading(const QString& file)
{
    if (file.isEmpty())
        return { nullptr, noArchiveName() };
    zip_error_t error;
    zip_error_init(&error);
    ZipSourcePtr source(OpenZipFileSource(file, &error));
    ZipPtr zip(source ? zip_open_from_source(source.get(), ZIP_RDONLY, &error) : nullptr);
    // The code is taken out before zip_error_fini clears the error, since openErrorText needs it
    // afterwards. It covers both steps: a source that could not be made and an archive that could
    // not be opened from it.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!zip)
        return { nullptr, openErrorText(code, file) };
    source.release(); // the archive owns it now
    return { std::move(zip), QString() };
}

// Writes the archive; on failure everything stays as it was (libzip writes to a temporary).
ZipComponent::Result commitArchive(ZipPtr& zip, const QString& file, int processed)
{
    // A failed zip_close leaves the handle alive, so its error can still be read and the ZipPtr
    // discards it later. A successful one has freed the handle, which is why it must be released
    // below.
    if (zip_close(zip.get()) != 0) {
        return failure(Tr::tr("The archive %1 could not be written: %2")
                           .arg(shown(file), libzipText(zip.get())));
    }
    zip.release();
    ZipComponent::Result result;
    result.processed = processed;
    return result;
}

// Names and comments as stored: UTF-8, or the Windows code page of older tools (libzip's own
// guess would read those as the DOS code page).
QString storedName(zip_t* zip, zip_uint64_t index)
{
    return DecodeEightBitText(zip_get_name(zip, index, ZIP_FL_ENC_RAW));
}

bool isSymbolicLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // When the attributes cannot be read, the entry is treated as no link.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    constexpr zip_uint32_t FileType = 0170000, SymbolicLink = 0120000; // st_mode, upper half
    // Only Unix entries carry a file mode in the upper 16 bits. A mode of 0120777 masks to
    // 0120000, a link; 0100644 masks to 0100000, a regular file.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & FileType) == SymbolicLink;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The path components of a stored name; both separators count.
QStringList nameParts(const QString& stored)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QStringList parts = stored.split(separators, Qt::SkipEmptyParts);
    // "a//./b\c" gives a, b and c. A ".." is kept on purpose, as isUnsafeName looks for it in this
    // list.
    parts.removeAll(QStringLiteral("."));
    return parts;
}

bool isUnsafeName(const QString& stored)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QStringList parts = nameParts(stored);
    // Refuses names without a real component, names that start at a root or a drive, and names
    // with a ".." anywhere, even where it would stay inside, as in "a/../b". The empty test must
    // come first: front() needs a non-empty string.
    return parts.isEmpty() || isSeparator(stored.front()) || drive.match(stored).hasMatch()
        || parts.contains(QStringLiteral(".."));
}

bool isDirectoryName(const QString& stored)
{
    return !stored.isEmpty() && isSeparator(stored.back());
}

QString bareName(const QString& stored)
{
    const QStringList parts = nameParts(stored);
    return parts.isEmpty() ? QString() : parts.last();
}

bool isSelected(const QStringList& selection, const QString& stored)
{
    // An empty selection takes every entry. A bare name takes all entries that end in it:
    // "card.txt" selects both "a/card.txt" and "b/card.txt". Upper and lower case differ.
    return selection.isEmpty() || selection.contains(stored)
        || selection.contains(bareName(stored));
}

QString entryErrorText(zip_error_t* error, const QString& stored, bool encrypted)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_WRONGPASSWD:
        return Tr::tr("The password is wrong for %1.").arg(stored);
    case ZIP_ER_NOPASSWD:
        return Tr::tr("%1 is encrypted and needs a password.").arg(stored);
    case ZIP_ER_CRC:
        // Traditional ZIP encryption tests a password against a single byte, so about one wrong
        // password in 256 gets through and shows up only as a bad checksum. The text for encrypted
        // entries therefore names both causes.
        return encrypted
            ? Tr::tr("%1 could not be decrypted: the password is wrong or the archive is damaged.")
                  .arg(stored)
            : Tr::tr("%1 is damaged (its checksum does not match).").arg(stored);
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return Tr::tr("%1 is damaged (its compressed data cannot be unpacked).").arg(stored);
    default:
        return Tr::tr("%1 could not be read: %2").arg(stored, libzipText(error));
    }
}

using ChunkSink = std::function<QString(const char* data, qint64 size)>;

// Streams one entry to the sink. Reads at most the declared size plus one byte, so an entry
// that inflates past its header is caught, and reads to the end so libzip checks the CRC.
QString readEntryData(
    zip_t* zip, zip_uint64_t index, qint64 cap, const QByteArray& password, const ChunkSink& sink)
{
    const QString stored = storedName(zip, index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Without a known size there is nothing to measure the data against, so such an entry is
    // refused before it is opened.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return Tr::tr("%1 could not be read: %2").arg(stored, libzipText(zip));
    const qint64 declared = qint64(stat.size);
    // A size too large for qint64 turns negative in the conversion, and the first test catches it.
    if (declared < 0 || declared > cap)
        return Tr::tr("%1 is too large to extract.").arg(stored);
    const bool encrypted
        = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;

    // A null password makes libzip report that one is needed; an empty string would be tried as a
    // password.
    ZipFilePtr file(zip_fopen_index_encrypted(
        zip, index, 0, password.isEmpty() ? nullptr : password.constData()));
    if (!file)
        return entryErrorText(zip_get_error(zip), stored, encrypted);

    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        // For 100000 declared bytes the requests are 65536, then 34465, which brings the last
        // 34464 bytes, then 1, which brings none and ends the loop. As total does not exceed
        // declared here, at least one byte is always asked for; a request for zero bytes would
        // look like the end of the data.
        const qint64 wanted = std::min<qint64>(sizeof buffer, declared + 1 - total);
        const zip_int64_t got = zip_fread(file.get(), buffer, zip_uint64_t(wanted));
        if (got < 0)
            return entryErrorText(zip_file_get_error(file.get()), stored, encrypted);
        if (got == 0)
            return total == declared
                ? QString()
                : Tr::tr("%1 is damaged (it is shorter than declared).").arg(stored);
        total += got;
        if (total > declared)
            return Tr::tr("%1 is damaged (it holds more data than declared).").arg(stored);
        // The sink gets data before the checksum is known, so a caller must throw away what it
        // collected when an error comes back: writeEntryFile cancels its file and ReadEntry clears
        // its buffer. An error text from the sink stops the reading.
        const QString sinkError = sink(buffer, got);
        if (!sinkError.isEmpty())
            return sinkError;
    }
}

// Writes beside the destination and renames over it only once the whole entry checked out.
QString writeEntryFile(
    zip_t* zip, zip_uint64_t index, const QString& destination, const QByteArray& password)
{
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder))
        return Tr::tr("The folder %1 could not be created.").arg(shown(folder));
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return Tr::tr("%1 could not be created: %2").arg(shown(destination), out.errorString());
    const QString error = readEntryData(
        zip, index, kMaxExtractedEntrySize, password, [&](const char* data, qint64 size) {
            // A short write counts as a failure too, and its text ends the streaming in
            // readEntryData.
            return out.write(data, size) == size
                ? QString()
                : Tr::tr("%1 could not be written: %2").arg(shown(destination), out.errorString());
        });
    if (!error.isEmpty()) {
        out.cancelWriting();
        return error;
    }
    if (!out.commit())
        return Tr::tr("%1 could not be written: %2").arg(shown(destination), out.errorString());
    return QString();
}

struct EntryOutcome {
    bool written = false;
    QString error;
};

QString defaultDestination(const ZipComponent& settings, const QString& stored)
{
    // For "a\b/c.txt" this gives "a/b/c.txt" under the folder, or just "c.txt" when paths are not
    // preserved. The name must have passed isUnsafeName, since a ".." would be kept in the joined
    // path.
    const QString relative
        = settings.PreservePaths ? nameParts(stored).join(QLatin1Char('/')) : bareName(stored);
    return QDir(settings.UnzipToFolder).absoluteFilePath(relative);
}

bool pathExists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone; the second test makes such a
    // link count as existing.
    return info.exists() || info.isSymLink();
}

EntryOutcome extractEntry(
    const ZipComponent& settings, zip_t* zip, zip_uint64_t index, const QByteArray& password)
{
    // The name and link tests come before the handler is called and before anything is created on
    // disk. A refusal is an error of this entry alone, and Unzip goes on with the next.
    const QString stored = storedName(zip, index);
    if (isUnsafeName(stored))
        return { false,
            Tr::tr("%1 was not extracted: its name points outside the destination folder.")
                .arg(stored) };
    if (isSymbolicLink(zip, index))
        return { false,
            Tr::tr("%1 was not extracted: it is a symbolic link, which could point anywhere.")
                .arg(stored) };
    const bool directory = isDirectoryName(stored);
    // Without paths all files land directly in the destination folder, so folder entries have
    // nothing to create.
    if (directory && !settings.PreservePaths)
        return {};

    QString destination = defaultDestination(settings, stored);
    bool skip = false;
    // The handler gets the proposed path and may change it or ask to skip the entry. The folder
    // creation, the test for an existing file and the writing below all use the path as the
    // handler leaves it.
    if (settings.OnUnzipPreprocessingFile)
        settings.OnUnzipPreprocessingFile(stored, destination, skip);
    if (skip)
        return {};
    if (directory) {
        if (QDir().mkpath(destination))
            return {};
        return { false, Tr::tr("The folder %1 could not be created.").arg(shown(destination)) };
    }
    if (settings.SkipIfExisting && pathExists(destination))
        return {};
    const QString error = writeEntryFile(zip, index, destination, password);
    return { error.isEmpty(), error };
}

void deliverComment(const ZipComponent& settings, zip_t* zip)
{
    int length = 0;
    // The raw comment comes as bytes with a length, so the length bounds the view.
    const char* comment = zip_get_archive_comment(zip, &length, ZIP_FL_ENC_RAW);
    if (settings.OnZipComment && comment && length > 0)
        settings.OnZipComment(DecodeEightBitText(QByteArrayView(comment, length)));
}

zip_int64_t locateEntry(zip_t* zip, const QString& name)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // A full match anywhere wins over a bare one, hence two passes: with "a/x.txt" stored before
    // "x.txt", asking for "x.txt" gives index 1. Among equal names the first is taken, and -1
    // means none matched.
    for (zip_int64_t i = 0; i < count; ++i) {
        if (storedName(zip, zip_uint64_t(i)) == name)
            return i;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        if (bareName(storedName(zip, zip_uint64_t(i))) == name)
            return i;
    }
    return -1;
}

QString nameToStore(const ZipComponent& settings, const QFileInfo& file)
{
    if (!settings.PreservePaths)
        return file.fileName();
    QString path = QDir::cleanPath(file.absoluteFilePath());
    // "/home/u/a.txt" is stored as "home/u/a.txt"; with the leading slash, extractEntry would
    // refuse the name.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

QString addFile(const ZipComponent& settings, zip_t* zip, const QFileInfo& file)
{
    const auto failed = [&file](const QString& why) {
        return Tr::tr("%1 could not be added to the archive: %2").arg(shown(file.filePath()), why);
    };
    zip_error_t error;
    zip_error_init(&error);
    // The range 0, -1 is the whole file. libzip reads it only when the archive is closed, so the
    // file must still be there when commitArchive runs.
    ZipSourcePtr source(
        zip_source_file_create(QFile::encodeName(file.filePath()).constData(), 0, -1, &error));
    if (!source) {
        const QString text = failed(libzipText(&error));
        zip_error_fini(&error);
        return text;
    }
    // An entry of the same name is replaced, not doubled. Without preserved paths, files of the
    // same name from two folders share one entry and the later one stays. On failure the source is
    // still ours and its pointer frees it.
    const zip_int64_t index = zip_file_add(zip, nameToStore(settings, file).toUtf8().constData(),
        source.get(), ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return failed(libzipText(zip));
    source.release(); // the archive owns it now

    // Levels outside the range are pulled in, so 12 becomes 9. Level 0 must switch to storing,
    // because libzip takes 0 with deflate as its default level, not as no compression.
    const int level = std::clamp(settings.CompressionLevel, 0, 9);
    const zip_uint64_t at = zip_uint64_t(index);
    if (zip_set_file_compression(
            zip, at, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, zip_uint32_t(level))
        != 0)
        return failed(libzipText(zip));
    if (!settings.EncryptionPassword.isEmpty()) {
        const zip_uint16_t method = settings.EncryptionMethod == ZipComponent::Encryption::Aes256
            ? ZIP_EM_AES_256
            : ZIP_EM_TRAD_PKWARE;
        if (zip_file_set_encryption(
                zip, at, method, settings.EncryptionPassword.toUtf8().constData())
            != 0)
            return failed(libzipText(zip));
    }
    return QString();
}

QString encryptionSupportError(const ZipComponent& settings)
{
    if (settings.EncryptionPassword.isEmpty())
        return QString();
    const bool aes = settings.EncryptionMethod == ZipComponent::Encryption::Aes256;
    // The 1 asks about encrypting; libzip answers separately for decrypting. Zip calls this before
    // it opens the archive, so a missing method is reported before any file is added.
    if (zip_encryption_method_supported(aes ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE, 1))
        return QString();
    return aes ? Tr::tr("AES encryption is not available in this build.")
               : Tr::tr("Traditional ZIP encryption is not available in this build.");
}

// libzip drops an archive that has no entries, so an empty one that carries a comment is
// written by hand: just the end-of-central-directory record.
ZipComponent::Result writeEmptyArchive(const QString& file, const QByteArray& comment)
{
    // The fixed part is 22 bytes: the signature at 0, the comment length at 20, and zeros between
    // for no disks, entries or directory. A 5-byte comment makes a file of 27 bytes. The caller
    // has already limited the comment to what the 16-bit length holds.
    QByteArray record(22, '\0');
    qToLittleEndian<quint32>(0x06054b50, record.data());
    qToLittleEndian<quint16>(quint16(comment.size()), record.data() + 20);
    record.append(comment);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(record) != record.size() || !out.commit())
        return failure(
            Tr::tr("The archive %1 could not be written: %2").arg(shown(file), out.errorString()));
    return {};
}

} // namespace

ZipComponent::Result ZipComponent::ListZipContents()
{
    OpenedArchive archive = openArchive(ZipFilename, ZIP_RDONLY);
    if (!archive.zip)
        return failure(archive.error);
    Result result;
    const zip_int64_t count = zip_get_num_entries(archive.zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // Names are passed on as stored, including those extractEntry would refuse. Entries are
        // counted even when no handler is set.
        if (OnListingFile)
            OnListingFile(storedName(archive.zip.get(), zip_uint64_t(i)));
        ++result.processed;
    }
    return result;
}

ZipComponent::Result ZipComponent::ListEntries(QList<EntryInfo>& entries, qint64 maxEntries)
{
    entries.clear();
    OpenedArchive archive = openArchive(ZipFilename, ZIP_RDONLY);
    if (!archive.zip)
        return failure(archive.error);
    zip_t* zip = archive.zip.get();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // Tested before the loop, so a huge archive costs no work per entry; the list has already been
    // emptied.
    if (count > maxEntries)
        return failure(Tr::tr("The archive %1 holds too many entries (%2).")
                           .arg(shown(ZipFilename))
                           .arg(count));
    // The signed count is held at zero or above first, since a negative one would become a huge
    // unsigned limit.
    for (zip_uint64_t i = 0; i < zip_uint64_t(std::max<zip_int64_t>(count, 0)); ++i) {
        EntryInfo entry;
        entry.storedName = storedName(zip, i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            entries.clear();
            return failure(
                Tr::tr("%1 could not be read: %2").arg(entry.storedName, libzipText(zip)));
        }
        // A size beyond qint64 is reported as the largest value instead of turning negative.
        entry.declaredSize = qint64(
            std::min<zip_uint64_t>(stat.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
        entry.folder = isDirectoryName(entry.storedName);
        // The same two tests as in extractEntry, so the list shows beforehand which entries Unzip
        // will refuse.
        entry.refused = isUnsafeName(entry.storedName) || isSymbolicLink(zip, i);
        entries.append(entry);
    }
    Result result;
    result.processed = int(entries.size());
    return result;
}

ZipComponent::Result ZipComponent::Unzip()
{
    if (UnzipToFolder.isEmpty())
        return failure(Tr::tr("No destination folder was given."));
    OpenedArchive archive = openArchive(ZipFilename, ZIP_RDONLY);
    if (!archive.zip)
        return failure(archive.error);
    zip_t* zip = archive.zip.get();
    // The comment is delivered before the folder is made and before any entry is extracted.
    deliverComment(*this, zip);
    if (!QDir().mkpath(UnzipToFolder))
        return failure(Tr::tr("The folder %1 could not be created.").arg(shown(UnzipToFolder)));

    const QByteArray password = EncryptionPassword.toUtf8();
    Result result;
    QStringList errors;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (!isSelected(FilesToProcess, storedName(zip, zip_uint64_t(i))))
            continue;
        const EntryOutcome outcome = extractEntry(*this, zip, zip_uint64_t(i), password);
        result.processed += outcome.written ? 1 : 0;
        if (!outcome.error.isEmpty())
            errors.append(outcome.error);
    }
    // One bad entry does not stop the others. On failure, processed still tells how many files
    // were written, and error holds one line for each entry that failed. A selection that matches
    // nothing is no error and leaves processed at 0.
    result.ok = errors.isEmpty();
    result.error = errors.join(QLatin1Char('\n'));
    return result;
}

ZipComponent::Result ZipComponent::Zip()
{
    const QString unsupported = encryptionSupportError(*this);
    if (!unsupported.isEmpty())
        return failure(unsupported);
    // ZIP_CREATE opens an existing archive as well as starting a new one, so entries already there
    // stay unless a file of the same name replaces them.
    OpenedArchive archive = openArchive(ZipFilename, ZIP_CREATE);
    if (!archive.zip)
        return failure(archive.error);
    int added = 0;
    for (const QString& path : std::as_const(FilesToProcess)) {
        const QFileInfo file(path);
        if (!file.exists())
            continue; // callers list optional files
        // Returning before the commit drops the files added so far too: either all listed files
        // that exist go in, or the archive stays unchanged.
        if (!file.isFile())
            return failure(Tr::tr("%1 is not a file.").arg(shown(path)));
        const QString error = addFile(*this, archive.zip.get(), file);
        if (!error.isEmpty())
            return failure(error);
        ++added;
    }
    return commitArchive(archive.zip, ZipFilename, added);
}

ZipComponent::Result ZipComponent::ReadEntry(const QString& name, QByteArray& data, qint64 maxBytes)
{
    data.clear();
    OpenedArchive archive = openArchiveForReading(ZipFilename);
    if (!archive.zip)
        return failure(archive.error);
    zip_t* zip = archive.zip.get();
    const zip_int64_t index = locateEntry(zip, name);
    // A folder entry can match by name but has no content to read, so it gets the same message as
    // a missing one.
    if (index < 0 || isDirectoryName(storedName(zip, zip_uint64_t(index))))
        return failure(Tr::tr("The archive %1 holds no file %2.").arg(shown(ZipFilename), name));
    const QString error = readEntryData(zip, zip_uint64_t(index), maxBytes,
        EncryptionPassword.toUtf8(), [&data](const char* chunk, qint64 size) {
            data.append(chunk, size);
            return QString();
        });
    if (!error.isEmpty()) {
        // The chunks received before the error are still in data; the caller must not get half an
        // entry.
        data.clear();
        return failure(error);
    }
    Result result;
    result.processed = 1;
    return result;
}

ZipComponent::Result ZipComponent::SetArchiveComment(const QString& comment)
{
    const QByteArray text = comment.toUtf8();
    // The limit is in UTF-8 bytes, not characters: 40000 letters of two bytes each make 80000 and
    // are too many.
    if (text.size() > kMaxCommentSize)
        return failure(Tr::tr("The archive comment is too long."));
    OpenedArchive archive = openArchive(ZipFilename, ZIP_CREATE);
    if (!archive.zip)
        return failure(archive.error);
    // Covers a new archive and an existing one without entries. The open handle is discarded on
    // return, so libzip does not write over the file just made.
    if (zip_get_num_entries(archive.zip.get(), 0) == 0)
        return writeEmptyArchive(ZipFilename, text);
    // A null pointer removes the comment an archive already has.
    if (zip_set_archive_comment(archive.zip.get(), text.isEmpty() ? nullptr : text.constData(),
            zip_uint16_t(text.size()))
        != 0)
        return failure(
            Tr::tr("The archive comment could not be set: %1").arg(libzipText(archive.zip.get())));
    return commitArchive(archive.zip, ZipFilename, 0);
}
