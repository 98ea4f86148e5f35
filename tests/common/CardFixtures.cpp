#include "common/CardFixtures.h"

#include "card/CardFile.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    QTemporaryDir staging;
    const QString base = CardBaseName(cardPath);
    ZipComponent zip;
    zip.ZipFilename = cardPath;
    zip.PreservePaths = false;
    zip.CompressionLevel = 0;
    const QString picturePath = staging.path() + QLatin1Char('/') + base + pictureExtension;
    PictureIO::Save(picture, picturePath);
    zip.FilesToProcess << picturePath;
    if (!ini.isNull()) {
        const QString iniPath = staging.path() + QLatin1Char('/') + base + QStringLiteral(".ini");
        WriteFile(iniPath, ini);
        zip.FilesToProcess << iniPath;
    }
    QDir().mkpath(QFileInfo(cardPath).path());
    zip.Zip();
}

QByteArray EntryOf(const QString& archive, const QString& entryName)
{
    ZipComponent zip;
    zip.ZipFilename = archive;
    QByteArray data;
    zip.ReadEntry(entryName, data);
    return data;
}
