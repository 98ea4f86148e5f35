#pragma once
#include <QList>
#include <QObject>
#include <QString>

class CardListItem;
class CardOpener;
class LibraryPane;
class QTreeWidgetItem;
class QWidget;
struct ProgramState;

// The card commands of the list: renaming a card in place, deleting the selected cards, and
// moving or copying them to the folder they were dropped on. Files change on disk at once and
// the list is brought up to date by hand. The two fixed entries never take part.
class CardOperations : public QObject {
    Q_OBJECT
public:
    CardOperations(ProgramState& state, LibraryPane* pane, CardOpener* opener, QWidget* owner,
        QObject* parent = nullptr);

    static QString RenameFailedText(); // "Filename change not allowed."
    static QString ExtensionText(); // ... "must have a vlm extension."

    void mnu_EditGreetingClick();
    void mnu_DeleteGreetingClick();
    void ListView1KeyUp(int key);
    // Only a card's file name may be edited.
    bool ListView1Editing(const QTreeWidgetItem* entry, int column) const;
    // The in-place edit of entry's caption ended with caption.
    void ListView1Edited(QTreeWidgetItem* entry, const QString& caption);

    // The node the cards were last dropped on, as its node path; empty before the first drop
    // and after a drop beside every node.
    void setDropTarget(const QString& nodePath) { m_dropTarget = nodePath; }
    QString dropTarget() const { return m_dropTarget; }
    void mnu_MoveListItemsClick();
    void mnu_CopyListItemsClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<CardListItem*> selectedCards() const; // from the last position to the first
    QString pathOf(const QTreeWidgetItem* entry) const;
    QString dropFolder() const;
    bool renameCard(const QString& from, const QString& to);
    void protectOpenCardAmong(const QList<CardListItem*>& cards);
    void removeEntries(const QList<CardListItem*>& cards);
    void placeInOrder(QTreeWidgetItem* entry);

    ProgramState& m_state;
    LibraryPane* m_pane;
    CardOpener* m_opener;
    QWidget* m_owner;
    QString m_dropTarget;
};
