#pragma once

class QPlainTextEdit;
class QWidget;

// The spelling layer's modal dialogs, each over the given parent window.
namespace Spelling {

// Checks the whole text of the control and writes the corrections into it. A main dictionary
// that is not installed is reported, and nothing is checked.
void CheckCtrlDlg(QWidget* parent, QPlainTextEdit* edit);
void OptionsDlg(QWidget* parent);
// The user dictionaries.
void EditLexDlg(QWidget* parent);

} // namespace Spelling
