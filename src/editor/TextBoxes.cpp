/*
 * Connects the canvas, the mouse handling, the editor and the styling of text boxes, and creates
 * or deletes boxes in the card's INI. Pressing a label selects its box, and releasing it without a
 * drag opens the editor. Creating and deleting follow one order: confirm, end the open edit,
 * record the INI change, rebuild the canvas. The current box number lives in the canvas state and
 * is read afresh by each command, with 0 for none.
 */
#include "editor/TextBoxes.h"
#include "ui/FontBoxes.h"

#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "ui/CommandBindings.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextBoxes)
};

} // namespace

namespace {

// Any answer other than Yes counts as a refusal.
bool AskYes(const QString& question)
{
    return ShowMessageBox(question, MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes;
}

} // namespace

TextBoxes::TextBoxes(CardCanvas* canvas, const TOpenCard& card, QObject* parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_card(card)
    , m_editor(canvas, card)
    , m_drag(canvas, card)
    , m_style(canvas, card, m_editor)
{
    connect(canvas, &CardCanvas::textBoxCreated, this, &TextBoxes::attach);
    connect(canvas, &CardCanvas::pictureClicked, this, &TextBoxes::dImage1Click);
    connect(&m_drag, &TextBoxDrag::labelPressed, this, &TextBoxes::selectBox);
    connect(&m_drag, &TextBoxDrag::labelClicked, &m_editor, &TextBoxEditor::OpenEditor);
    // Boxes that existed before the connection above announced themselves to nobody, so they are
    // attached here. Numbers start at 1 because 0 means no box.
    for (int n = 1; n <= CardCanvas::MaxTextBoxes; ++n)
        if (m_canvas->textBox(n))
            attach(n);
}

void TextBoxes::bindCommands(CommandBindings& commands)
{
    commands.bind(QStringLiteral("NewTextbox1Click"), [this] { NewTextbox1Click(); });
    commands.bind(QStringLiteral("EditTextbox1Click"), [this] { EditTextbox1Click(); });
    commands.bind(QStringLiteral("DeleteTextbox1Click"), [this] { DeleteTextbox1Click(); });
    const struct {
        const char* handler;
        const char* button;
        void (TextBoxStyle::*run)(bool);
    } toggles[] = { { "btn_BoldClick", "btn_Bold", &TextBoxStyle::btn_BoldClick },
        { "btn_ItalicClick", "btn_Italic", &TextBoxStyle::btn_ItalicClick },
        { "btn_UnderlineClick", "btn_Underline", &TextBoxStyle::btn_UnderlineClick } };
    for (const auto& toggle : toggles) {
        QAction* button = commands.action(QLatin1String(toggle.button));
        // The member pointer is copied because the table is a local that is gone when the command
        // runs. The button's checked state, in contrast, is read at that time, so it is the new
        // state.
        const auto run = toggle.run;
        commands.bind(QLatin1String(toggle.handler),
            [this, button, run] { (m_style.*run)(button->isChecked()); });
    }
    commands.bind(QStringLiteral("btn_FontColorClick"), [this] { m_style.btn_FontColorClick(); });
    commands.bind(QStringLiteral("btn_LAlignClick"), [this] { m_style.btn_LAlignClick(); });
    commands.bind(QStringLiteral("btn_CAlignClick"), [this] { m_style.btn_CAlignClick(); });
    commands.bind(QStringLiteral("btn_RAlignClick"), [this] { m_style.btn_RAlignClick(); });
    // The font boxes act on an entry chosen from their list, not on typed text.
    QComboBox* name = commands.fontNameBox();
    QComboBox* size = commands.fontSizeBox();
    // The activated signal comes from a user's choice and not from setting the index in code, so
    // showing a box's font in these lists does not write it back.
    connect(name, &QComboBox::activated, this,
        [this, name](int index) { m_style.ComboBox1Click(name->itemText(index)); });
    connect(size, &QComboBox::activated, this,
        [this, size](int index) { m_style.ComboBox2Click(size->itemText(index)); });
    // Text typed into the boxes is not added to their lists.
    name->setInsertPolicy(QComboBox::NoInsert);
    size->setInsertPolicy(QComboBox::NoInsert);
    ChooseOnlyOnPurpose(name);
    ChooseOnlyOnPurpose(size);
    name->setEnabled(true);
    size->setEnabled(true);
}

// The two filters watch different widgets: the editor's takes the memo, the drag's the label and
// its handles.
void TextBoxes::attach(int number)
{
    const TextBoxGroup group = m_canvas->textBox(number);
    m_editor.attach(group);
    m_drag.attach(group);
}

int TextBoxes::current() const
{
    return m_card.IniFile.isEmpty() ? 0 : m_canvas->state().currentTextBox;
}

QString TextBoxes::CurrentText() const
{
    const int number = current();
    // Read from the editor widget and not from the INI, so typing that is not yet committed is
    // included.
    return number == 0 ? QString() : m_editor.EditorText(number);
}

QString TextBoxes::section(int number) const
{
    return QStringLiteral("Textbox") + QString::number(number);
}

int TextBoxes::freeNumber() const
{
    return CardCanvas::FreeBoxNumber(m_card.IniFile, "Textbox", CardCanvas::MaxTextBoxes);
}

void TextBoxes::NewTextbox1Click()
{
    if (m_card.IniFile.isEmpty())
        return;
    if (!AskYes(Tr::tr("Create a new Textbox?")))
        return;
    // The rebuild ends the edit; what was typed is kept first.
    m_editor.EndOpenEdit();
    // When no number is free nothing is recorded, but the canvas is still rebuilt. Only "Visible"
    // is written, so the new box takes up values its section still holds, such as a size left by a
    // deleted box.
    if (const int number = freeNumber())
        m_canvas->history().record(Tr::tr("New Text Box"), [&] {
            WriteIniString(
                m_card.IniFile, section(number), QStringLiteral("Visible"), QStringLiteral("Yes"));
        });
    m_canvas->BuildCanvas();
}

void TextBoxes::DeleteTextbox1Click()
{
    if (!AskYes(Tr::tr("Delete the selected Textbox?")))
        return;
    const int number = current();
    if (number == 0)
        return;
    // Must come before the removal: the rebuild hides an open editor, which would commit its text
    // and put "Text" back into the deleted box's section.
    m_editor.EndOpenEdit();
    m_canvas->history().record(Tr::tr("Delete Text Box"), [&] {
        // The section itself stays, marked as not visible. An entry with std::nullopt instead of a
        // value removes its key.
        QList<IniWrite> writes { { section(number), QStringLiteral("Visible"), "No" } };
        // Width, height, font name and size stay for a box created later under this number.
        for (const char* key : { "Left", "Top", "Text", "Font Bold", "Font Italic",
                 "Font Underline", "Alignment", "Font Color" })
            writes.append({ section(number), QLatin1String(key), std::nullopt });
        WriteIniValues(m_card.IniFile, writes);
    });
    m_canvas->BuildCanvas();
}

void TextBoxes::EditTextbox1Click()
{
    if (const int number = current())
        m_editor.OpenEditor(number);
}

void TextBoxes::dImage1Click()
{
    // The box remains current; its editor is hidden and its text committed, even if the editor was
    // not open.
    if (const int number = current())
        m_editor.Memo1Exit(number);
}

void TextBoxes::selectBox(int number)
{
    // The old box's edit ends while that box is still current. EndEdit commits only if its editor
    // is open, so merely changing the selection writes no text.
    if (const int previous = current())
        m_editor.EndEdit(previous);
    m_canvas->SelectTextBox(number);
    // Handles and style follow the selection, so they come after it.
    m_canvas->PlaceTextHandles(number);
    m_canvas->ShowTextboxStyle(number);
}
