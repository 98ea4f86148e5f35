#pragma once
#include "platform/FileDescriptor.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <mutex>
#include <utility>

// Whether a folder's entries may have changed since a moment, told by the kernel's change
// notification (inotify), so that a folder listed a moment ago need not have every file in it
// looked at again. Only the entries whose names matter count (a card's working copies beside
// it do not), and the folder itself: created, deleted, renamed, written, truncated or touched
// (or, following the entries only, created, deleted and renamed).
// Only folders on local file systems are followed, where changes pass through this kernel; for
// any other, and whenever notification cannot be had (no watch free, events lost), every answer
// is "may have changed". What the kernel does not tell a folder's watch is not seen either: a
// change through a hard link in another folder, or a write through a shared memory mapping;
// callers keep the looks for files linked elsewhere. Safe from several threads.
class FolderChanges {
public:
    // Which entries count, by the bytes of their name; folders always count.
    using NameMatters = bool (*)(QByteArrayView name);

    // A moment in a folder's changes: none when its changes cannot be followed.
    struct Mark {
        int watch = -1;
        quint64 serial = 0; // of the watch, which a later watch of the same number differs by
        quint64 changes = 0; // seen on it until the moment
        quint64 epoch = 0; // of the whole queue, moved on when events are lost
        quint64 device = 0; // of the folder
        quint64 inode = 0;
        qint64 takenMs = 0; // on the monotonic clock
        bool isValid() const { return watch >= 0; }
        // How long ago it was taken.
        qint64 ageMs() const;
    };

    // What is followed. Following the entries alone is made at once whatever the folder holds;
    // following their contents too takes the kernel a pass over every entry it has in memory
    // (milliseconds for a folder of many thousands).
    enum class Follows { EntriesAndContents, EntriesOnly };

    explicit FolderChanges(NameMatters nameMatters, Follows follows = Follows::EntriesAndContents);
    ~FolderChanges();
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;

    // Now, for folder; followed from here on. To stand for a look at its files, the mark is
    // taken before the look.
    [[nodiscard]] Mark markNow(const QString& folder);
    // Whether folder is still the folder marked and no entry of it that matters changed since.
    [[nodiscard]] bool unchangedSince(const QString& folder, const Mark& mark);

private:
    using FolderId = std::pair<quint64, quint64>; // device and inode
    struct Watch {
        quint64 serial = 0;
        quint64 changes = 0;
        FolderId folder;
        quint64 lastUsed = 0;
    };
    // The watch of the folder at path, which is folder, made when there is none; -1 when none
    // can be had. With the lock held.
    int watchOf(const QByteArray& path, const FolderId& folder);
    // Takes in every event the kernel has queued; with the lock held.
    void takeEvents();
    void takeEvent(int watch, quint32 mask, QByteArrayView name);
    // Events were lost: every mark is void, and every watch is ended, since the kernel may
    // have ended some without a word. With the lock held.
    void forgetEverything();
    // Ends the watch used longest ago, to make room; with the lock held.
    void endOldestWatch();

    NameMatters m_nameMatters;
    quint32 m_events;
    FileDescriptor m_queue;
    std::mutex m_lock;
    QHash<int, Watch> m_watches;
    QHash<FolderId, int> m_watchOfFolder;
    quint64 m_serials = 0;
    quint64 m_uses = 0;
    quint64 m_epoch = 0;
};
