#pragma once
#include <QString>

#include <memory>

class QLockFile;

// Keeps one card to one running copy of the program. The lock lives in the user's state
// folder, keyed by the card's path; a lock left by a process that is no longer running is
// taken over.
class CardLock {
public:
    CardLock(const QString& cardFile, const QString& lockFolder);
    ~CardLock();
    CardLock(const CardLock&) = delete;
    CardLock& operator=(const CardLock&) = delete;

    // False when another running copy holds the card.
    [[nodiscard]] bool tryLock();
    bool isLocked() const;
    void unlock();

    // The lock folder in the user's state folder.
    static QString DefaultFolder();

private:
    std::unique_ptr<QLockFile> m_lock;
};
