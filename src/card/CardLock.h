#pragma once
#include "platform/FileDescriptor.h"

#include <QString>

#include <optional>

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
    bool isLocked() const { return m_held.has_value(); }
    void unlock();

    // The lock folder in the user's state folder.
    static QString DefaultFolder();
    // The file whose lock stands for the card's.
    QString lockFile() const { return m_path; }

private:
    QString m_path;
    std::optional<FileDescriptor> m_held; // the locked file, while locked
};
