#include "editor/SpellCheckCommand.h"

#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/TextBoxes.h"
#include "platform/SpellDialogs.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(SpellCheckCommand)
};

} // namespace

void SpellCheckCurrentTextBox(QWidget* mainWindow, TextBoxes& textBoxes, const CardCanvas& canvas)
{
    const int number = textBoxes.current();
    if (number == 0)
        return;
    // Opening the editor commits it, so the card holds the current text.
    textBoxes.EditTextbox1Click();
    const QPointer<QPlainTextEdit> editor = canvas.textBox(number).memo;
    // Every correction of the run is taken back at once.
    canvas.history().record(Tr::tr("Spell Check"), [&] {
        Spelling::CheckCtrlDlg(mainWindow, editor);
        // The edit stays open, so leaving it commits as ever; the card holds the corrections now.
        textBoxes.CommitText(number);
    });
    if (editor && editor->isVisible())
        editor->setFocus(Qt::OtherFocusReason);
}
