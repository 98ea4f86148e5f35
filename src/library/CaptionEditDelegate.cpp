/*
 * Lets a tree's owner decide which captions can be edited and what happens to a new one. The
 * delegate opens an editor only with the owner's consent and hands the finished text to the
 * owner's callback instead of writing it to the model.
 */
#include "library/CaptionEditDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

CaptionEditDelegate::CaptionEditDelegate(QTreeWidget* view, CanEdit canEdit, Edited edited)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_canEdit(std::move(canEdit))
    , m_edited(std::move(edited))
{
}

QTreeWidgetItem* CaptionEditDelegate::ItemOf(const QTreeWidget* view, const QModelIndex& index)
{
    QList<int> rows;
    // Collects the row numbers from the root down: the third child of the first top-level item
    // gives 0, 2. The column plays no part.
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        rows.prepend(at.row());
    if (rows.isEmpty())
        return nullptr;
    QTreeWidgetItem* item = view->topLevelItem(rows.takeFirst());
    for (int row : rows)
        item = item ? item->child(row) : nullptr;
    return item;
}

// Focus on a widget inside the view counts as editing; focus on the view itself does not.
bool CaptionEditDelegate::IsEditing(const QTreeWidget* view)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != view && view->isAncestorOf(focus);
}

QWidget* CaptionEditDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_canEdit(ItemOf(m_view, index), index.column()))
        return nullptr;
    // The null returned above leaves the item without an editor.
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CaptionEditDelegate::setModelData(
    QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // Handled once the editor is gone: the handler may show a message box or re-order items.
    const QPersistentModelIndex edited(index);
    // The text is copied now because the editor will be gone when the call runs. The persistent
    // index follows its row and turns invalid if the row is removed, in which case the edit is
    // dropped.
    const QString caption = line->text();
    QMetaObject::invokeMethod(
        m_view,
        [this, edited, caption] {
            if (QTreeWidgetItem* item = edited.isValid() ? ItemOf(m_view, edited) : nullptr)
                m_edited(item, caption);
        },
        Qt::QueuedConnection);
}

// Returns 0 for anything but a real key release on the view itself. A held key sends repeated
// releases, and only the final one counts.
int CaptionEditDelegate::KeyReleasedOutsideEditor(
    const QTreeWidget* view, const QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyRelease || watched != view || IsEditing(view))
        return 0;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->isAutoRepeat() ? 0 : key->key();
}
