/*
 * Reads a folder through one open directory stream. next() keeps a pointer into the entry readdir
 * just returned, so name() and isFolder() describe that entry only until next() is called again.
 */
#include "platform/FolderListing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

FolderListing::FolderListing(const QString& folder)
    : m_dir(::opendir(QFile::encodeName(folder).constData()))
{
}

FolderListing::~FolderListing()
{
    if (m_dir)
        ::closedir(m_dir);
}

bool FolderListing::next()
{
    if (!m_dir)
        return false;
    while (const dirent* entry = ::readdir(m_dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        m_name = name;
        m_type = entry->d_type;
        return true;
    }
    m_name = nullptr;
    return false;
}

QString FolderListing::name() const
{
    return m_name ? QFile::decodeName(m_name) : QString();
}

bool FolderListing::isFolder() const
{
    if (!m_name)
        return false;
    // DT_UNKNOWN means the file system recorded no type; only then is the entry itself examined,
    // without following links.
    if (m_type != DT_UNKNOWN)
        return m_type == DT_DIR;
    struct stat status { };
    return ::fstatat(::dirfd(m_dir), m_name, &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISDIR(status.st_mode);
}
