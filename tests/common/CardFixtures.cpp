/*
 * Makes card archives in two ways and reads single entries back. MakeCard encodes the picture into
 * a staging folder and zips the files with ZipComponent; MakeCardFromBytes skips the disk and the
 * encoding and hands ready bytes to MakeArchive, which uses libzip directly. Both name their
 * entries after the card's base name.
 */
#include "common/CardFixtures.h"

#include "card/CardFile.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <zip.h>

QImage SolidPicture(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void MakeCard(const QString& cardPath, const QImage& picture, const QByteArray& ini,
    const QString& pictureExtension)
{
    // Deleted with its files when this function returns, so zip.Zip() has to run within this
    // scope.
    QTemporaryDir staging;
    const QString base = CardBaseName(cardPath);
    ZipComponent zip;
    zip.ZipFilename = cardPath;
    zip.PreservePaths = false;
    zip.CompressionLevel = 0;
    const QString picturePath = staging.path() + QLatin1Char('/') + base + pictureExtension;
    PictureIO::Save(picture, picturePath);
    zip.FilesToProcess << picturePath;
    // Null means no INI entry, while an empty but non-null array still adds an empty one.
    if (!ini.isNull()) {
        const QString iniPath = staging.path() + QLatin1Char('/') + base + QStringLiteral(".ini");
        WriteFile(iniPath, ini);
        zip.FilesToProcess << iniPath;
    }
    QDir().mkpath(QFileInfo(cardPath).path());
    zip.Zip();
}

QByteArray JpegBytes(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(picture);
    return buffer.data();
}

// An archive that cannot be opened is skipped without a report. An existing file is replaced, not
// extended.
void MakeArchive(const QString& path, const ArchiveEntries& entries, bool deflate)
{
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    zip_t* archive
        = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return;
    for (const auto& [name, bytes] : entries) {
        // The last argument, 0, leaves the bytes with the caller: libzip neither copies nor frees
        // them, and reads them when the archive is closed.
        zip_source_t* source
            = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // With the overwrite flag a repeated name replaces the earlier entry, so the last one
        // wins.
        const zip_int64_t index
            = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        // A successful add hands the source to the archive; after a failed one it still belongs to
        // this function.
        if (index < 0)
            zip_source_free(source);
        else
            zip_set_file_compression(
                archive, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    zip_close(archive); // the buffers live until here
}

void MakeCardFromBytes(const QString& cardPath, const QByteArray& pictureBytes,
    const QByteArray& ini, const QString& pictureExtension)
{
    const QString base = CardBaseName(cardPath);
    ArchiveEntries entries { { base + pictureExtension, pictureBytes } };
    if (!ini.isNull())
        entries.append({ base + QStringLiteral(".ini"), ini });
    MakeArchive(cardPath, entries);
}

QByteArray EntryOf(const QString& archive, const QString& entryName)
{
    ZipComponent zip;
    zip.ZipFilename = archive;
    QByteArray data;
    zip.ReadEntry(entryName, data);
    return data;
}
