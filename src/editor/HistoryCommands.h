#pragma once
#include <QString>

class CardHistory;
class CommandBindings;

// Binds Undo, Redo and Revert Card of the menus and tool bar to the open card's history, and
// keeps their texts ("&Undo Move Text Box") and whether they can be used in step with it.
void BindHistoryCommands(CommandBindings& commands, CardHistory& history);

namespace HistoryCommands {
QString RevertQuestion();
}
