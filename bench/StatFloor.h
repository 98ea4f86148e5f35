#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <thread>
#include <utility>
#include <vector>

// The least work of a listing answered by the card-info cache: every folder under root listed
// (readdir, with the file types the listing gives) and every card looked at once (fstatat beside
// its folder), the looks shared by two threads as the program shares them. No cache can tell a
// card unchanged with less. Pass() returns how many cards it looked at, for the benchmark to
// check against the cards it made.
namespace StatFloor {

struct Folder {
    DIR* listing = nullptr; // kept open for the looks
    std::vector<QByteArray> cards;
};

inline bool IsFolder(DIR* listing, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status { };
    return ::fstatat(::dirfd(listing), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISDIR(status.st_mode);
}

// The library's rules: folders whose names start with "." are left out, cards end in "vlm".
inline void ListUnder(const QByteArray& path, std::vector<Folder>& folders)
{
    Folder folder;
    folder.listing = ::opendir(path.constData());
    if (!folder.listing)
        return;
    std::vector<QByteArray> below;
    while (const dirent* entry = ::readdir(folder.listing)) {
        const QByteArray name(entry->d_name);
        if (IsFolder(folder.listing, *entry)) {
            if (!name.startsWith('.'))
                below.push_back(path + '/' + name);
        } else if (name.endsWith("vlm")) {
            folder.cards.push_back(name);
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
                && ::fstatat(::dirfd(folder.listing), card.constData(), &status, 0) == 0)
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
        ::closedir(folder.listing);
    return first + second;
}

} // namespace StatFloor
