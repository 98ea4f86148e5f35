#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

#include "library/CardDetailsFill.h"
#include "library/CardListItem.h"
#include "library/FolderTree.h"
#include "platform/FolderChanges.h"

#include <future>

class CardDetailsFill;
struct ProgramState;
class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

// The library's folder tree and card list: builds the tree from disk, shows the cards of the
// clicked folder in list or detail view, and restores the last folder and card.
class LibraryPane : public QObject {
    Q_OBJECT
public:
    LibraryPane(ProgramState& state, QObject* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; } // TreeView1
    QTreeWidget* list() const { return m_list; } // ListView1

    void LoadLibraryTree();
    // The library's folders, with the cards of the one at keptPosition and perhaps their rows.
    struct ListedTree {
        FolderTree tree;
        CardRows keptRows;
    };
    // The library being listed on a worker thread for the next LoadLibraryTree, so that
    // start-up lists it while the window is being made.
    struct TreeAhead {
        std::future<ListedTree> listed;
        QString root;
        int position = -1;
    };
    // None when the setting of the folder shown last is bad: that is told when the tree is
    // loaded.
    static TreeAhead ListFolderTreeAhead();
    void useTreeAhead(TreeAhead ahead) { m_treeAhead = std::move(ahead); }
    // A folder node with the folder icons, last under parent; its caption can be edited.
    static QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, const QString& caption);
    static QString NodePath(const QTreeWidgetItem* node);
    // The folder nodes' picture (8), with picture 7 when selected.
    static QIcon FolderIcon();
    // A folder tree as both the main window and the thumbnail window show it.
    static QTreeWidget* CreateFolderTree();
    void TreeView1Click();
    void FillCardList(const QString& folder);
    void btn_ListViewClick();
    void btn_DetailViewClick();

    // Puts an entry in its place in the list order (an entry already in the list is moved).
    void PlaceInOrder(QTreeWidgetItem* entry);
    // The list row of a card file; a new row, in its place, when the list has none yet.
    QTreeWidgetItem* InsertCardEntry(const QString& caption);

    // Shows the list or detail view without filling; used at start-up.
    void setReportView(bool report);
    bool isReportView() const { return m_report; }
    bool isBusy() const { return m_busy; }
    // Whether the detail view is still reading some cards' "Designed By" and "Keywords".
    bool isFillingDetails() const;

    // Depth-first position of the selected node over all nodes, the root being 0; -1 for none.
    int selectedNodePosition() const;
    // Position of the first selected entry of the list, in list order; -1 for none.
    int selectedEntryPosition() const;

Q_SIGNALS:
    // The list's selection is to be opened (a click on the list).
    void openSelection();
    // The canvas is to be emptied.
    void emptyCanvas();
    // Every row of the detail view holds its card's "Designed By" and "Keywords".
    void cardDetailsFilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The card open here and the INI working copy its list columns are read from; none for
    // a card open read-only, whose columns come from the card file like any other's.
    CardDetailsFill::WorkingCopy workingCopy() const;
    void buildTree();
    void buildList();
    // The cards of folder in the list's order: listed again unless it is the folder listed last
    // and none of its cards came, went or was renamed since.
    QStringList listCards(const QString& folder);
    // As listed ahead when that listing was of the same library and position, else listed now.
    ListedTree listFolderTree(const QString& libraryRoot, int keptPosition);
    // Enter (and Space in the list) opens the highlighted entry; Shift+F10 its pop-up menu.
    bool viewKeyPressed(QTreeWidget* view, const QKeyEvent* key);
    void selectEntryAndOpen(int position, bool keepOthers);
    QTreeWidgetItem* nodeAt(int position) const;
    int nodeCount() const;
    void writeListViewSetting(bool report);

    ProgramState& m_state;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_list = nullptr;
    CardDetailsFill* m_detailsFill = nullptr;
    // The folder shown at start-up, listed once for both the tree and the card list; its
    // cards in the list's order.
    QString m_keptFolder;
    QStringList m_keptCards;
    CardRows m_keptRows; // made ahead, or none
    CardDetailsWork::LookedAhead m_keptLookedAhead; // its first cards, or none
    // As the listing's marks: contents, and entries alone.
    FolderChanges::Mark m_keptSince;
    FolderChanges::Mark m_keptEntriesSince;
    struct Listed {
        QString folder;
        FolderChanges::Mark since;
        QStringList cards; // in the list's order
    } m_listed; // the folder listed last
    TreeAhead m_treeAhead;
    bool m_busy = false;
    bool m_report = true;
};
