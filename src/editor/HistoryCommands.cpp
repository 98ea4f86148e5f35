/*
 * Connects the Undo, Redo and Revert Card commands to the history and refreshes their look on each
 * stateChanged. Clicks go straight to the history, except that reverting asks first. The texts and
 * enabled states are worked out afresh from the undo stack and the card's INI, so nothing is
 * remembered here.
 */
#include "editor/HistoryCommands.h"

#include "base/UserPrompts.h"
#include "editor/CardHistory.h"
#include "ui/CommandBindings.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(HistoryCommands)
};

} // namespace

QString HistoryCommands::RevertQuestion()
{
    return QCoreApplication::translate("HistoryCommands",
        "Revert the card to how it was when you opened it? You can undo this afterwards.");
}

namespace {

// A step's menu text and tool tip: "&Undo" alone when there is nothing to take.
void ShowStep(QAction* menuItem, QAction* button, const QString& verb, const QString& verbWhat,
    bool can, const QString& what)
{
    // An undo text of "Edit Artist" gives "Undo Edit Artist" as the tool tip and "&Undo Edit
    // Artist" in the menu, where the ampersand marks the access key.
    const QString named = can && !what.isEmpty() ? verbWhat.arg(what) : verb;
    menuItem->setText(QLatin1Char('&') + named);
    menuItem->setEnabled(can);
    button->setToolTip(named);
    button->setEnabled(can);
}

void ShowHistory(CommandBindings& commands, const CardHistory& history)
{
    const QUndoStack* stack = history.stack();
    ShowStep(commands.action(QStringLiteral("mnu_Undo")),
        commands.action(QStringLiteral("btn_Undo")), Tr::tr("Undo"), Tr::tr("Undo %1"),
        stack->canUndo(), stack->undoText());
    ShowStep(commands.action(QStringLiteral("mnu_Redo")),
        commands.action(QStringLiteral("btn_Redo")), Tr::tr("Redo"), Tr::tr("Redo %1"),
        stack->canRedo(), stack->redoText());
    // Compares the INI with its opened state, so it can be off while Undo is on, for instance
    // after a revert.
    commands.action(QStringLiteral("mnu_RevertCard"))->setEnabled(history.differsFromOpened());
}

// Checks again at the click, so no question is asked when there is nothing to revert.
void RevertAfterQuestion(CardHistory& history)
{
    if (!history.differsFromOpened())
        return;
    if (ShowMessageBox(
            HistoryCommands::RevertQuestion(), MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes)
        history.revert();
}

} // namespace

// The handlers keep references, so the history must outlive the bound commands. The actions named
// in ShowHistory have to exist already, as it is called before returning.
void BindHistoryCommands(CommandBindings& commands, CardHistory& history)
{
    commands.bind(QStringLiteral("mnu_UndoClick"), [&history] { history.undo(); });
    commands.bind(QStringLiteral("mnu_RedoClick"), [&history] { history.redo(); });
    commands.bind(
        QStringLiteral("mnu_RevertCardClick"), [&history] { RevertAfterQuestion(history); });
    // Tied to an action, so the connection goes when the commands do.
    QObject::connect(&history, &CardHistory::stateChanged,
        commands.action(QStringLiteral("mnu_Undo")),
        [&commands, &history] { ShowHistory(commands, history); });
    // Sets the first state, since stateChanged comes only with a later change.
    ShowHistory(commands, history);
}
