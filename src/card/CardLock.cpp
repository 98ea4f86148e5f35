#include "card/CardLock.h"

#include "base/ProgramFolder.h"
#include "card/OpenCardJournal.h"

#include <QDir>
#include <QLockFile>

CardLock::CardLock(const QString& cardFile, const QString& lockFolder)
{
    QDir().mkpath(lockFolder);
    m_lock = std::make_unique<QLockFile>(
        PathIn(lockFolder, CardKey(cardFile) + QStringLiteral(".lock")));
    // Never stale by age: a card stays open for hours. A dead owner is detected by its process.
    m_lock->setStaleLockTime(0);
}

CardLock::~CardLock() = default;

bool CardLock::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool CardLock::isLocked() const
{
    return m_lock->isLocked();
}

void CardLock::unlock()
{
    m_lock->unlock();
}

QString CardLock::DefaultFolder()
{
    return PathIn(StateFolder(), QStringLiteral("locks"));
}
