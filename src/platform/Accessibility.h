#pragma once
#include <QAccessible>
#include <QString>

class QComboBox;
class QWidget;

// What screen readers are told about controls Qt cannot describe by itself.

// The role a widget of our own plays (a picture, a text, a window). Its "text" property, where
// it has one, is its value.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Names an editable combo box and the text field inside it, which is what takes the typing.
void SetComboBoxName(QComboBox* box, const QString& name);
