#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;
struct TOpenCard;

// The card's keywords and artist under the picture. Every change of a field, typed or set
// when the card is built, is written to section "Main" of the open card's INI at once.
class KeywordsPanel : public QFrame {
    Q_OBJECT
public:
    KeywordsPanel(const TOpenCard& card, QWidget* parent = nullptr);

    void showCardValues(); // reads both keys of the open card
    QLineEdit* keywordsField() const { return m_keywords; }
    QLineEdit* artistField() const { return m_artist; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void txt_KeywordsChange(const QString& text);
    void txt_ArtistChange(const QString& text);
    void pnl_KeywordsResize();

    const TOpenCard& m_card;
    QLabel* m_keywordsCaption = nullptr; // StaticText1
    QLineEdit* m_keywords = nullptr;
    QLabel* m_artistCaption = nullptr; // lbl_Artist
    QLineEdit* m_artist = nullptr;
};
