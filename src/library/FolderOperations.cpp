/*
 * Makes, renames, deletes and moves library folders on disk, then patches the affected tree node
 * instead of reloading the tree. Renaming runs through the tree's in-place editor: its delegate
 * asks TreeView1Editing whether a caption may be edited and hands the typed text to
 * TreeView1Edited. Rename, delete and move first call protectOpenCardIn, since they would take the
 * open card's files away from under the canvas. Those three touch the tree only once the disk
 * change has succeeded. A new folder's node is added in any case.
 */
#include "library/FolderOperations.h"

#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "library/CaptionEditDelegate.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "library/NodePaths.h"
#include "library/TypedNames.h"
#include "platform/ShellFileOp.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

using TypedNames::Exists;

QString FolderOperations::RenameFailedText()
{
    return tr("Unable to rename the selected folder.");
}

namespace {

void ExpandAll(QTreeWidgetItem* node)
{
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
        ExpandAll(node->child(i));
}

} // namespace

FolderOperations::FolderOperations(
    ProgramState& state, LibraryPane* pane, CardOpener* opener, QWidget* owner, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_pane(pane)
    , m_opener(opener)
    , m_owner(owner)
{
    QTreeWidget* tree = m_pane->tree();
    // Editing starts on a click on the node already selected or on the platform's edit key; a
    // double click is left to expand or collapse.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree->setItemDelegate(new CaptionEditDelegate(
        tree, [this](const QTreeWidgetItem* node, int) { return TreeView1Editing(node); },
        [this](QTreeWidgetItem* node, const QString& caption) { TreeView1Edited(node, caption); }));
    tree->installEventFilter(this);
}

// Qt can keep a current item after its highlight is gone, so both are checked. Commands that get
// null do nothing.
QTreeWidgetItem* FolderOperations::selectedNode() const
{
    QTreeWidgetItem* node = m_pane->tree()->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

QString FolderOperations::folderOf(const QTreeWidgetItem* node) const
{
    return NodePaths::FolderOfNodePath(LibraryPane::NodePath(node));
}

// One match is enough: the work folder and the card file may lie in different places, and either
// can be inside the folder about to change.
void FolderOperations::protectOpenCardIn(const QString& folder)
{
    const TOpenCard& card = m_state.OpenCard;
    if (card.isOpen()
        && (FileOp::IsSameOrBelow(card.WorkFolder, folder)
            || FileOp::IsSameOrBelow(card.CardFile, folder)))
        m_opener->EmptyCanvas();
}

void FolderOperations::mnu_NewFolderClick()
{
    QTreeWidgetItem* selected = selectedNode();
    if (!selected)
        return;
    const QString folder = folderOf(selected);
    QString caption = tr("New Folder");
    // With "New Folder" and "New Folder(1)" already there, n = 1 gives a taken name, n = 2 a free
    // one, and the folder becomes "New Folder(2)".
    for (int n = 1; Exists(PathIn(folder, caption)); ++n)
        caption = tr("New Folder(%1)").arg(n);
    // A failure shows later: renaming the node then fails.
    QDir().mkdir(PathIn(folder, caption));

    QTreeWidgetItem* node = m_pane->AddFolderNode(selected, caption);
    ExpandAll(selected);
    QTreeWidget* tree = m_pane->tree();
    tree->setCurrentItem(node);
    // Makes the new folder the current one before its caption is edited, so the rename that may
    // follow has to carry CurrentFolder along.
    m_pane->TreeView1Click();
    tree->scrollToItem(node);
    tree->editItem(node, 0);
}

void FolderOperations::mnu_EditFolderClick()
{
    QTreeWidgetItem* node = selectedNode();
    if (node && TreeView1Editing(node))
        m_pane->tree()->editItem(node, 0);
}

bool FolderOperations::TreeView1Editing(const QTreeWidgetItem* node) const
{
    return node && node->parent();
}

void FolderOperations::TreeView1Edited(QTreeWidgetItem* node, const QString& caption)
{
    // An unchanged caption must leave here: its target would be the folder itself, which exists,
    // and the user would be told of a failure.
    if (!TreeView1Editing(node) || caption == node->text(0))
        return;
    const QString from = folderOf(node);
    // path() drops the last part, so the folder keeps its parent: Pets/Cats with the caption Dogs
    // becomes Pets/Dogs.
    const QString to = PathIn(QFileInfo(from).path(), caption);
    // Never onto an existing file or folder: this system's rename would replace it.
    if (!TypedNames::IsPlainName(caption) || from.isEmpty() || Exists(to)) {
        ShowMessageBox(RenameFailedText(), MessageButtons::Ok | MessageIcon::Information);
        return;
    }
    // Comes after the checks, so a refused caption leaves the canvas alone, but before the rename,
    // while the open card's paths still match the disk.
    protectOpenCardIn(from);
    if (!QDir().rename(from, to)) {
        ShowMessageBox(RenameFailedText(), MessageButtons::Ok | MessageIcon::Information);
        return;
    }
    // CurrentFolder may be this folder or one below it. With the old path left in it,
    // TreeView1Click would take the shown folder for another one.
    m_state.CurrentFolder = TypedNames::Relocated(m_state.CurrentFolder, from, to);
    // Node paths are built from captions, so the text may change only once the disk has the new
    // name; folderOf then gives the new path for this node and those below it.
    node->setText(0, caption);
}

void FolderOperations::mnu_DeleteFolderClick()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node || !node->parent())
        return;
    const QString folder = folderOf(node);
    QString sources;
    if (!FileOp::AppendToPathList(sources, folder))
        return;
    protectOpenCardIn(folder);
    ShellFileOp(m_owner, FileOp::Delete, sources, 0, QString());
    // The disk decides, not the shell's result: if the user cancels or some files remain, the
    // folder still exists and keeps its node. Deleting the item also removes it and its children
    // from the tree.
    if (!Exists(folder))
        delete node;
}

void FolderOperations::TreeView1KeyUp(int key)
{
    if (key == Qt::Key_Delete)
        mnu_DeleteFolderClick();
}

void FolderOperations::moveSelectedFolderTo(QTreeWidgetItem* target)
{
    QTreeWidgetItem* node = selectedNode();
    // The root can receive a folder but cannot itself be moved.
    if (!node || !node->parent() || !target)
        return;
    const QString from = folderOf(node);
    const QString to = folderOf(target);
    // A target that is no folder would make the shell give the folder that name instead.
    if (to == from || !QFileInfo(to).isDir())
        return;
    QString sources;
    if (!FileOp::AppendToPathList(sources, from))
        return;
    protectOpenCardIn(from);
    if (!ShellFileOp(m_owner, FileOp::Move, sources, 0, to + QLatin1Char(';')) || Exists(from))
        return;
    // addChild ignores an item that still has a parent, so the node is detached first. It goes
    // last under target, not in name order.
    node->parent()->removeChild(node);
    target->addChild(node);
    target->setExpanded(true);
    m_pane->tree()->setCurrentItem(node);
}

bool FolderOperations::eventFilter(QObject* watched, QEvent* event)
{
    // A key released in the tree itself, not in a caption being edited.
    if (const int key
        = CaptionEditDelegate::KeyReleasedOutsideEditor(m_pane->tree(), watched, event))
        TreeView1KeyUp(key);
    return QObject::eventFilter(watched, event);
}
