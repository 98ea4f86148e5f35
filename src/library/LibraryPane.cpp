/*
 * Turns a click in the folder tree into a filled card list and a request to open a card. The
 * current node's captions form a node path, which maps to a disk folder; that becomes
 * CurrentFolder in the shared program state, and FillCardList lists it and hands the detail
 * columns to m_detailsFill. At start-up a worker may already have listed the tree and the last
 * folder: LoadLibraryTree parks that result in the m_kept members, the next fill uses it once, and
 * it is then dropped. Opening itself is left to whoever receives openSelection.
 */
#include "library/LibraryPane.h"

#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "base/StrToInt.h"
#include "base/VellomaError.h"
#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "library/CardDetailsFill.h"
#include "library/CardListItem.h"
#include "library/LibraryWalk.h"
#include "library/NodePaths.h"
#include "platform/FolderChanges.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"
#include "ui/ImageList.h"
#include "ui/RunShowingErrors.h"

#include <QCollator>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using CardListOrder::EntryKind;

QIcon LibraryPane::FolderIcon()
{
    QIcon icon = ImageListIcon(8);
    icon.addPixmap(ImageListIcon(7).pixmap(16, 16), QIcon::Selected);
    return icon;
}

LibraryPane::LibraryPane(ProgramState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    buildTree();
    buildList();
    // Made after buildList because it is handed m_list. The working copy is passed as a function,
    // since which card is open changes long after construction.
    m_detailsFill = new CardDetailsFill(
        m_list, [this] { return workingCopy(); }, this);
    connect(m_detailsFill, &CardDetailsFill::finished, this, &LibraryPane::cardDetailsFilled);
}

QTreeWidget* LibraryPane::CreateFolderTree()
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setAccessibleName(tr("Card folders"));
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setIndentation(19);
    return tree;
}

void LibraryPane::buildTree()
{
    m_tree = CreateFolderTree();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses arrive at the viewport and key presses at the tree itself, so eventFilter must
    // sit on both to hold input back while a folder is being shown.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this,
        [this] { RunShowingErrors([this] { TreeView1Click(); }); });
}

void LibraryPane::buildList()
{
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setAccessibleName(tr("Cards"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setHeaderLabels({ tr("Filename"), tr("Size"), tr("Designed By"), tr("Keywords") });
    m_list->headerItem()->setTextAlignment(CardListItem::Size, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[] = { 150, 70, 150, 200 };
    // The 4 matches both the widths and the header labels, so a new column has to be added in all
    // three places.
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, widths[column]);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(false);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { Q_EMIT openSelection(); });
}

// Walks up from the node and puts each caption in front, so node "Birthday" under the root gives
// "Cards and Stationery\Birthday". A null node gives an empty path.
QString LibraryPane::NodePath(const QTreeWidgetItem* node)
{
    QStringList captions;
    for (; node; node = node->parent())
        captions.prepend(node->text(0));
    return captions.join(QLatin1Char('\\'));
}

LibraryPane::TreeAhead LibraryPane::ListFolderTreeAhead()
{
    TreeAhead ahead;
    try {
        ahead.position = Settings::LastFolder.read();
    } catch (const VellomaError&) {
        return {}; // told when the tree is loaded
    }
    int entry = -1; // none to open when the setting is bad, which is told when it opens
    try {
        entry = Settings::LastVlm.read();
    } catch (const VellomaError&) {
    }
    ahead.root = NodePaths::LibraryRoot();
    const bool report = Settings::ListView.read() == QLatin1String("vsReport");
    // The worker gets copies of everything it needs and touches neither the settings nor a pane,
    // so it can run before any pane exists.
    ahead.listed = std::async(
        std::launch::async, [root = ahead.root, position = ahead.position, report, entry] {
            // The detail view's first rows need their cards.
            ListedTree listed {
                ListFolderTree(root, position, report ? CardDetailsFill::LeastShownRows : 0), {}
            };
            // The card opened at start-up, whose picture is decoded meanwhile.
            const QStringList& cards = listed.tree.keptCards;
            // The setting counts rows of the list, while cards counts cards alone: a setting equal
            // to FirstCardRow means card 0. The range check also drops the -1 of a bad setting and
            // a row that no longer exists.
            if (const qsizetype card = entry - CardRows::FirstCardRow;
                card >= 0 && card < cards.size())
                DecodePictureAhead(PathIn(listed.tree.keptFolder, cards.at(card)));
            listed.keptRows = CardRows(cards, report);
            return listed;
        });
    return ahead;
}

// Waits for the worker if it is still listing, and rethrows what it threw. get() also empties the
// future, so the listing made ahead serves one load at most, even when it does not match and is
// thrown away; later loads list the disk again.
LibraryPane::ListedTree LibraryPane::listFolderTree(const QString& libraryRoot, int keptPosition)
{
    if (m_treeAhead.listed.valid()) {
        ListedTree listed = m_treeAhead.listed.get();
        if (libraryRoot == m_treeAhead.root && keptPosition == m_treeAhead.position)
            return listed;
    }
    return { ListFolderTree(libraryRoot, keptPosition), {} };
}

QTreeWidgetItem* LibraryPane::AddFolderNode(QTreeWidgetItem* parent, const QString& caption)
{
    auto* node = new QTreeWidgetItem(parent, { caption });
    node->setIcon(0, FolderIcon());
    // The root is made without this function and so without this flag, which is why its caption
    // cannot be edited.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void LibraryPane::LoadLibraryTree()
{
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, { NodePaths::RootCaption() });
    root->setIcon(0, ImageListIcon(16));
    root->setExpanded(true);
    const int position = Settings::LastFolder.read();
    ListedTree listed = listFolderTree(NodePaths::LibraryRoot(), position);
    // Holds the path from the root to the node added last, so parents[d] is the open node at depth
    // d. For depths 1, 2, 1 the third folder cuts the vector back to the root alone and becomes
    // the root's child. This needs every folder to follow its parent, with depths from 1 and never
    // more than one deeper than the folder before.
    std::vector<QTreeWidgetItem*> parents { root }; // by depth
    for (const FolderTree::Folder& folder : listed.tree.folders) {
        parents.resize(size_t(folder.depth));
        parents.push_back(AddFolderNode(parents.back(), folder.name));
    }
    m_keptFolder = listed.tree.keptFolder;
    m_keptCards = std::move(listed.tree.keptCards);
    // Waits for the mark if the listing promised one. Without it the mark stays invalid, and
    // FillCardList then takes the kept cards with no check for changes.
    m_keptSince
        = listed.tree.keptSince.valid() ? listed.tree.keptSince.get() : FolderChanges::Mark();
    m_keptEntriesSince = listed.tree.keptEntriesSince;
    m_keptLookedAhead = std::move(listed.tree.keptLookedAhead);
    m_keptRows = std::move(listed.keptRows);

    // The position counts nodes depth-first with the root as 0, as selectedNodePosition gives it.
    // One outside the tree, such as that of a folder since deleted, falls back to the root.
    QTreeWidgetItem* node = position >= 0 && position < nodeCount() ? nodeAt(position) : root;
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    node->setExpanded(true);
    // Must come before TreeView1Click, which takes its folder from the current item.
    m_tree->setCurrentItem(node);
    TreeView1Click();
    // TreeView1Click returns without filling when the folder is already the current one, so the
    // kept listing is dropped here as well; otherwise it could turn up at a much later click.
    m_keptFolder.clear();
    m_keptCards.clear();
    m_keptRows = CardRows();
    m_keptLookedAhead = {};

    // Read again here so that a bad value, passed over by ListFolderTreeAhead, is reported. A
    // negative entry finds no row and opens nothing.
    const int entry = Settings::LastVlm.read();
    if (entry < m_list->topLevelItemCount())
        selectEntryAndOpen(entry, true);
    PictureIO::ForgetDecodedAhead(); // left when its card was not the one opened
}

int LibraryPane::nodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        ++count;
    return count;
}

// Counts as selectedNodePosition does, collapsed nodes included. Past the last node the iterator
// yields null, which is returned.
QTreeWidgetItem* LibraryPane::nodeAt(int position) const
{
    QTreeWidgetItemIterator it(m_tree);
    for (int i = 0; *it && i < position; ++i)
        ++it;
    return *it;
}

int LibraryPane::selectedNodePosition() const
{
    const QTreeWidgetItem* selected = m_tree->currentItem();
    // The current node can be unhighlighted, and then counts as no selection.
    if (!selected || !selected->isSelected())
        return -1;
    int position = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it, ++position)
        if (*it == selected)
            return position;
    return -1;
}

int LibraryPane::selectedEntryPosition() const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            return i;
    return -1;
}

void LibraryPane::TreeView1Click()
{
    m_busy = true;
    // Clears the flag on every way out, early returns and exceptions included; left set, it would
    // make eventFilter swallow the tree's input for good.
    struct ClearBusy {
        bool& busy;
        ~ClearBusy() { busy = false; }
    } clearBusy { m_busy };
    const QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    const QString path = NodePaths::FolderOfNodePath(NodePath(node));
    // A second click on the shown folder keeps the list and its selection as they are.
    if (path == m_state.CurrentFolder)
        return;
    m_state.CurrentFolder = path;
    FillCardList(m_state.CurrentFolder);
    // During loading the canvas is only emptied, because LoadLibraryTree picks the entry itself
    // afterwards. Otherwise the second row is opened, and nothing in a list of fewer than two
    // rows.
    if (m_state.Loading)
        Q_EMIT emptyCanvas();
    else
        selectEntryAndOpen(1, false);
}

void LibraryPane::selectEntryAndOpen(int position, bool keepOthers)
{
    QTreeWidgetItem* entry = m_list->topLevelItem(position);
    if (!entry)
        return;
    if (!keepOthers)
        m_list->clearSelection();
    entry->setSelected(true);
    // NoUpdate moves the keyboard position alone; the plain call would also change the selection
    // and undo keepOthers.
    m_list->setCurrentItem(entry, 0, QItemSelectionModel::NoUpdate);
    m_list->scrollToItem(entry);
    // The signal carries no row, so the selection has to be complete before it is sent.
    Q_EMIT openSelection();
}

CardDetailsFill::WorkingCopy LibraryPane::workingCopy() const
{
    const TOpenCard& card = m_state.OpenCard;
    if (!card.isOpen() || card.ReadOnly)
        return {};
    return { card.CardFile, card.IniFile };
}

void LibraryPane::FillCardList(const QString& folder)
{
    // Has to stop before the rows it fills are deleted below.
    m_detailsFill->stop();
    if (m_report)
        m_detailsFill->prepare(folder);
    QStringList cards;
    CardRows rows;
    CardDetailsWork::LookedAhead lookedAhead;
    // Listed ahead: still so unless a card came, went or was renamed since.
    if (folder == m_keptFolder
        && (!m_keptSince.isValid()
            || (LibraryWalk::Changes().unchangedSince(folder, m_keptSince)
                && LibraryWalk::EntryChanges().unchangedSince(folder, m_keptEntriesSince)))) {
        cards = std::exchange(m_keptCards, {});
        rows = std::move(m_keptRows);
        lookedAhead = std::move(m_keptLookedAhead);
        // Remembered as if listCards had listed it, so the next fill of this folder can skip the
        // walk. Without a valid mark the names are not kept.
        m_listed = { folder, m_keptSince, m_keptSince.isValid() ? cards : QStringList() };
    } else {
        cards = listCards(folder);
    }
    // Used up or meant for another folder, the kept listing ends with this fill.
    m_keptFolder.clear();
    m_keptRows = CardRows();
    // Made with the rows, when they were.
    const QStringList rowCards = rows.isEmpty() ? CardRows::RowCards(cards) : rows.rowCards();
    // The cards are looked at while the rows are made; the listing's mark came before.
    if (m_report)
        m_detailsFill->start(folder, rowCards, m_listed.since, std::move(lookedAhead));
    // Painting is off until the new rows are in, so the emptied list is not shown in between.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_detailsFill->rowsCleared();
    // Rows made ahead suit only the view they were made for; if the view differs, they are made
    // again from the names.
    if (rows.isEmpty() || rows.detailsPending() != m_report)
        rows = CardRows(cards, m_report);
    // What has been found so far goes into the rows before they join the list; fillRows takes care
    // of the rest once they are in it.
    if (m_report)
        m_detailsFill->showFindingsIn(rows);
    m_list->addTopLevelItems(rows.take());
    m_list->setUpdatesEnabled(true);
    if (m_report)
        m_detailsFill->fillRows();
}

QStringList LibraryPane::listCards(const QString& folder)
{
    FolderChanges& changes = LibraryWalk::Changes();
    // Before the walk, or the check of the last one, which it stands for.
    const FolderChanges::Mark now = changes.markNow(folder);
    if (m_listed.folder == folder && changes.unchangedSince(folder, m_listed.since)) {
        // The check covered the time up to now, so the next one need only look from here on.
        m_listed.since = now;
        return m_listed.cards;
    }
    m_listed = { folder, now, {} };
    // Names compare faster than rows.
    QStringList cards = LibraryWalk::WalkInListOrder(folder).cards;
    if (m_listed.since.isValid())
        m_listed.cards = cards;
    return cards;
}

bool LibraryPane::isFillingDetails() const
{
    return m_detailsFill->isFilling();
}

void LibraryPane::setReportView(bool report)
{
    m_report = report;
    m_list->setHeaderHidden(!report);
    m_list->header()->setStretchLastSection(!report); // the captions take the whole width
    for (int column = CardListItem::Size; column <= CardListItem::Keywords; ++column)
        m_list->setColumnHidden(column, !report);
}

// ListFolderTreeAhead compares with "vsReport" exactly, so the spelling must stay the same in both
// places.
void LibraryPane::writeListViewSetting(bool report)
{
    Settings::ListView.write(report ? QStringLiteral("vsReport") : QStringLiteral("vsList"));
}

void LibraryPane::btn_ListViewClick()
{
    if (m_state.Loading)
        return;
    setReportView(false);
    writeListViewSetting(false);
    // Called directly, since TreeView1Click would return at once for the unchanged folder. The
    // view is set first because the fill reads m_report; the names come from m_listed if nothing
    // has changed.
    FillCardList(m_state.CurrentFolder);
}

void LibraryPane::btn_DetailViewClick()
{
    if (m_state.Loading)
        return;
    setReportView(true);
    writeListViewSetting(true);
    FillCardList(m_state.CurrentFolder);
}

bool LibraryPane::eventFilter(QObject* watched, QEvent* event)
{
    // TreeView1Changing: the tree's selection holds still while a folder click is handled.
    const bool input = event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonDblClick;
    if (m_busy && input && (watched == m_tree || watched == m_tree->viewport()))
        return true;
    // The cast holds because the viewport, which is no QTreeWidget, is left out of this test.
    if (event->type() == QEvent::KeyPress && (watched == m_tree || watched == m_list))
        return viewKeyPressed(static_cast<QTreeWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool LibraryPane::viewKeyPressed(QTreeWidget* view, const QKeyEvent* key)
{
    // Keys reach the view only while no caption is being edited.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool space = key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
    if (enter || (space && view == m_list)) {
        // What a click on the highlighted entry does.
        if (view->currentItem() && view->currentItem()->isSelected()) {
            if (view == m_tree)
                RunShowingErrors([this] { TreeView1Click(); });
            else
                Q_EMIT openSelection();
        }
        // Enter is consumed even with nothing highlighted, while Space goes on to the view's own
        // handling as well.
        return enter;
    }
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        // The keyboard's way to the pop-up menu, under the highlighted entry.
        const QRect entry = view->visualItemRect(view->currentItem());
        // An empty list has no entry rectangle, so the menu is asked for at the viewport's corner.
        // Both points are in viewport coordinates, as the signal expects.
        Q_EMIT view->customContextMenuRequested(
            entry.isValid() ? entry.center() : view->viewport()->rect().topLeft());
        return true;
    }
    return false;
}

// Takes the entry out first, so it is not compared with itself, then inserts it before the first
// row that does not sort below it: "b" among "a" and "c" lands at 1. The other rows must already
// be in order.
void LibraryPane::PlaceInOrder(QTreeWidgetItem* entry)
{
    const int index = m_list->indexOfTopLevelItem(entry);
    if (index >= 0)
        m_list->takeTopLevelItem(index);
    int position = 0;
    while (position < m_list->topLevelItemCount() && *m_list->topLevelItem(position) < *entry)
        ++position;
    m_list->insertTopLevelItem(position, entry);
}

// Captions are compared exactly, case included. A new row carries only its caption here, and the
// list owns it once it is placed.
QTreeWidgetItem* LibraryPane::InsertCardEntry(const QString& caption)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(CardListItem::Filename) == caption)
            return m_list->topLevelItem(i);
    auto* row = new CardListItem(CardListOrder::EntryKind::Card, caption);
    PlaceInOrder(row);
    return row;
}
