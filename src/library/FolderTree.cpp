#include "library/FolderTree.h"

#include "base/ProgramFolder.h"
#include "library/LibraryWalk.h"

#include <QCollator>

#include <algorithm>
#include <future>
#include <system_error>

namespace {

std::future<FolderChanges::Mark> MarkContentsApart(const QString& folder)
{
    const auto mark = [folder] { return LibraryWalk::Changes().markNow(folder); };
    try {
        return std::async(std::launch::async, mark);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, mark); // no thread to be had
    }
}

class TreeLister {
public:
    explicit TreeLister(int keptPosition)
        : m_keptPosition(keptPosition)
    {
    }

    void list(const QString& folder, int depth)
    {
        QStringList folders;
        if (m_position == m_keptPosition) {
            // On this thread, rather than the window's: the walk and the watch of a big folder
            // take a while.
            m_tree.keptEntriesSince = LibraryWalk::EntryChanges().markNow(folder);
            LibraryWalk::Entries entries = LibraryWalk::WalkInListOrder(folder);
            // Beside the making of its rows: it would slow the walk.
            m_tree.keptSince = MarkContentsApart(folder);
            folders = std::move(entries.folders);
            m_tree.keptFolder = folder;
            m_tree.keptCards = std::move(entries.cards);
        } else {
            folders = LibraryWalk::Folders(folder);
        }
        std::sort(folders.begin(), folders.end(), m_collator);
        for (const QString& name : std::as_const(folders)) {
            ++m_position;
            m_tree.folders.push_back({ depth + 1, name });
            list(PathIn(folder, name), depth + 1);
        }
    }

    FolderTree take() { return std::move(m_tree); }

private:
    const int m_keptPosition;
    int m_position = 0;
    QCollator m_collator;
    FolderTree m_tree;
};

} // namespace

FolderTree ListFolderTree(const QString& root, int keptPosition)
{
    TreeLister lister(keptPosition);
    lister.list(root, 0);
    return lister.take();
}
