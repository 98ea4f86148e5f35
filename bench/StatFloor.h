#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <utility>
#include <vector>

// The least work of a listing answered by the card-info cache: every folder under root listed
// (getdents64, with the file types the listing gives) and every card looked at once (fstatat beside
// its folder), the looks shared by two threads as the program shares them. No cache can tell a
// card unchanged with less. Pass() returns how many cards it looked at, for the benchmark to
// check against the cards it made.
namespace StatFloor {

struct Folder {
    int descriptor = -1; // kept open for the looks
    std::vector<QByteArray> cards;
};

inline bool IsFolder(int descriptor, const dirent64& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status { };
    return ::fstatat(descriptor, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISDIR(status.st_mode);
}

// The library's rules: folders whose names start with "." are left out, cards end in "vlm".
// Read with getdents64 straight into a buffer on the stack: no DIR to allocate per folder.
inline void ListUnder(const QByteArray& path, std::vector<Folder>& folders)
{
    Folder folder;
    folder.descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.descriptor < 0)
        return;
    std::vector<QByteArray> below;
    alignas(dirent64) char buffer[32 * 1024];
    for (ssize_t got; (got = ::getdents64(folder.descriptor, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            if (IsFolder(folder.descriptor, *entry)) {
                if (!name.startsWith('.'))
                    below.push_back(path + '/' + name);
            } else if (name.endsWith("vlm")) {
                folder.cards.push_back(name);
            }
        }
    }
    folders.push_back(std::move(folder));
    for (const QByteArray& sub : below)
        ListUnder(sub, folders);
}

// Looks at the cards [first, last), counted over all folders; returns how many it could.
inline size_t LookAtCards(const std::vector<Folder>& folders, size_t first, size_t last)
{
    size_t looked = 0;
    size_t index = 0;
    for (const Folder& folder : folders)
        for (const QByteArray& card : folder.cards) {
            struct stat status { };
            if (index >= first && index < last
                && ::fstatat(folder.descriptor, card.constData(), &status, 0) == 0)
                ++looked;
            ++index;
        }
    return looked;
}

inline size_t Pass(const QString& root)
{
    std::vector<Folder> folders;
    ListUnder(QFile::encodeName(root), folders);
    size_t cards = 0;
    for (const Folder& folder : folders)
        cards += folder.cards.size();
    size_t second = 0;
    std::thread other([&] { second = LookAtCards(folders, cards / 2, cards); });
    const size_t first = LookAtCards(folders, 0, cards / 2);
    other.join();
    for (const Folder& folder : folders)
        ::close(folder.descriptor);
    return first + second;
}

// One pass, its time added to ns; false when it looked at other than the cards expected.
inline bool TimedPass(const QString& root, size_t cards, qint64& ns)
{
    QElapsedTimer timer;
    timer.start();
    const size_t looked = Pass(root);
    ns += timer.nsecsElapsed();
    return looked == cards;
}

} // namespace StatFloor
