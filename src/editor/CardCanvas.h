#pragma once
#include "editor/BoxControls.h"

#include <QFrame>

class CardHistory;
class IniValues;
class KeywordsPanel;
class QScrollBar;
struct TOpenCard;

// What the canvas keeps beside the open card: the current boxes (0 for none) and how many
// boxes of each kind were built.
struct CanvasState {
    int currentTextBox = 0;
    int currentPictureBox = 0;
    int textBoxCount = 0;
    int pictureBoxCount = 0;
};

// The canvas pane: the open card's picture at its own size with its boxes laid over it as
// live controls, a frame around it, a vertical scroll bar and the keywords panel beneath.
// The INI working copy is the document: the build reads it, nothing is cached.
class CardCanvas : public QFrame {
    Q_OBJECT
public:
    static constexpr int MaxTextBoxes = 20;
    static constexpr int MaxPictureBoxes = 10;
    // The first box of a kind ("Textbox", "Picturebox") the card does not show; 0 when all
    // count of them are in use.
    static int FreeBoxNumber(const QString& iniFile, const char* kind, int count);
    // The size of a box whose INI names none.
    static constexpr QSize DefaultBoxSize { 200, 100 };

    CardCanvas(const TOpenCard& card, CardHistory& history, QWidget* parent = nullptr);

    PictureControl* picture() const { return m_picture; } // dImage1
    BoxFrame* pictureFrame() const { return m_frame; } // shp_Image
    QScrollBar* scrollBar() const { return m_scroll; } // ScrollBar1
    KeywordsPanel* keywordsPanel() const { return m_keywords; } // pnl_Keywords
    CanvasState& state() { return m_state; }
    const CanvasState& state() const { return m_state; }
    // Every change to the card goes through it, so that it can be undone.
    CardHistory& history() const { return m_history; }

    // Loads a picture into dImage1 at its own size; false when it cannot be read.
    bool loadPicture(const QString& path, Qt::CursorShape cursor);
    // Shows or hides the picture, its frame and the keywords panel.
    void showCardParts(bool picture, bool frame, bool keywords);
    // Left of a picture centred across the pane, scroll bar excluded.
    int centredPictureLeft() const;

    void BuildCanvas();
    void ClearCanvasBoxes();
    // Builds the boxes again after the INI changed under them, keeping the current boxes.
    void ShowChangedCard();
    // The whole layout, or (scrollOnly) just what follows the scroll position.
    void LayoutCanvas(bool scrollOnly = false);
    void PlaceTextHandles(int number);
    void PlacePictureHandles(int number);
    void ShowTextboxStyle(int number);
    // Makes a text box current: red frame and handles on it, black frames elsewhere.
    void SelectTextBox(int number);
    void SelectPictureBox(int number);

    TextBoxGroup textBox(int number) const { return FindTextBoxGroup(m_picture, number); }
    PictureBoxGroup pictureBox(int number) const { return FindPictureBoxGroup(m_picture, number); }

Q_SIGNALS:
    // The tool bar shows the style of the current text box.
    void textboxStyleShown(const QFont& font, Qt::Alignment alignment);
    // A click on the card picture outside every box.
    void pictureClicked();
    // A box group was created; interaction handlers attach to it.
    void textBoxCreated(int number);
    void pictureBoxCreated(int number);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPictureBox(int number, const IniValues& ini);
    void buildTextBox(int number, const IniValues& ini);
    void placePhoto(const PictureBoxGroup& group, int number, const IniValues& ini);
    QString section(const char* kind, int number) const;

    const TOpenCard& m_card;
    CardHistory& m_history;
    PictureControl* m_picture = nullptr;
    BoxFrame* m_frame = nullptr;
    QScrollBar* m_scroll = nullptr;
    KeywordsPanel* m_keywords = nullptr;
    CanvasState m_state;
};
