/*
 * Works the main window's tree and list from code by making the selection a user would make and
 * then calling the click handlers directly, since selecting from code raises no itemClicked
 * signal. The pane and the opener are held by QPointer, so after either is deleted the calls that
 * need it do nothing or return an empty result.
 */
#include "library/LibraryNavigator.h"

#include "library/CardOpener.h"
#include "library/LibraryPane.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

LibraryNavigator::LibraryNavigator(LibraryPane* pane, CardOpener* opener)
    : m_pane(pane)
    , m_opener(opener)
{
}

QString LibraryNavigator::SelectedNodePath(bool onlyHighlighted) const
{
    const QTreeWidgetItem* node = m_pane ? m_pane->tree()->currentItem() : nullptr;
    if (!node || (onlyHighlighted && !node->isSelected()))
        return QString();
    return LibraryPane::NodePath(node);
}

bool LibraryNavigator::ShowFolder(const QString& nodePath)
{
    if (!m_pane)
        return false;
    QTreeWidget* tree = m_pane->tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (LibraryPane::NodePath(*it) != nodePath)
            continue;
        tree->setCurrentItem(*it);
        tree->scrollToItem(*it);
        // Refills the card list only if this folder is not the current one already; TreeView1Click
        // returns early otherwise.
        m_pane->TreeView1Click();
        return true;
    }
    return false;
}

void LibraryNavigator::OpenEntry(const QString& caption)
{
    if (!m_pane || !m_opener)
        return;
    QTreeWidget* list = m_pane->list();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const bool match = row->text(0) == caption;
        row->setSelected(match);
        if (match && !first)
            first = row;
    }
    if (first) {
        // NoUpdate moves only the keyboard position. A plain setCurrentItem would reduce the
        // selection made in the loop to this one row.
        list->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(first);
    }
    // Called even when no row matched; the selection is then empty.
    m_opener->ListView1Click();
}

void LibraryNavigator::OpenNewCard(const QString& caption)
{
    if (!m_pane)
        return;
    // A caption already listed gets no second row, so this also works for a card that replaced
    // another of the same name.
    m_pane->InsertCardEntry(caption);
    OpenEntry(caption);
}

bool LibraryNavigator::WriteBackIfOpen(const QString& cardFile)
{
    // Without an opener there is no open card to write back, which counts as success.
    return !m_opener || m_opener->WriteBackIfOpen(cardFile);
}
