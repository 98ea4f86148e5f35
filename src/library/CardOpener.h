#pragma once
#include "card/OpenCards.h"

#include <QObject>

class CardCanvas;
class QTreeWidget;
struct ProgramState;

// Carries out what a card list entry stands for: opens a card on the canvas, shows the
// more-cards advert, or asks for the thumbnail window; and empties the canvas.
class CardOpener : public QObject {
    Q_OBJECT
public:
    CardOpener(
        ProgramState& state, QTreeWidget* list, CardCanvas* canvas, QObject* parent = nullptr);

    void ListView1Click();
    void EmptyCanvas();
    // Writes the open card back into its card file and forgets it. A failure is told to the
    // user; the card's working copies are then kept and saved later. False on failure.
    bool WriteBackOpenCard();
    bool WriteBackIfOpen(const QString& cardFile);
    // Before the program ends: the open card and every card still owed are written back.
    void WriteBackAll();
    // The open card's file was moved to newCardFile: the card is rebuilt there and stays open.
    void RenameOpenCard(const QString& newCardFile);
    void dImage1Click();
    // At start-up, before the library is shown: finishes what a program that ended without
    // writing its cards back left behind, and tells the user once what was saved.
    // True when any card was recovered.
    bool RecoverCards();

    static QString OpenErrorText(); // "An error occurred attempting to open the selected file."
    // The same, with why the card's working copies could not be made.
    static QString NotWrittenText(const QString& reason);
    static QString ReadOnlyText(); // the card is open in another copy of the program
    // "Velloma could not save your changes to "<card>": <reason>. …"
    static QString UnsavedText(const QString& cardFile, const QString& reason);

Q_SIGNALS:
    // The "View Thumbnails" entry was clicked.
    void viewThumbnailsRequested();
    // The open card is about to be written back: an edit still open on it must be kept.
    void writingBack();
    // A card was opened and shown on the canvas.
    void cardShown();

private:
    void showMoreCards();
    void openCard(const QString& caption);
    void showOpenedCard(const OpenCards::OpenResult& opened);
    void tellUnsaved(const QString& cardFile, const QString& reason);

    ProgramState& m_state;
    QTreeWidget* m_list;
    CardCanvas* m_canvas;
    OpenCards m_cards;
};
