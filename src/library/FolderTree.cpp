#include "library/FolderTree.h"

#include "base/ProgramFolder.h"
#include "library/CardListOrder.h"
#include "library/LibraryWalk.h"

#include <QCollator>

#include <algorithm>

namespace {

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
            // Watching a big folder costs a while: on this thread, rather than the window's.
            m_tree.keptSince = LibraryWalk::Changes().markNow(folder);
            LibraryWalk::Entries entries = LibraryWalk::Walk(folder);
            folders = std::move(entries.folders);
            m_tree.keptFolder = folder;
            m_tree.keptCards = std::move(entries.cards);
            CardListOrder::SortNames(m_tree.keptCards);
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
