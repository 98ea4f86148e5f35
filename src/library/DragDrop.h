#pragma once
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class CardOperations;
class FolderOperations;
class LibraryPane;
class QMenu;
class QTreeWidgetItem;
class QWidget;

// Dragging in the library pane: folders dragged onto another node move there, cards dragged
// from the list onto a node are moved or copied through the pop_Drop menu. Drags start from
// the recorded press points; the tree and the list accept every drag, only the tree acts.
class DragDrop : public QObject {
    Q_OBJECT
public:
    static constexpr int ListDragDistance = 11;
    static constexpr int TreeDragDistance = 4;

    DragDrop(LibraryPane* pane, FolderOperations* folders, CardOperations* cards, QMenu* popDrop,
        QObject* parent = nullptr);

    // Starts a drag from source (the tree or the list); the platform's drag by default.
    using DragStarter = std::function<void(QWidget* source)>;
    void setDragStarter(DragStarter starter) { m_startDrag = std::move(starter); }

    void TreeView1MouseDown(Qt::MouseButton button, const QPoint& at);
    bool TreeView1MouseMove(Qt::MouseButtons buttons, const QPoint& at); // true: a drag started
    void TreeView1MouseUp();
    void ListView1MouseDown(Qt::MouseButton button, const QPoint& at);
    bool ListView1MouseMove(Qt::MouseButtons buttons, const QPoint& at);
    void ListView1MouseUp();
    // Something dropped on the tree at a point of its viewport.
    void TreeView1DragDrop(QObject* source, const QPoint& at);

    // The node a folder dropped at this point of the tree's viewport goes to: a node whose
    // caption, icon or indent is there; none on empty space, an expand button or beside a caption.
    QTreeWidgetItem* folderTargetAt(const QPoint& at) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startsDrag(QPoint& pressed, const QPoint& at, int distance);
    void startDrag(QWidget* source);
    void dropCards(const QPoint& at);

    LibraryPane* m_pane;
    FolderOperations* m_folders;
    CardOperations* m_cards;
    QMenu* m_popDrop;
    // Kept so that events arriving while the views are destroyed are told apart without
    // calling into them.
    const QObject* m_treeViewport;
    DragStarter m_startDrag;
    QPoint m_treePress; // a coordinate of 0 or less: no press
    QPoint m_listPress;
    bool m_dragging = false;
    std::optional<QPoint> m_menuAt; // a drop menu to open once the drag has ended
};
