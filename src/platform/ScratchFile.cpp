#include "platform/ScratchFile.h"

#include "platform/ReadOnlyFile.h"

#include <QFile>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

bool WriteScratchFile(const QString& path, const std::function<bool(QIODevice& device)>& write)
{
    // Straight system calls: a search writes one such file for each folder it reads.
    const QByteArray target = QFile::encodeName(path);
    QByteArray aside = target + ".XXXXXX";
    const int descriptor = ::mkostemp(aside.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written = false;
    {
        QFile file;
        written = file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
            && write(file) && file.flush();
        if (!file.isOpen())
            ::close(descriptor);
    }
    // Renamed over an existing file, ext4 starts writing the new one to disk at once, and the
    // next replacement waits for that write; with the old file removed first the new one stays
    // in memory like any fresh file. A removal that fails shows in the rename.
    if (written) {
        ::unlink(target.constData());
        written = ::rename(aside.constData(), target.constData()) == 0;
    }
    if (!written)
        ::unlink(aside.constData());
    return written;
}

std::optional<QByteArray> ReadScratchFile(const QString& path, qint64 maxBytes)
{
    const ReadOnlyFile file(path);
    if (file.size() < 0 || file.size() > maxBytes)
        return std::nullopt;
    return file.read(0, file.size());
}
