#include "platform/FolderChanges.h"

#include <QFile>

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

// Far more folders than are listed in a while, and a share of the watches a user has that
// leaves room for others; the watch used longest ago gives way to a new one.
constexpr int MaxWatches = 2048;

constexpr quint32 EntryEvents
    = IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
// Those the kernel must have every entry report to the folder for.
constexpr quint32 ContentEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;

// File systems changed only through this kernel, so that its notification sees the changes;
// a network or FUSE file system changes behind its back.
bool IsLocalFileSystem(const QByteArray& path)
{
    struct statfs system { };
    if (::statfs(path.constData(), &system) != 0)
        return false;
    switch (quint32(system.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: // its layers are not to be changed while it is mounted
        return true;
    default:
        return false;
    }
}

qint64 SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::optional<std::pair<quint64, quint64>> FolderOnDisk(const QByteArray& path)
{
    struct stat status { };
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return std::pair { quint64(status.st_dev), quint64(status.st_ino) };
}

} // namespace

qint64 FolderChanges::Mark::ageMs() const
{
    return SteadyMs() - takenMs;
}

FolderChanges::FolderChanges(NameMatters nameMatters, Follows follows)
    : m_nameMatters(nameMatters)
    , m_events(follows == Follows::EntriesOnly ? EntryEvents : EntryEvents | ContentEvents)
    , m_queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

FolderChanges::~FolderChanges() = default;

FolderChanges::Mark FolderChanges::markNow(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const auto before = FolderOnDisk(path);
    if (!m_queue.isOpen() || !before)
        return {};
    const std::lock_guard lock(m_lock);
    takeEvents(); // what happened before now is not a change since
    const int watch = watchOf(path, *before);
    if (watch < 0)
        return {};
    Watch& known = m_watches[watch];
    known.lastUsed = ++m_uses;
    return { watch, known.serial, known.changes, m_epoch, before->first, before->second,
        SteadyMs() };
}

int FolderChanges::watchOf(const QByteArray& path, const FolderId& folder)
{
    // A folder gone since its watch was made has had its watch's end taken in.
    if (const auto known = m_watchOfFolder.constFind(folder); known != m_watchOfFolder.constEnd())
        return *known;
    // A watch ends with its file system, so only a new one asks what file system it is on.
    if (!IsLocalFileSystem(path))
        return -1;
    if (m_watches.size() >= MaxWatches)
        endOldestWatch();
    const int watch = ::inotify_add_watch(m_queue.get(), path.constData(), m_events);
    if (watch < 0)
        return -1;
    // The path still names the folder watched: it was not replaced meanwhile.
    if (FolderOnDisk(path) != std::optional(folder)) {
        if (!m_watches.contains(watch))
            ::inotify_rm_watch(m_queue.get(), watch);
        return -1;
    }
    if (!m_watches.contains(watch)) {
        m_watches.insert(watch, { ++m_serials, 0, folder });
        m_watchOfFolder.insert(folder, watch);
    }
    return watch;
}

bool FolderChanges::unchangedSince(const QString& folder, const Mark& mark)
{
    if (!mark.isValid())
        return false;
    const auto now = FolderOnDisk(QFile::encodeName(folder));
    if (!now || now->first != mark.device || now->second != mark.inode)
        return false;
    const std::lock_guard lock(m_lock);
    takeEvents();
    const auto watch = m_watches.find(mark.watch);
    if (mark.epoch != m_epoch || watch == m_watches.end() || watch->serial != mark.serial
        || watch->changes != mark.changes)
        return false;
    watch->lastUsed = ++m_uses;
    return true;
}

void FolderChanges::takeEvents()
{
    // Room for many events a read; each is followed by its name.
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_queue.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // nothing more queued
        if (got <= 0) {
            forgetEverything(); // the queue cannot be read: nothing it holds is known
            return;
        }
        for (ssize_t at = 0; at + ssize_t(sizeof(struct inotify_event)) <= got;) {
            struct inotify_event event { };
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += ssize_t(sizeof event + event.len);
            if (at > got) {
                forgetEverything(); // the kernel never splits an event
                return;
            }
            takeEvent(
                event.wd, event.mask, event.len > 0 ? QByteArrayView(name) : QByteArrayView());
        }
    }
}

void FolderChanges::takeEvent(int watch, quint32 mask, QByteArrayView name)
{
    if (mask & IN_Q_OVERFLOW) {
        forgetEverything();
        return;
    }
    const auto known = m_watches.find(watch);
    if (known == m_watches.end())
        return;
    if (mask & IN_IGNORED) {
        // The folder is gone, or its file system unmounted.
        m_watchOfFolder.remove(known->folder);
        m_watches.erase(known);
        return;
    }
    if (name.isEmpty() || (mask & IN_ISDIR) || m_nameMatters(name))
        ++known->changes;
}

void FolderChanges::forgetEverything()
{
    ++m_epoch;
    for (auto watch = m_watches.cbegin(); watch != m_watches.cend(); ++watch)
        ::inotify_rm_watch(m_queue.get(), watch.key()); // their last events count for nothing
    m_watches.clear();
    m_watchOfFolder.clear();
}

void FolderChanges::endOldestWatch()
{
    auto oldest = m_watches.begin();
    for (auto watch = m_watches.begin(); watch != m_watches.end(); ++watch)
        if (watch->lastUsed < oldest->lastUsed)
            oldest = watch;
    ::inotify_rm_watch(m_queue.get(), oldest.key());
    m_watchOfFolder.remove(oldest->folder);
    m_watches.erase(oldest);
}
