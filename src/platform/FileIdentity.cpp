#include "platform/FileIdentity.h"

#include <QFile>
#include <QStringEncoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

// Well beyond the coarsest time stamps of the file systems a library lives on.
constexpr qint64 RecentNs = 2'000'000'000;

qint64 Nanoseconds(const struct timespec& time)
{
    // Widened before multiplying, so the product is computed in 64 bits: 3 s and 5 ns give
    // 3000000005.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs
        && inode == other.inode && device == other.device;
}

bool FileIdentity::isRecent(qint64 nowNs) const
{
    // With now at 10 s the limit is 8 s: a change at 8.5 s is recent, one at exactly 8 s is not,
    // and one dated 12 s is.
    const qint64 since = nowNs - RecentNs;
    return modifiedNs > since || changedNs > since;
}

qint64 WallClockNs()
{
    struct timespec now { };
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

FileIdentity IdentityOfStatus(const struct stat& status, bool linked)
{
    return FileIdentity { status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim),
        quint64(status.st_ino), quint64(status.st_dev), linked || status.st_nlink > 1 };
}

namespace {

// Links followed, with one look for a file that is no link.
std::optional<FileIdentity> IdentityAt(int folder, const char* name)
{
    struct stat status { };
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (!S_ISLNK(status.st_mode))
        return IdentityOfStatus(status);
    if (::fstatat(folder, name, &status, 0) != 0)
        return std::nullopt;
    return IdentityOfStatus(status, true);
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    return IdentityAt(AT_FDCWD, QFile::encodeName(path).constData());
}

OpenFolder::OpenFolder(const QString& path)
    : m_path(path)
    , m_descriptor(::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

std::optional<FileIdentity> OpenFolder::identityOf(const QString& name) const
{
    // The name's bytes on the stack: a folder of thousands of cards costs no allocation per look.
    constexpr qsizetype StackBytes = 256;
    QStringEncoder toUtf8(QStringConverter::Utf8);
    if (!m_descriptor.isOpen() || toUtf8.requiredSpace(name.size()) >= StackBytes)
        return IdentityOf(m_path + QLatin1Char('/') + name);
    char bytes[StackBytes];
    *toUtf8.appendToBuffer(bytes, name) = '\0';
    return IdentityAt(m_descriptor.get(), bytes);
}
