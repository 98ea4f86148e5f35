/*
 * Opens a path once, takes identity and size from that descriptor, and reads at explicit offsets,
 * so reads share no file position.
 */
#include "platform/ReadOnlyFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Opened through a symbolic link only when the name is one, which the identity then tells.
int OpenForReading(const QByteArray& path, bool& linked)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // O_NOFOLLOW fails with ELOOP when the last path component is a symbolic link; only then is it
    // followed.
    linked = descriptor < 0 && errno == ELOOP;
    return linked ? ::open(path.constData(), O_RDONLY | O_CLOEXEC) : descriptor;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path)
    : m_descriptor(OpenForReading(QFile::encodeName(path), m_linked))
{
    struct stat status { };
    if (!m_descriptor.isOpen() || ::fstat(m_descriptor.get(), &status) != 0)
        return;
    m_identity = IdentityOfStatus(status, m_linked);
    // A directory gets an identity but keeps size -1.
    if (S_ISREG(status.st_mode))
        m_size = status.st_size;
}

std::optional<QByteArray> ReadOnlyFile::read(qint64 offset, qint64 length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        // After 60 of 100 bytes, the next pass asks for 40 at offset + 60.
        const ssize_t got = ::pread(
            m_descriptor.get(), bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before length bytes; the partial data is dropped.
        if (got <= 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}
