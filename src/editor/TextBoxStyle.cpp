/*
 * Applies font, colour and alignment commands to the current text box and stores each choice in
 * the box's INI section. A command first changes the controls, then calls writeKey, which looks up
 * the current box again, so the selection must not change in between. Font and alignment go to
 * both label and editor, while a new colour goes to the label and closes the editor.
 */
#include "editor/TextBoxStyle.h"
#include "ui/FontBoxes.h"

#include "base/YesNo.h"

#include "base/StrToInt.h"
#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/TextBoxEditor.h"
#include "editor/TextWrap.h"
#include <QCoreApplication>

namespace {

// TextBoxStyle is not a QObject and has no tr of its own, so this supplies one with the class name
// as translation context.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextBoxStyle)
};

} // namespace

namespace {

// Colours are stored as 0x00BBGGRR.
int StoredColor(const QColor& color)
{
    // Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

TextBoxStyle::TextBoxStyle(CardCanvas* canvas, const TOpenCard& card, TextBoxEditor& editor)
    : m_canvas(canvas)
    , m_card(card)
    , m_editor(editor)
{
}

// Without an open card the answer is 0, whatever number the canvas state holds.
int TextBoxStyle::current() const
{
    return m_card.IniFile.isEmpty() ? 0 : m_canvas->state().currentTextBox;
}

void TextBoxStyle::writeKey(const char* key, const QString& value, const QString& change)
{
    m_canvas->history().record(change, [&] {
        WriteIniString(m_card.IniFile, QStringLiteral("Textbox") + QString::number(current()),
            QLatin1String(key), value);
    });
}

bool TextBoxStyle::changeFont(const std::function<void(QFont&)>& change)
{
    const TextBoxGroup group = m_canvas->textBox(current());
    if (!group)
        return false;
    // Starting from the label's present font keeps the attributes that the change does not touch.
    QFont font = group.label->font();
    change(font);
    group.label->setFont(font);
    group.memo->setFont(font);
    return true;
}

void TextBoxStyle::setStyleFlag(
    const char* key, const QString& change, bool down, void (QFont::*flag)(bool))
{
    // The key is written only if a box took the font, so no section is written for a missing box.
    if (changeFont([&](QFont& font) { (font.*flag)(down); }))
        writeKey(key, YesNoText(down), change);
}

void TextBoxStyle::btn_BoldClick(bool down)
{
    setStyleFlag("Font Bold", Tr::tr("Bold"), down, &QFont::setBold);
}

void TextBoxStyle::btn_ItalicClick(bool down)
{
    setStyleFlag("Font Italic", Tr::tr("Italic"), down, &QFont::setItalic);
}

void TextBoxStyle::btn_UnderlineClick(bool down)
{
    setStyleFlag("Font Underline", Tr::tr("Underline"), down, &QFont::setUnderline);
}

void TextBoxStyle::btn_FontColorClick()
{
    const int number = current();
    const TextBoxGroup group = m_canvas->textBox(number);
    if (!group)
        return;
    const std::optional<QColor> color
        = Prompts().chooseColor(m_canvas->window(), group.label->textColor());
    if (!color)
        return;
    group.label->setTextColor(*color);
    // Commits the typed text and hides the editor, so the label shows in its new colour.
    m_editor.Memo1Exit(number);
    writeKey("Font Color", QString::number(StoredColor(*color)), Tr::tr("Text Color"));
}

void TextBoxStyle::ComboBox1Click(const QString& chosenName)
{
    // Stored as other programs name the family, so the card reads the same on any machine.
    const QString fontName = PlainFamilyName(chosenName);
    const int number = current();
    if (!changeFont([&](QFont& font) { font.setFamily(fontName); }))
        return;
    // The text is committed as a change of its own before the font name, and the editor stays
    // open.
    m_editor.CommitText(number);
    writeKey("Font Name", fontName, Tr::tr("Font"));
}

void TextBoxStyle::ComboBox2Click(const QString& fontSize)
{
    if (current() == 0)
        return;
    const int size = StrToInt(fontSize);
    // QFont accepts only point sizes above zero, so 0 or less is applied as 1.
    if (changeFont([&](QFont& font) { font.setPointSize(std::max(1, size)); }))
        writeKey("Font Size", fontSize, Tr::tr("Font Size"));
}

void TextBoxStyle::align(int alignmentValue, const QString& change)
{
    const TextBoxGroup group = m_canvas->textBox(current());
    if (!group)
        return;
    const Qt::Alignment alignment = AlignmentOf(alignmentValue);
    group.label->setAlignment(alignment);
    // The option is copied and changed so that the document's other text settings survive.
    QTextOption option = group.memo->document()->defaultTextOption();
    option.setAlignment(alignment);
    group.memo->document()->setDefaultTextOption(option);
    // The card's own number is stored, not Qt's flag; AlignmentOf turns it back.
    writeKey("Alignment", QString::number(alignmentValue), change);
}

void TextBoxStyle::btn_LAlignClick()
{
    align(0, Tr::tr("Left Align"));
}

void TextBoxStyle::btn_CAlignClick()
{
    align(2, Tr::tr("Center Align"));
}

void TextBoxStyle::btn_RAlignClick()
{
    align(1, Tr::tr("Right Align"));
}
