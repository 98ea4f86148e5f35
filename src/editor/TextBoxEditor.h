#pragma once
#include "editor/BoxControls.h"

#include <QObject>

class CardCanvas;
struct TOpenCard;

// The editing of a text box's message: the editor shown over the label, and committing its
// text to the label and the card's INI whenever an edit ends.
class TextBoxEditor : public QObject {
    Q_OBJECT
public:
    TextBoxEditor(CardCanvas* canvas, const TOpenCard& card, QObject* parent = nullptr);

    // Watches the editor of a newly created box so that leaving it ends the edit.
    void attach(const TextBoxGroup& group);

    // The label takes the editor's text and "Text" of the box's section is written.
    void CommitText(int number);
    // Shows the editor over the label with its whole text selected and the focus in it.
    void OpenEditor(int number);
    // Hides the editor and commits it.
    void Memo1Exit(int number);
    // Ends the edit of a box if it is open; otherwise just hides its editor.
    void EndEdit(int number);
    // Ends whatever edit is open (before the card is written back or the canvas rebuilt).
    void EndOpenEdit();

    // The box whose editor is open, 0 for none.
    int editing() const { return m_editing; }
    // The editor's text with CR LF line breaks; empty when the box has no controls.
    QString EditorText(int number) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit(const QPlainTextEdit* memo, int number);
    void exitEditor(QPlainTextEdit* memo, int number);

    CardCanvas* m_canvas;
    const TOpenCard& m_card;
    int m_editing = 0;
};
