#include "editor/TextBoxEditor.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextBoxEditor)
};

} // namespace

TextBoxEditor::TextBoxEditor(CardCanvas* canvas, const TOpenCard& card, QObject* parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_card(card)
{
}

void TextBoxEditor::attach(const TextBoxGroup& group)
{
    if (group.memo)
        group.memo->installEventFilter(this);
}

namespace {

QString TextOf(const QPlainTextEdit* memo)
{
    QString text = memo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Ctrl+Y redoes in editors on every desktop, not only where it is the standard key.
bool IsRedoKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo)
        || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

bool IsEditorHistoryKey(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->matches(QKeySequence::Undo) || IsRedoKey(key);
}

} // namespace

QString TextBoxEditor::EditorText(int number) const
{
    const TextBoxGroup group = m_canvas->textBox(number);
    return group ? TextOf(group.memo) : QString();
}

void TextBoxEditor::CommitText(int number)
{
    if (const TextBoxGroup group = m_canvas->textBox(number))
        commit(group.memo, number);
}

void TextBoxEditor::commit(const QPlainTextEdit* memo, int number)
{
    if (m_card.IniFile.isEmpty())
        return;
    const QString text = TextOf(memo);
    // A box being rebuilt may have lost its label already; its text still reaches the INI.
    const TextBoxGroup group = m_canvas->textBox(number);
    if (group && group.memo == memo)
        group.label->setText(text);
    m_canvas->history().record(Tr::tr("Edit Text"), [&] {
        WriteIniString(m_card.IniFile, QStringLiteral("Textbox") + QString::number(number),
            QStringLiteral("Text"), EncodeLineBreaks(text));
    });
}

void TextBoxEditor::OpenEditor(int number)
{
    const TextBoxGroup group = m_canvas->textBox(number);
    if (!group)
        return;
    group.memo->show();
    group.memo->raise();
    group.widthHandle->raise();
    group.heightHandle->raise();
    m_editing = number;
    CommitText(number);
    group.memo->selectAll();
    group.memo->setFocus(Qt::MouseFocusReason);
}

void TextBoxEditor::Memo1Exit(int number)
{
    if (const TextBoxGroup group = m_canvas->textBox(number))
        exitEditor(group.memo, number);
}

void TextBoxEditor::exitEditor(QPlainTextEdit* memo, int number)
{
    // Cleared first: hiding the editor reports its exit again, which must not commit twice.
    if (m_editing == number)
        m_editing = 0;
    memo->hide();
    commit(memo, number);
}

void TextBoxEditor::EndEdit(int number)
{
    if (m_editing != 0 && m_editing == number) {
        Memo1Exit(number);
        return;
    }
    if (const TextBoxGroup group = m_canvas->textBox(number))
        group.memo->hide();
}

void TextBoxEditor::EndOpenEdit()
{
    if (m_editing != 0)
        Memo1Exit(m_editing);
}

bool TextBoxEditor::eventFilter(QObject* watched, QEvent* event)
{
    const int number = TagOf(watched);
    // An editor in the middle of its destruction is no longer a QPlainTextEdit.
    auto* editor = qobject_cast<QPlainTextEdit*>(watched);
    if (number == 0 || number != m_editing || editor == nullptr)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && IsEditorHistoryKey(event)) {
        // While the editor is open, undo and redo act on its text, not on the card.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsRedoKey(static_cast<QKeyEvent*>(event))) {
        editor->redo();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a while is not leaving the editor.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            exitEditor(editor, number);
    } else if (event->type() == QEvent::Hide && !event->spontaneous() && editor->isHidden()) {
        // Hidden by a rebuild without the focus: the edit still ends with a commit.
        exitEditor(editor, number);
    }
    return QObject::eventFilter(watched, event);
}
