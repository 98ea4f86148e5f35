#pragma once
#include "card/IniFile.h"

#include <QObject>

#include <functional>

class QUndoStack;
struct TOpenCard;

// The undo history of the open card. Every change to the card runs through record(), which
// keeps the INI keys the change touched, with their values before and after, as one command
// on the stack; undo and redo write those values back and have the canvas show the INI again.
// Commands name boxes only through the INI's sections, never through controls.
class CardHistory : public QObject {
    Q_OBJECT
public:
    explicit CardHistory(const TOpenCard& card, QObject* parent = nullptr);

    QUndoStack* stack() const { return m_stack; }

    // Runs change, which writes the open card's INI, and keeps what it changed as one command
    // named text. A change that alters nothing leaves no command. Changes run inside another
    // change belong to it. Consecutive changes with the same mergeId (not -1) become one.
    void record(const QString& text, const std::function<void()>& change, int mergeId = -1);
    // A mergeId no change has used yet, for a new burst of edits that are taken back together.
    int newMergeId() { return ++m_lastMergeId; }

    // A card was opened: an empty history, and its INI as it is now is what Revert goes back to.
    void startCard();
    // The card is being left: its history goes with it.
    void endCard();

    void undo();
    void redo();
    // Back to the INI as the card was opened, as one command that can be undone.
    void revert();
    // Whether the open card's INI differs from the one it was opened with.
    bool differsFromOpened() const;

    // Writes values into the open card's INI and has the canvas show it (undo and redo).
    void apply(const QList<IniWrite>& writes);

    static QString RevertText(); // "Revert Card"

Q_SIGNALS:
    // Before a step through the history: an edit still open is committed first.
    void aboutToStep();
    // The INI was changed under the canvas, which builds it again.
    void cardChanged();
    // The open card, its history or its INI changed: the commands' states may follow.
    void stateChanged();

private:
    void keep(const QString& text, const std::optional<IniKeyMap>& before, int mergeId);

    const TOpenCard& m_card;
    QUndoStack* m_stack;
    std::optional<IniKeyMap> m_opened; // the INI as the card was opened
    bool m_recording = false; // a change is running; inner ones belong to it
    bool m_applying = false; // the canvas is showing a step; what it writes is no change
    int m_lastMergeId = 0;
};
