/*
 * Joins a folder tree, a card grid and a background picture loader in one window. Selecting a
 * folder stops the current load, lists that folder's cards in the grid and starts the loader;
 * pictures come back by signal to their cells, and the end of the load removes the caption. The
 * grid in turn tells the loader which card is first in view. A card is known by its position in
 * the sorted name list, so panel and loader must be given the same list in the same order.
 */
#include "browse/Tfrm_Thumb.h"

#include "base/ProgramFolder.h"
#include "browse/ThumbGrid.h"
#include "browse/ThumbPanel.h"
#include "library/LibraryPane.h"
#include "library/LibraryWalk.h"
#include "library/NodePaths.h"
#include "platform/SideWindow.h"
#include "settings/FormPlacement.h"
#include "settings/PaneSizes.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QCollator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString Section = QString::fromLatin1(Settings::Sections::ThumbView);

} // namespace

QString Tfrm_Thumb::LoadingCaption()
{
    return tr("Loading Thumbnails....");
}

Tfrm_Thumb::Tfrm_Thumb(const LibraryNavigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("frm_Thumb"));
    setWindowTitle(QStringLiteral("Velloma"));
    // Closing deletes the window, so it must be created on the heap and a plain pointer to it is
    // invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpSideWindow(this);
    resize(DesignedSize);

    m_tree = LibraryPane::CreateFolderTree();
    m_panel = new ThumbPanel;
    m_panel->setAccessibleName(tr("Thumbnails"));
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("TSSSplitter"));
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_panel);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({ 160, DesignedSize.width() - 160 });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &Tfrm_Thumb::Timer1Timer);
    // The selection, not the current item: focus alone makes the first node current.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &Tfrm_Thumb::LoadFolder);
    connect(m_panel, &ThumbPanel::cardClicked, this, &Tfrm_Thumb::CardLinkClick);
    // setCards also emits this before the loader has a new queue. Prefer then does nothing, and
    // the new queue starts at card 0, which fits the grid's return to the top.
    connect(m_panel, &ThumbPanel::shownChanged, &m_loader, &ThumbnailLoader::Prefer);
    connect(&m_loader, &ThumbnailLoader::loaded, this, &Tfrm_Thumb::pictureLoaded);
    connect(&m_loader, &ThumbnailLoader::finished, this, &Tfrm_Thumb::allLoaded);
    FormShow();
}

Tfrm_Thumb::~Tfrm_Thumb() = default;

void Tfrm_Thumb::FormShow()
{
    // rect() starts at 0,0, so its centre is half the window's size. On a 1920 by 1080 area the
    // centre 959,539 less 311,213 puts the corner at 648,326.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RestoreFormPlacement(ProductKey, this, Section, true, true);
    auto* root = new QTreeWidgetItem(m_tree, { NodePaths::RootCaption() });
    root->setIcon(0, LibraryPane::FolderIcon());
    addSubfolders(root, NodePaths::LibraryRoot());
    root->setExpanded(true);
    RestorePaneSizes({ { Settings::ThumbPaneAWidth, m_splitter, 0 } });
    // The node is chosen from the event loop, after the constructor has returned, so whoever
    // creates the window can still connect to loadingFinished first.
    m_timer1->start();
}

// Calls itself for each subfolder, so the whole tree exists before the timer looks for a node in
// it.
void Tfrm_Thumb::addSubfolders(QTreeWidgetItem* parent, const QString& folder)
{
    // Left in the order the file system gives them, unlike the main window's tree.
    for (const QString& name : LibraryWalk::Folders(folder)) {
        auto* node = new QTreeWidgetItem(parent, { name });
        node->setIcon(0, LibraryPane::FolderIcon());
        addSubfolders(node, PathIn(folder, name));
    }
}

// Looks for the node with the path selected in the main window and opens the branch down to it.
// Making it current also selects it, which is what runs LoadFolder. Without a match nothing is
// selected and the grid stays empty.
void Tfrm_Thumb::Timer1Timer()
{
    const QString selected = m_navigator.SelectedNodePath();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (LibraryPane::NodePath(*it) != selected)
            continue;
        for (QTreeWidgetItem* above = (*it)->parent(); above; above = above->parent())
            above->setExpanded(true);
        (*it)->setExpanded(true);
        m_tree->setCurrentItem(*it);
        m_tree->scrollToItem(*it);
        return;
    }
}

void Tfrm_Thumb::LoadFolder()
{
    // Comes first, so that results of the previous folder still waiting for delivery cannot land
    // on the new cards, whose indexes start at 0 again.
    m_loader.Stop();
    m_panel->clearCards();
    m_loaded = 0;
    const QTreeWidgetItem* node = m_tree->selectedItems().value(0);
    m_loadedNodePath = node ? LibraryPane::NodePath(node) : QString();
    const QString folder = NodePaths::FolderOfNodePath(m_loadedNodePath);
    QStringList cards = folder.isEmpty() ? QStringList() : LibraryWalk::Walk(folder).cards;
    // Also taken when no node is selected. The loader reports no end for an empty list, so the
    // signal is sent from here.
    if (cards.isEmpty()) {
        m_panel->setCaption(QString());
        Q_EMIT loadingFinished();
        return;
    }
    // Must precede both setCards and the building of the paths, as index 5 has to mean the same
    // card in each.
    std::sort(cards.begin(), cards.end(), QCollator());
    m_panel->setCaption(LoadingCaption());
    m_panel->setCards(cards);
    QStringList paths;
    for (const QString& name : cards)
        paths << PathIn(folder, name);
    m_loader.Start(paths, ThumbGrid::PictureSize);
}

void Tfrm_Thumb::pictureLoaded(int index, const QImage& image, const QString& error)
{
    m_panel->setPicture(index, image, error);
    ++m_loaded;
}

void Tfrm_Thumb::allLoaded()
{
    m_panel->setCaption(QString());
    m_panel->LayoutCells();
    Q_EMIT loadingFinished();
}

void Tfrm_Thumb::CardLinkClick(int index)
{
    const QString fileName = m_panel->fileName(index);
    if (fileName.isEmpty())
        return;
    // The main window may have moved to another folder since this one was loaded. It is led back
    // first, because OpenEntry is given only a file name.
    if (m_navigator.SelectedNodePath() != m_loadedNodePath
        && !m_navigator.ShowFolder(m_loadedNodePath))
        return; // the main window no longer has this folder
    m_navigator.OpenEntry(fileName);
    // The deletion that follows a close is deferred, so the link that sent the click still exists
    // when control returns to it.
    close();
}

void Tfrm_Thumb::closeEvent(QCloseEvent* event)
{
    m_loader.Stop();
    // Key, section, flags and pane setting match those in FormShow; change them together or the
    // saved values are not found again.
    SaveFormPlacement(ProductKey, this, Section, true, true);
    SavePaneSizes({ { Settings::ThumbPaneAWidth, m_splitter, 0 } });
    QWidget::closeEvent(event);
}
