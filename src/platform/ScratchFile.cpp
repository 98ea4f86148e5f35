#include "platform/ScratchFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status { };
    std::optional<QByteArray> bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxBytes)
        bytes = QByteArray(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (bytes && done < bytes->size()) {
        const ssize_t got = ::read(descriptor, bytes->data() + done, size_t(bytes->size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            bytes.reset(); // shorter than it was a moment ago, or unreadable
        else
            done += got;
    }
    ::close(descriptor);
    return bytes;
}
