#pragma once
#include <QFrame>

class CardHistory;
class QLabel;
class QLineEdit;
struct TOpenCard;

// The card's keywords and artist under the picture. Every change of a field, typed or set
// when the card is built, is written to section "Main" of the open card's INI at once.
class KeywordsPanel : public QFrame {
    Q_OBJECT
public:
    KeywordsPanel(const TOpenCard& card, CardHistory& history, QWidget* parent = nullptr);

    void showCardValues(); // reads both keys of the open card
    QLineEdit* keywordsField() const { return m_keywords; }
    QLineEdit* artistField() const { return m_artist; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void txt_KeywordsChange(const QString& text);
    void txt_ArtistChange(const QString& text);
    void pnl_KeywordsResize();
    // Writes a field's text; the typing of one visit to the field is undone as one change.
    void writeField(const QString& key, const QString& text, const QString& change, int& burst);

    const TOpenCard& m_card;
    CardHistory& m_history;
    int m_keywordsBurst = -1; // merge id of the typing going on in the field; -1 for none
    int m_artistBurst = -1;
    QLabel* m_keywordsCaption = nullptr; // StaticText1
    QLineEdit* m_keywords = nullptr;
    QLabel* m_artistCaption = nullptr; // lbl_Artist
    QLineEdit* m_artist = nullptr;
};
