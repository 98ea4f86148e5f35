/*
 * Finds and stores thumbnails as PNG files whose text entries say which file, in which state, they
 * were made from. A caller takes the state before reading the file, tries find, and after a miss
 * makes the picture and hands the same state to store. The hash of the URI gives the thumbnail's
 * name; URI, time and size then decide whether a stored one still counts.
 */
#include "browse/ThumbnailCache.h"

#include "platform/PictureIO.h"
#include "platform/PngFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int NormalSize = 128;
constexpr int LargeSize = 256;
const QString UriKey = QStringLiteral("Thumb::URI");
const QString ModifiedKey = QStringLiteral("Thumb::MTime");
const QString SizeKey = QStringLiteral("Thumb::Size");
// Thumbnails are private to their user: other users may not learn what files exist.
constexpr QFileDevice::Permissions PrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions PrivateFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ThumbnailCache)
};

// Creates the folders that are missing, each private; folders that exist stay as they are.
bool makePrivatePath(const QString& path)
{
    // Works upwards until a folder exists, then creates the missing ones on the way back: with
    // only /a present, /a/b/c makes b and then c. A root is its own parent, which ends the climb
    // with false.
    const QDir dir(path);
    if (dir.exists())
        return true;
    const QString parent = QFileInfo(dir.absolutePath()).path();
    return parent != dir.absolutePath() && makePrivatePath(parent)
        && QDir().mkdir(dir.absolutePath(), PrivateFolder);
}

// Read from the decoded image: QImageReader::text() cannot take keys holding a colon.
bool matches(const QImage& thumbnail, const ThumbnailCache::FileState& file)
{
    // The size is optional in the standard: checked when the maker wrote it.
    const QString size = thumbnail.text(SizeKey);
    // The numbers are compared as decimal text, just as store writes them.
    return thumbnail.text(UriKey) == file.uri
        && thumbnail.text(ModifiedKey) == QString::number(file.modified)
        && (size.isEmpty() || size == QString::number(file.size));
}

} // namespace

ThumbnailCache::FileState ThumbnailCache::StateOf(const QString& file)
{
    const QFileInfo info(file);
    FileState state;
    // The hash depends on every character, so the path is made absolute first. Encoding turns a
    // space into %20 and leaves plain ASCII, so the Latin-1 conversion loses nothing.
    state.uri = QString::fromLatin1(QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded());
    // A missing file keeps -1 for its time, which both find and store refuse.
    if (info.exists()) {
        state.modified = info.lastModified().toSecsSinceEpoch();
        state.size = info.size();
    }
    return state;
}

// m_folder is derived from m_size, so m_size must stay declared before it. A picture of 149 by 81
// has a longest side above 128 and uses the large folder; requests beyond 256 use it as well.
ThumbnailCache::ThumbnailCache(QSize needed)
    : m_size(std::max(needed.width(), needed.height()) <= NormalSize ? NormalSize : LargeSize)
    , m_folder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
          + (m_size == NormalSize ? QStringLiteral("/thumbnails/normal")
                                  : QStringLiteral("/thumbnails/large")))
{
}

QString ThumbnailCache::pathFor(const FileState& file) const
{
    const QByteArray md5 = QCryptographicHash::hash(file.uri.toUtf8(), QCryptographicHash::Md5);
    return m_folder + QLatin1Char('/') + QString::fromLatin1(md5.toHex()) + QStringLiteral(".png");
}

QImage ThumbnailCache::find(const FileState& file) const
{
    if (file.modified < 0)
        return QImage();
    QImageReader reader(pathFor(file), "png");
    // Keeps the reader to PNG even if the file holds some other format.
    reader.setDecideFormatFromContent(false);
    // Anything larger than this cache's thumbnails is no thumbnail to decode.
    const QSize size = reader.size();
    // The size comes from the header, before any pixels are decoded; a missing or unreadable file
    // gives an invalid one and counts as not found.
    if (!size.isValid() || size.width() > m_size || size.height() > m_size)
        return QImage();
    const QImage thumbnail = reader.read();
    return !thumbnail.isNull() && matches(thumbnail, file) ? thumbnail : QImage();
}

bool ThumbnailCache::store(const FileState& file, const QImage& thumbnail, QString* error) const
{
    // error must point to a string, as it is written without a test.
    if (file.modified < 0 || thumbnail.isNull()) {
        *error = Tr::tr("There is no thumbnail to keep for %1.").arg(file.uri);
        return false;
    }
    if (!makePrivatePath(m_folder)) {
        *error
            = Tr::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    // Only shrinks: a thumbnail already within the limit is stored at its own size.
    const QSize fitted = PictureIO::FittedSize(
        thumbnail.size(), QSize(m_size, m_size), PictureIO::FitIn::IfLarger);
    QImage image = fitted == thumbnail.size()
        ? thumbnail
        : thumbnail.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Setting a text detaches the image, so the caller's thumbnail does not receive these entries.
    image.setText(UriKey, file.uri);
    image.setText(ModifiedKey, QString::number(file.modified));
    image.setText(SizeKey, QString::number(file.size));
    image.setText(QStringLiteral("Software"), QStringLiteral("Velloma"));
    return SavePngFile(image, pathFor(file), error, PrivateFile);
}
