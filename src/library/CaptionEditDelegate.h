#pragma once
#include <QStyledItemDelegate>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// In-place editing of a tree's or list's captions. The caller decides whether an edit may
// start, and what an ended edit does: the typed caption is handed over once the editor has
// closed, and the item keeps its old caption unless the handler sets the new one.
class CaptionEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using CanEdit = std::function<bool(const QTreeWidgetItem* item, int column)>;
    using Edited = std::function<void(QTreeWidgetItem* item, const QString& caption)>;

    CaptionEditDelegate(QTreeWidget* view, CanEdit canEdit, Edited edited);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The item of a view's model index (QTreeWidget keeps that mapping to itself).
    static QTreeWidgetItem* ItemOf(const QTreeWidget* view, const QModelIndex& index);
    // True while one of view's captions is being edited (the editor has the focus).
    static bool IsEditing(const QTreeWidget* view);
    // The key of a key release (not an auto-repeat) in the view itself while none of its
    // captions is being edited; 0 for any other event.
    static int KeyReleasedOutsideEditor(
        const QTreeWidget* view, const QObject* watched, QEvent* event);

private:
    QTreeWidget* m_view;
    CanEdit m_canEdit;
    Edited m_edited;
};
