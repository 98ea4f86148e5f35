/*
 * Runs each spelling dialog modally from a local object, which is gone when the call returns.
 */
#include "platform/SpellDialogs.h"

#include "base/UserPrompts.h"
#include "platform/SpellCheckDialog.h"
#include "platform/SpellDictionariesDialog.h"
#include "platform/SpellOptionsDialog.h"
#include "platform/Speller.h"

#include <QPlainTextEdit>

namespace Spelling {

void CheckCtrlDlg(QWidget* parent, QPlainTextEdit* edit)
{
    // Declared before the dialog, which keeps a reference to it, and so destroyed after it.
    Speller speller;
    if (!speller.isReady()) {
        ShowMessageBox(speller.errorText(), MessageButtons::Ok | MessageIcon::Warning);
        return;
    }
    SpellCheckDialog dialog(edit, speller, parent);
    // When start finds nothing, the closing message has already been shown and only the selection
    // is left to clear.
    if (dialog.start())
        dialog.exec();
    // The word last shown stays marked no longer: typing on must not replace it.
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
}

void OptionsDlg(QWidget* parent)
{
    SpellOptionsDialog dialog(parent);
    dialog.exec();
}

void EditLexDlg(QWidget* parent)
{
    SpellDictionariesDialog dialog(parent);
    dialog.exec();
}

} // namespace Spelling
