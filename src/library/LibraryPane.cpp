#include "library/LibraryPane.h"

#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "base/StrToInt.h"
#include "card/CardFile.h"
#include "library/CardDetailsFill.h"
#include "library/CardListItem.h"
#include "library/LibraryWalk.h"
#include "library/NodePaths.h"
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
    m_detailsFill = new CardDetailsFill(
        m_list, [this](const QString& cardFile) { return workingIniOf(cardFile); }, this);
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
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, widths[column]);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(false);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { Q_EMIT openSelection(); });
}

QString LibraryPane::NodePath(const QTreeWidgetItem* node)
{
    QStringList captions;
    for (; node; node = node->parent())
        captions.prepend(node->text(0));
    return captions.join(QLatin1Char('\\'));
}

void LibraryPane::addSubfolders(
    QTreeWidgetItem* parent, const QString& folder, int& position, int keptPosition)
{
    QStringList folders;
    if (position == keptPosition) {
        LibraryWalk::Entries entries = LibraryWalk::Walk(folder);
        folders = std::move(entries.folders);
        m_keptFolder = folder;
        m_keptCards = std::move(entries.cards);
    } else {
        folders = LibraryWalk::Folders(folder);
    }
    QCollator collator;
    std::sort(folders.begin(), folders.end(), collator);
    for (const QString& name : folders)
        addSubfolders(AddFolderNode(parent, name), PathIn(folder, name), ++position, keptPosition);
}

QTreeWidgetItem* LibraryPane::AddFolderNode(QTreeWidgetItem* parent, const QString& caption)
{
    auto* node = new QTreeWidgetItem(parent, { caption });
    node->setIcon(0, FolderIcon());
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
    int rootPosition = 0;
    addSubfolders(root, NodePaths::LibraryRoot(), rootPosition, position);

    QTreeWidgetItem* node = position >= 0 && position < nodeCount() ? nodeAt(position) : root;
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    node->setExpanded(true);
    m_tree->setCurrentItem(node);
    TreeView1Click();
    m_keptFolder.clear();
    m_keptCards.clear();

    const int entry = Settings::LastVlm.read();
    if (entry < m_list->topLevelItemCount())
        selectEntryAndOpen(entry, true);
}

int LibraryPane::nodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        ++count;
    return count;
}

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
    struct ClearBusy {
        bool& busy;
        ~ClearBusy() { busy = false; }
    } clearBusy { m_busy };
    const QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    const QString path = NodePaths::FolderOfNodePath(NodePath(node));
    if (path == m_state.CurrentFolder)
        return;
    m_state.CurrentFolder = path;
    FillCardList(m_state.CurrentFolder);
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
    m_list->setCurrentItem(entry, 0, QItemSelectionModel::NoUpdate);
    m_list->scrollToItem(entry);
    Q_EMIT openSelection();
}

QString LibraryPane::workingIniOf(const QString& cardFile) const
{
    const TOpenCard& card = m_state.OpenCard;
    return card.CardFile == cardFile && !card.ReadOnly ? card.IniFile : QString();
}

void LibraryPane::FillCardList(const QString& folder)
{
    m_detailsFill->stop();
    if (m_report)
        m_detailsFill->prepare(folder);
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QStringList cards
        = folder == m_keptFolder ? std::exchange(m_keptCards, {}) : LibraryWalk::Walk(folder).cards;
    m_keptFolder.clear();
    // Names compare faster than rows.
    std::sort(cards.begin(), cards.end(), CardListOrder::NameBefore);
    QList<QTreeWidgetItem*> entries;
    entries.reserve(cards.size() + 2);
    entries << new CardListItem(EntryKind::ViewThumbnails, CardListOrder::ViewThumbnails());
    for (const QString& card : std::as_const(cards)) {
        auto* entry = new CardListItem(EntryKind::Card, card);
        entry->setDetailsPending(m_report);
        entries << entry;
    }
    entries << new CardListItem(EntryKind::MoreCards, CardListOrder::MoreCards());
    m_list->addTopLevelItems(entries);
    m_list->setUpdatesEnabled(true);
    if (!m_report)
        return;
    // The card of each row: none for the first and the last.
    cards.prepend(QString());
    cards.append(QString());
    m_detailsFill->start(folder, cards);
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
        return enter;
    }
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        // The keyboard's way to the pop-up menu, under the highlighted entry.
        const QRect entry = view->visualItemRect(view->currentItem());
        Q_EMIT view->customContextMenuRequested(
            entry.isValid() ? entry.center() : view->viewport()->rect().topLeft());
        return true;
    }
    return false;
}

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

QTreeWidgetItem* LibraryPane::InsertCardEntry(const QString& caption)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(CardListItem::Filename) == caption)
            return m_list->topLevelItem(i);
    auto* row = new CardListItem(CardListOrder::EntryKind::Card, caption);
    PlaceInOrder(row);
    return row;
}
