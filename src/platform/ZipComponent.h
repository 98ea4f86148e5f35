#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// The ZIP archive component over libzip. One instance per window that touches archives; its
// settings stay until changed. Bad input never escapes: every operation reports failure
// through its result, with a text the caller may show.
class ZipComponent {
public:
    struct Result {
        bool ok = true;
        QString error; // user-facing reason when !ok
        int processed = 0; // entries listed, extracted or added
        explicit operator bool() const { return ok; }
    };

    enum class Encryption { TraditionalPkware, Aes256 };

    // Settings
    QString ZipFilename;
    QString UnzipToFolder;
    // Extract: empty selects every entry, else each item selects the entries whose stored name,
    // or whose bare name, equals it. Zip: the full paths of the files to add.
    QStringList FilesToProcess;
    bool PreservePaths = true;
    bool SkipIfExisting = false;
    QString EncryptionPassword;
    Encryption EncryptionMethod = Encryption::Aes256; // used only when adding with a password
    int CompressionLevel = 6; // 0 stores, 1 to 9 deflate

    // Events
    std::function<void(const QString& storedName)> OnListingFile;
    // May replace the destination path, or set skip to leave the entry out.
    std::function<void(const QString& storedName, QString& destination, bool& skip)>
        OnUnzipPreprocessingFile;
    std::function<void(const QString& comment)> OnZipComment;

    void AddFilesToProcess(const QString& path) { FilesToProcess.append(path); }

    struct EntryInfo {
        QString storedName;
        qint64 declaredSize = 0; // the inflated size its headers declare
        bool folder = false;
        bool refused = false; // Unzip never writes it: its name leaves the folder, or a link
    };

    // Raises OnListingFile once per entry, in archive order, with its stored name.
    Result ListZipContents();
    // Every entry in archive order, with what its headers declare. An archive of more than
    // maxEntries entries fails before any is listed.
    Result ListEntries(
        QList<EntryInfo>& entries, qint64 maxEntries = std::numeric_limits<qint64>::max());
    // Extracts the selected entries into UnzipToFolder; raises OnZipComment with the archive
    // comment first. Entries never land outside the destination folder: a name that is
    // absolute, carries a drive or climbs out with "..", and a symbolic link, are skipped and
    // reported. Each file is
    // written under a temporary name and moved into place. A failed entry does not stop the
    // others, but makes the result fail; processed counts the files written.
    Result Unzip();
    // Adds FilesToProcess to ZipFilename, creating it when missing. With paths off each file is
    // stored under its bare name, replacing an entry of that name. When anything fails, the
    // archive on disk stays as it was.
    Result Zip();
    // Reads one entry (by stored name or bare name) into memory, decrypted with the password.
    // Entries that inflate past their declared size, or past maxBytes, fail.
    Result ReadEntry(const QString& name, QByteArray& data, qint64 maxBytes = 16 * 1024 * 1024);
    // Sets the archive comment of ZipFilename (creating it when missing).
    Result SetArchiveComment(const QString& comment);
};
