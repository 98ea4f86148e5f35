#pragma once
#include <QString>

#include <functional>

class QAction;
class QComboBox;

// What a subsystem needs of the main window's commands to hook up its own handlers.
class CommandBindings {
public:
    virtual QAction* action(const QString& objectName) const = 0;
    virtual QComboBox* fontNameBox() const = 0;
    virtual QComboBox* fontSizeBox() const = 0;
    // Connects every command of the handler and enables it.
    virtual void bind(const QString& handler, std::function<void()> run) = 0;

protected:
    ~CommandBindings() = default;
};
