#pragma once
#include <QObject>

class CardCanvas;
class QTreeWidget;
struct ProgramState;

// Carries out what a card list entry stands for: opens a card on the canvas, shows the
// more-cards advert, or asks for the thumbnail window; and empties the canvas.
class CardOpener : public QObject {
    Q_OBJECT
public:
    CardOpener(ProgramState& state, QTreeWidget* list, CardCanvas* canvas, QObject* parent = nullptr);

    void ListView1Click();
    void EmptyCanvas();
    // Writes the open card back into its card file and forgets it.
    void WriteBackOpenCard();
    void WriteBackIfOpen(const QString& cardFile);
    void dImage1Click();

    static const QString OpenErrorText; // "An error occurred attempting to open the selected file."

Q_SIGNALS:
    // The "View Thumbnails" entry was clicked.
    void viewThumbnailsRequested();
    // The open card is about to be written back: an edit still open on it must be kept.
    void writingBack();

private:
    void showMoreCards();
    void openCard(const QString& caption);

    ProgramState& m_state;
    QTreeWidget* m_list;
    CardCanvas* m_canvas;
};
