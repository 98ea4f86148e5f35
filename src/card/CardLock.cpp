#include "card/CardLock.h"

#include "base/ProgramFolder.h"
#include "card/OpenCardJournal.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

CardLock::CardLock(const QString& cardFile, const QString& lockFolder)
    : m_path(PathIn(lockFolder, CardKey(cardFile) + QStringLiteral(".lock")))
{
    QDir().mkpath(lockFolder);
}

CardLock::~CardLock()
{
    unlock();
}

bool CardLock::tryLock()
{
    if (m_held)
        return true;
    // The kernel's lock on the file goes with the process that holds it, so a lock left by one
    // no longer running is free, and nothing written to the file has to wait for the disk.
    const QByteArray path = QFile::encodeName(m_path);
    constexpr int MostTries = 3;
    for (int tries = 0; tries < MostTries; ++tries) {
        FileDescriptor file(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!file.isOpen() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            return false;
        // A holder letting go meanwhile removes the file this one opened: the lock counts only
        // on the file the path still names.
        struct stat locked = {}, named = {};
        if (::fstat(file.get(), &locked) == 0 && ::stat(path.constData(), &named) == 0
            && SameFile(locked, named)) {
            m_held.emplace(std::move(file));
            return true;
        }
    }
    return false;
}

void CardLock::unlock()
{
    if (!m_held)
        return;
    // Removed while still held, so that no one locks it on its way out.
    ::unlink(QFile::encodeName(m_path).constData());
    m_held.reset();
}

QString CardLock::DefaultFolder()
{
    return PathIn(StateFolder(), QStringLiteral("locks"));
}
