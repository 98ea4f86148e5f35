#pragma once
#include <QByteArray>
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
// (readdir, file types as the listing gives them) and every card looked at once (fstatat beside
// its folder), the looks shared by two threads as the program shares them. No cache can tell a
// card unchanged with less. Returns the sum of the cards' sizes.
namespace StatFloor {

struct Folder {
    int descriptor = -1;
    std::vector<QByteArray> cards;
};

inline void ListUnder(const QByteArray& path, std::vector<Folder>& folders)
{
    DIR* listing = ::opendir(path.constData());
    if (!listing)
        return;
    Folder folder;
    folder.descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<QByteArray> below;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        if (entry->d_type == DT_DIR)
            below.push_back(path + '/' + name);
        else if (name.endsWith("vlm"))
            folder.cards.push_back(name);
    }
    ::closedir(listing);
    folders.push_back(std::move(folder));
    for (const QByteArray& sub : below)
        ListUnder(sub, folders);
}

// Looks at the cards from the first'th to before the last'th, counted over all folders.
inline qint64 LookAtCards(const std::vector<Folder>& folders, size_t first, size_t last)
{
    qint64 total = 0;
    size_t index = 0;
    for (const Folder& folder : folders)
        for (const QByteArray& card : folder.cards) {
            struct stat status { };
            if (index >= first && index < last
                && ::fstatat(folder.descriptor, card.constData(), &status, 0) == 0)
                total += status.st_size;
            ++index;
        }
    return total;
}

inline qint64 Pass(const QString& root)
{
    std::vector<Folder> folders;
    ListUnder(QFile::encodeName(root), folders);
    size_t cards = 0;
    for (const Folder& folder : folders)
        cards += folder.cards.size();
    qint64 other = 0;
    std::thread second([&] { other = LookAtCards(folders, cards / 2, cards); });
    const qint64 first = LookAtCards(folders, 0, cards / 2);
    second.join();
    for (const Folder& folder : folders)
        if (folder.descriptor >= 0)
            ::close(folder.descriptor);
    return first + other;
}

} // namespace StatFloor
