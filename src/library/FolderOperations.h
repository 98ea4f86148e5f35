#pragma once
#include <QObject>
#include <QString>

class CardOpener;
class LibraryPane;
class QTreeWidgetItem;
class QWidget;
struct ProgramState;

// The folder commands of the tree: new folder, renaming a folder in place, deleting a folder
// and moving a folder onto another node. Folders are changed on disk at once and the tree is
// brought up to date by hand. The commands act on the selected node.
class FolderOperations : public QObject {
    Q_OBJECT
public:
    FolderOperations(ProgramState& state, LibraryPane* pane, CardOpener* opener, QWidget* owner,
        QObject* parent = nullptr);

    static QString RenameFailedText(); // "Unable to rename the selected folder."

    void mnu_NewFolderClick();
    void mnu_EditFolderClick();
    void mnu_DeleteFolderClick();
    // Every node but the root may have its caption edited.
    bool TreeView1Editing(const QTreeWidgetItem* node) const;
    // The in-place edit of node's caption ended with caption.
    void TreeView1Edited(QTreeWidgetItem* node, const QString& caption);
    void TreeView1KeyUp(int key);
    // The selected node's folder dropped on target: it becomes a sub-folder of target's folder.
    void moveSelectedFolderTo(QTreeWidgetItem* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedNode() const;
    QString folderOf(const QTreeWidgetItem* node) const;
    void protectOpenCardIn(const QString& folder);

    ProgramState& m_state;
    LibraryPane* m_pane;
    CardOpener* m_opener;
    QWidget* m_owner;
};
