#pragma once
#include "ui/CommandBindings.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's menus, pop-up menus and tool bar, built from one table. Each command is a
// QAction named as designed ("mnu_NewFolder", "btn_Mail"); commands that share a handler share
// its name. A handler not bound yet leaves its commands disabled, visibly inert.
class CommandTable : public QObject, public CommandBindings {
    Q_OBJECT
public:
    explicit CommandTable(QMainWindow* window);

    QAction* action(const QString& objectName) const override;
    QMenu* popup(const QString& objectName) const;
    QToolBar* toolBar() const { return m_toolBar; }
    QComboBox* fontNameBox() const override { return m_fontName; }
    QComboBox* fontSizeBox() const override { return m_fontSize; }
    QActionGroup* viewButtons() const { return m_viewButtons; }

    void bind(const QString& handler, std::function<void()> run) override;

private:
    QAction* makeAction(const struct CommandRow& row);
    void buildMenus(QMainWindow* window);
    void buildPopups(QMainWindow* window);
    void buildToolBar(QMainWindow* window);

    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_popups;
    QMultiHash<QString, QAction*> m_byHandler;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QActionGroup* m_viewButtons = nullptr;
    QActionGroup* m_alignButtons = nullptr;
};
