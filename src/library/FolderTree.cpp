#include "library/FolderTree.h"

#include "base/ProgramFolder.h"
#include "library/LibraryWalk.h"

#include <QCollator>

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>

namespace {

// The mark of folder's contents, and then a read of cards, on another thread.
void LookAtContentsApart(FolderTree& tree, const QString& folder, const QStringList& cards)
{
    const auto read = [folder, cards] { return CardDetailsWork::ReadAhead(folder, cards); };
    try {
        auto mark = std::make_shared<std::promise<FolderChanges::Mark>>();
        tree.keptSince = mark->get_future();
        tree.keptLookedAhead = std::async(std::launch::async, [folder, read, mark] {
            mark->set_value(LibraryWalk::Changes().markNow(folder));
            return read();
        });
    } catch (const std::system_error&) {
        // No thread to be had: marked now, and the cards read when they are asked for.
        std::promise<FolderChanges::Mark> now;
        now.set_value(LibraryWalk::Changes().markNow(folder));
        tree.keptSince = now.get_future();
        tree.keptLookedAhead = std::async(std::launch::deferred, read);
    }
}

class TreeLister {
public:
    TreeLister(int keptPosition, int cardsToRead)
        : m_keptPosition(keptPosition)
        , m_cardsToRead(cardsToRead)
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
            LookAtContentsApart(m_tree, folder, entries.cards.mid(0, m_cardsToRead));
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
    const int m_cardsToRead;
    int m_position = 0;
    QCollator m_collator;
    FolderTree m_tree;
};

} // namespace

FolderTree ListFolderTree(const QString& root, int keptPosition, int cardsToRead)
{
    TreeLister lister(keptPosition, cardsToRead);
    lister.list(root, 0);
    return lister.take();
}
