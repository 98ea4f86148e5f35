/*
 * Watches the mouse and drop events of the tree's and the list's viewports and turns them into
 * drags of folders or cards. A left press is recorded, a move far enough from it starts the drag,
 * and a release forgets it. Dropped folders move at once, while dropped cards set the target for
 * the card commands and bring up a menu. During a platform drag that menu is held back until the
 * drag has returned.
 */
#include "library/DragDrop.h"

#include "library/CardOperations.h"
#include "library/FolderOperations.h"
#include "library/LibraryPane.h"

#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString DragFormat = QStringLiteral("application/x-velloma-library-drag");

// A default QPoint is (0, 0), so resetting a press point is enough to make it count as no press.
bool Recorded(const QPoint& press)
{
    return press.x() > 0 && press.y() > 0;
}

} // namespace

DragDrop::DragDrop(LibraryPane* pane, FolderOperations* folders, CardOperations* cards,
    QMenu* popDrop, QObject* parent)
    : QObject(parent)
    , m_pane(pane)
    , m_folders(folders)
    , m_cards(cards)
    , m_popDrop(popDrop)
    , m_treeViewport(pane->tree()->viewport())
{
    // Only the default: setDragStarter can replace it, and both mouse move handlers start their
    // drags through it.
    m_startDrag = [this](QWidget* source) { startDrag(source); };
    for (QTreeWidget* view : { m_pane->tree(), m_pane->list() }) {
        // Qt's own drag stays off: the moves that would start it are taken below. Enabling it
        // keeps a press on one of several selected entries from dropping the others.
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->viewport()->setAcceptDrops(true);
        // An item view gets its mouse and drop events on its viewport. The points are therefore in
        // viewport coordinates, as itemAt expects.
        view->viewport()->installEventFilter(this);
    }
}

bool DragDrop::startsDrag(QPoint& pressed, const QPoint& at, int distance)
{
    if (!Recorded(pressed))
        return false;
    // One axis is enough. With a distance of 11 and a press at (50, 50), a move to (60, 60) starts
    // nothing, and a move to (61, 50) does.
    if (qAbs(at.x() - pressed.x()) < distance && qAbs(at.y() - pressed.y()) < distance)
        return false;
    // Using up the press lets it start one drag at most, however far the pointer goes on.
    pressed = QPoint();
    return true;
}

void DragDrop::TreeView1MouseDown(Qt::MouseButton button, const QPoint& at)
{
    if (button == Qt::LeftButton)
        m_treePress = at;
}

bool DragDrop::TreeView1MouseMove(Qt::MouseButtons buttons, const QPoint& at)
{
    const QTreeWidgetItem* selected = m_pane->tree()->currentItem();
    // A top-level node has no parent and cannot be dragged. This is tested before startsDrag, so a
    // refused move does not use up the press.
    if (!(buttons & Qt::LeftButton) || !selected || !selected->isSelected() || !selected->parent())
        return false;
    if (!startsDrag(m_treePress, at, TreeDragDistance))
        return false;
    m_startDrag(m_pane->tree());
    return true;
}

void DragDrop::TreeView1MouseUp()
{
    m_treePress = QPoint();
}

void DragDrop::ListView1MouseDown(Qt::MouseButton button, const QPoint& at)
{
    if (button == Qt::LeftButton)
        m_listPress = at;
}

bool DragDrop::ListView1MouseMove(Qt::MouseButtons buttons, const QPoint& at)
{
    if (!(buttons & Qt::LeftButton) || !startsDrag(m_listPress, at, ListDragDistance))
        return false;
    m_startDrag(m_pane->list());
    return true;
}

void DragDrop::ListView1MouseUp()
{
    m_listPress = QPoint();
}

void DragDrop::startDrag(QWidget* source)
{
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setData(DragFormat, source->objectName().toUtf8());
    drag->setMimeData(data);
    m_dragging = true;
    // Does not return until the drag is over, so a drop on the tree is handled inside this call,
    // while m_dragging is true. Qt deletes the drag object itself, and the data belongs to it.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_dragging = false;
    // The menu of a drop opens once the platform's drag has ended and released the pointer.
    if (m_menuAt) {
        m_popDrop->popup(*m_menuAt);
        m_menuAt.reset();
    }
}

void DragDrop::TreeView1DragDrop(QObject* source, const QPoint& at)
{
    // The source widget decides what was dropped. A drag from another program has no source here
    // and does nothing.
    if (source == m_pane->list()) {
        dropCards(at);
    } else if (source == m_pane->tree()) {
        if (QTreeWidgetItem* target = folderTargetAt(at))
            m_folders->moveSelectedFolderTo(target);
    }
}

void DragDrop::dropCards(const QPoint& at)
{
    const QTreeWidgetItem* node = m_pane->tree()->itemAt(at);
    // Set even when the drop missed every node: the empty path replaces the earlier target, so a
    // later command cannot use it by mistake.
    m_cards->setDropTarget(node ? LibraryPane::NodePath(node) : QString());
    if (!node)
        return;
    const QPoint global = m_pane->tree()->viewport()->mapToGlobal(at);
    // Within a drag only the place is noted, and startDrag opens the menu there. A drop handled
    // outside one opens it at once.
    if (m_dragging)
        m_menuAt = global;
    else
        m_popDrop->popup(global);
}

QTreeWidgetItem* DragDrop::folderTargetAt(const QPoint& at) const
{
    QTreeWidget* tree = m_pane->tree();
    QTreeWidgetItem* node = tree->itemAt(at);
    if (!node)
        return nullptr;
    const QRect cell = tree->visualItemRect(node); // starts after the indent
    if (at.x() < cell.left()) {
        // The indent step next to the caption holds the expand button.
        const bool onButton = at.x() >= cell.left() - tree->indentation() && node->childCount() > 0;
        return onButton ? nullptr : node;
    }
    // The cell can be wider than its content, so the caption's right edge is worked out. With left
    // 40, margin 3, a 16 wide icon and 50 of text it is 40 + 3 + 22 + 50 + 6 = 121, and x up to
    // 120 hits the node.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int icon = node->icon(0).isNull() ? 0 : tree->iconSize().width() + 2 * margin;
    const int captionRight = cell.left() + margin + icon
        + tree->fontMetrics().horizontalAdvance(node->text(0)) + 2 * margin;
    return at.x() < captionRight ? node : nullptr;
}

bool DragDrop::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on two viewports, so whatever is not the tree's belongs to the list.
    const bool tree = watched == m_treeViewport;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        tree ? TreeView1MouseDown(mouse->button(), mouse->position().toPoint())
             : ListView1MouseDown(mouse->button(), mouse->position().toPoint());
        // Not consumed, so the view still selects the pressed entry.
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        tree ? TreeView1MouseMove(mouse->buttons(), mouse->position().toPoint())
             : ListView1MouseMove(mouse->buttons(), mouse->position().toPoint());
        return true; // dragging with the button down never selects a range or starts Qt's drag
    }
    case QEvent::MouseButtonRelease:
        tree ? TreeView1MouseUp() : ListView1MouseUp();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // TreeView1DragOver, ListView1DragOver: every drag is accepted.
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->acceptProposedAction();
        if (tree)
            TreeView1DragDrop(drop->source(), drop->position().toPoint());
        // Consumed for both views, which keeps their own drop handling from running. A drop on the
        // list ends here with no effect.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
