#pragma once
#include <QObject>

#include <functional>

class QWidget;
struct ProgramState;

// The send command: the open card rendered to one picture, then handed on. No mail program
// takes cards on this platform, so the user is told the card waits on the clipboard.
class CardSender : public QObject {
    Q_OBJECT
public:
    // render renders the open card and returns the file it wrote.
    CardSender(const ProgramState& state, std::function<QString()> render, QWidget* owner);

    void SendCard();
    // Tfrm_PasteCard, modal over the owner.
    void ShowPasteCard();

private:
    const ProgramState& m_state;
    std::function<QString()> m_render;
    QWidget* m_owner;
};
