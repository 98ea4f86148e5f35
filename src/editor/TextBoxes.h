#pragma once
#include "editor/TextBoxDrag.h"
#include "editor/TextBoxEditor.h"
#include "editor/TextBoxStyle.h"

#include <QObject>

class CardCanvas;
class CommandBindings;
struct TOpenCard;

// The text boxes on the open card: creating and deleting them, selecting, moving, sizing and
// editing them with the mouse, and styling them from the tool bar. Every change is written
// into the card's INI working copy at once.
class TextBoxes : public QObject {
    Q_OBJECT
public:
    TextBoxes(CardCanvas* canvas, const TOpenCard& card, QObject* parent = nullptr);

    // Binds the text box commands of the menus and tool bar, and the font boxes.
    void bindCommands(CommandBindings& commands);

    void NewTextbox1Click();
    void DeleteTextbox1Click();
    void EditTextbox1Click();
    // A click on the card picture outside every box.
    void dImage1Click();

    // The label takes the editor's text, which is written as "Text" of the box's section.
    void CommitText(int number) { m_editor.CommitText(number); }
    // Ends an open edit, committing it: before the card is written back or the canvas rebuilt.
    void EndOpenEdit() { m_editor.EndOpenEdit(); }
    // The current box, 0 when there is none or no card is open.
    int current() const;
    // The current box's editor text (CR LF line breaks); empty when there is no current box.
    QString CurrentText() const;

    TextBoxStyle& style() { return m_style; }
    const TextBoxDrag& drag() const { return m_drag; }
    const TextBoxEditor& editor() const { return m_editor; }

private:
    void attach(int number);
    void selectBox(int number);
    int freeNumber() const;
    QString section(int number) const;

    CardCanvas* m_canvas;
    const TOpenCard& m_card;
    TextBoxEditor m_editor;
    TextBoxDrag m_drag;
    TextBoxStyle m_style;
};
