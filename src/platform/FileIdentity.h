#pragma once
#include "platform/FileDescriptor.h"

#include <QString>

#include <optional>

// What tells one state of a file from another without reading it: its size, its modification
// and status change times to the nanosecond, and which file it is (inode and device).
struct FileIdentity {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    // Reached through a symbolic link, or one of several hard links: it can change under
    // another folder's name. Not part of what tells one state from another.
    bool linkedElsewhere = false;

    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
    // Whether it changed so lately before nowNs (or is dated after it) that another change
    // within the file system's time resolution could leave the same identity.
    bool isRecent(qint64 nowNs) const;
};

// The time of day in nanoseconds since 1970, as file times are kept.
qint64 WallClockNs();

struct stat;
// What one look at a file found; linked: the name looked at is a symbolic link.
FileIdentity IdentityOfStatus(const struct stat& status, bool linked = false);
// Links followed; none when the file cannot be examined.
std::optional<FileIdentity> IdentityOf(const QString& path);

// A folder held open, to look at the files in it by name without walking its path each time.
// Falls back to looks by path when it cannot be opened.
class OpenFolder {
public:
    explicit OpenFolder(const QString& path);

    // IdentityOf() the file name in the folder.
    std::optional<FileIdentity> identityOf(const QString& name) const;

private:
    QString m_path;
    FileDescriptor m_descriptor;
};
