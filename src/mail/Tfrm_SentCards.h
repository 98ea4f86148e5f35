#pragma once
#include "mail/SentCardIndex.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

// The record of sent cards, newest first with a thumbnail of each: open a card's picture, send
// it again, or delete entries.
class Tfrm_SentCards : public QDialog {
    Q_OBJECT
public:
    static QString CannotRead(); // "%1" the index file
    static QString CannotDelete(); // "%1" the index file
    static QString DeleteQuestion(); // "%1" how many

    // sendAgain runs the send dialog for an entry; the list is read again afterwards.
    Tfrm_SentCards(QWidget* owner, std::function<void(const SentCardEntry&)> sendAgain);

    QTreeWidget* list() const { return m_list; }

    void btn_OpenClick();
    void btn_SendAgainClick();
    void btn_DeleteClick();

private:
    void buildControls();
    void fill();
    void updateButtons();
    QList<SentCardEntry> selectedEntries() const;

    std::function<void(const SentCardEntry&)> m_sendAgain;
    QList<SentCardEntry> m_entries; // as listed, newest first
    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_sendAgainButton = nullptr;
    QPushButton* m_delete = nullptr;
};
