#include "platform/ScratchFile.h"

#include "platform/ReadOnlyFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

bool WriteScratchFile(const QString& path, const std::function<bool(QIODevice& device)>& write)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || !write(file) || !file.flush())
        return false;
    file.close();
    // Renamed over an existing file, ext4 starts writing the new one to disk at once, and the
    // next replacement waits for that write; with the old file removed first the new one stays
    // in memory like any fresh file. A removal that fails shows in the rename.
    QFile::remove(path);
    if (std::rename(
            QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

std::optional<QByteArray> ReadScratchFile(const QString& path, qint64 maxBytes)
{
    const ReadOnlyFile file(path);
    if (file.size() < 0 || file.size() > maxBytes)
        return std::nullopt;
    return file.read(0, file.size());
}
