/*
 * Keeps a widget's role in a dynamic property, which a factory registered with Qt reads when it
 * builds the widget's accessible interface.
 */
#include "platform/Accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

const char RoleProperty[] = "accessibleRole";

class RoleInterface : public QAccessibleWidget {
public:
    RoleInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // Read from the widget at each request, so the value follows later changes.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return object()->property("text").toString();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Without the property the factory returns null, and Qt goes on to its other factories.
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleInterface(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // A static initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    Q_UNUSED(installed)
    widget->setProperty(RoleProperty, int(role));
    // Qt may have described the widget already (naming it does), with the plain role.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
    // Drops the cached interface; the next query builds one through RoleFactory.
    if (known && known->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void SetComboBoxName(QComboBox* box, const QString& name)
{
    box->setAccessibleName(name);
    // Null when the box is not editable.
    if (QLineEdit* field = box->lineEdit())
        field->setAccessibleName(name);
}
