/*
 * Joins the shared open prompt to the remembered folder of each kind of file.
 */
#include "ui/FileDialogs.h"

#include "base/UserPrompts.h"

QString AskOpenFile(DialogFolder kind, QWidget* parent, const QString& title, const QString& filter)
{
    const QString file = Prompts().openFileName(parent, title, StartFolder(kind), filter);
    // Also called after a cancel, with an empty name.
    RememberFolder(kind, file);
    return file;
}
