/*
 * Gives each send a folder of its own with a private copy of the card, and sweeps out folders past
 * the age limit first. Keep runs the sweep, creates a directory that deletes itself, fills it by
 * conversion or plain copy, and only then turns the deletion off, so a failure returns an empty
 * SentCard and takes the directory away again. The folder name prefix is what links the sweep to
 * the folders made here.
 */
#include "mail/SentCardFiles.h"

#include "platform/PictureIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString SendFolderPrefix = QStringLiteral("send-");

// A folder that does not exist yet lists as empty, so Keep can call this before creating it. With
// KeepDays at 3, a folder last changed on a Monday at 12:00 goes at the first send after Thursday
// 12:00.
void ClearOld(const QString& folder, const QDateTime& now)
{
    const QDateTime limit = now.addDays(-SentCardFiles::KeepDays);
    const QFileInfoList sends = QDir(folder).entryInfoList({ SendFolderPrefix + QLatin1Char('*') },
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& send : sends)
        if (send.lastModified() < limit)
            QDir(send.absoluteFilePath()).removeRecursively();
}

bool IsBitmap(const QString& file)
{
    return QFileInfo(file).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
}

bool WritePng(const QString& bitmap, const QString& png)
{
    const QImage card = PictureIO::Load(bitmap);
    QSaveFile file(png);
    if (card.isNull() || !file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(card)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString SentCard::messageFile() const
{
    return folder + QStringLiteral("/message.html");
}

namespace SentCardFiles {

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/Sent Cards");
}

SentCard Keep(const QString& renderedFile, const QDateTime& now)
{
    const QString folder = Folder();
    ClearOld(folder, now);
    SentCard card;
    if (!QDir().mkpath(folder))
        return card;
    QTemporaryDir send(folder + QLatin1Char('/') + SendFolderPrefix + QStringLiteral("XXXXXX"));
    if (!send.isValid())
        return card;
    const bool bitmap = IsBitmap(renderedFile);
    const QString picture = send.filePath(QStringLiteral("Greeting.")
        + (bitmap ? QStringLiteral("png") : QFileInfo(renderedFile).suffix()));
    if (!(bitmap ? WritePng(renderedFile, picture) : QFile::copy(renderedFile, picture)))
        return card; // the folder goes with send
    // Both paths stay valid for the caller from here on; a later sweep is what removes them.
    send.setAutoRemove(false);
    card.folder = send.path();
    card.picture = picture;
    return card;
}

} // namespace SentCardFiles
