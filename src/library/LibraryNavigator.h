#pragma once
#include <QPointer>
#include <QString>

class CardOpener;
class LibraryPane;

// Shows a folder and opens a card in the main window's library, as the user's clicks there
// would: used by the find dialog and the thumbnail windows.
class LibraryNavigator {
public:
    LibraryNavigator(LibraryPane* pane, CardOpener* opener);

    // NodePath of the main window's current folder node; empty when none, or when it is not
    // highlighted and onlyHighlighted is set.
    QString SelectedNodePath(bool onlyHighlighted = false) const;
    // Selects the first node with that path, scrolls to it and shows its cards
    // (TreeView1Click). False, changing nothing, when no node has the path.
    bool ShowFolder(const QString& nodePath);
    // Selects every card list row with that caption, deselects the others, scrolls to the
    // first and opens it as a click on the list does (ListView1Click).
    void OpenEntry(const QString& caption);
    // Lists a card just made in the shown folder, in its place, and opens it.
    void OpenNewCard(const QString& caption);
    // Writes the open card back when it is that card file, so its working copies cannot go
    // into a card that replaces it.
    [[nodiscard]] bool WriteBackIfOpen(const QString& cardFile);

private:
    QPointer<LibraryPane> m_pane;
    QPointer<CardOpener> m_opener;
};
