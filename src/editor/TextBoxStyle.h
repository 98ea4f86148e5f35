#pragma once
#include <QFont>
#include <QString>

#include <functional>

class CardCanvas;
class TextBoxEditor;
struct TOpenCard;

// The tool bar's commands on the current text box: each styles its label and editor and
// writes its key at once.
class TextBoxStyle {
public:
    TextBoxStyle(CardCanvas* canvas, const TOpenCard& card, TextBoxEditor& editor);

    // down: the button's new state.
    void btn_BoldClick(bool down);
    void btn_ItalicClick(bool down);
    void btn_UnderlineClick(bool down);
    void btn_FontColorClick();
    void ComboBox1Click(const QString& fontName);
    void ComboBox2Click(const QString& fontSize);
    void btn_LAlignClick();
    void btn_CAlignClick();
    void btn_RAlignClick();

private:
    int current() const;
    // Gives label and editor the label's font changed by change; false when no box is current.
    bool changeFont(const std::function<void(QFont&)>& change);
    void setStyleFlag(const char* key, const QString& change, bool down, void (QFont::*flag)(bool));
    void align(int alignmentValue, const QString& change);
    void writeKey(const char* key, const QString& value, const QString& change);

    CardCanvas* m_canvas;
    const TOpenCard& m_card;
    TextBoxEditor& m_editor;
};
