#include "mail/SentCardFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString SendFolderPrefix = QStringLiteral("send-");

void ClearOld(const QString& folder, const QDateTime& now)
{
    const QDateTime limit = now.addDays(-SentCardFiles::KeepDays);
    const QFileInfoList sends = QDir(folder).entryInfoList({ SendFolderPrefix + QLatin1Char('*') },
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& send : sends)
        if (send.lastModified() < limit)
            QDir(send.absoluteFilePath()).removeRecursively();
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
    const QString picture
        = send.filePath(QStringLiteral("Greeting.") + QFileInfo(renderedFile).suffix());
    if (!QFile::copy(renderedFile, picture))
        return card; // the folder goes with send
    send.setAutoRemove(false);
    card.folder = send.path();
    card.picture = picture;
    return card;
}

} // namespace SentCardFiles
