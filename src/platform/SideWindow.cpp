/*
 * Adds close shortcuts, owned by the window and so deleted with it, and sets the role screen
 * readers are told.
 */
#include "platform/SideWindow.h"

#include "platform/Accessibility.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void SetUpSideWindow(QWidget* window)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.prepend(QKeySequence(Qt::Key_Escape));
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    // A QDialog keeps the dialog role Qt gives it.
    if (!qobject_cast<QDialog*>(window))
        SetAccessibleRole(window, QAccessible::Window);
}
