/*
 * Renames, deletes, moves and copies the cards of the list, each time changing the disk first and
 * the list only if that succeeded. Paths are built from the current folder and an entry's caption,
 * so a caption must keep matching its file. Before files are deleted or moved, the opener is asked
 * to write back and close the open card if it is among them. A rename instead keeps that card open
 * under its new name. Moving and copying use the drop target, which must be set beforehand.
 */
#include "library/CardOperations.h"

#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "library/CaptionEditDelegate.h"
#include "library/CardListItem.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "library/NodePaths.h"
#include "library/TypedNames.h"
#include "platform/ShellFileOp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

using CardListOrder::EntryKind;
using TypedNames::Exists;

QString CardOperations::RenameFailedText()
{
    return tr("Filename change not allowed.");
}

QString CardOperations::ExtensionText()
{
    return tr("Filename change not allowed. All Greeting Cards must have a vlm extension.");
}

namespace {

// Gives null for the fixed entries, for items of another type and for null itself, so callers can
// test an entry without checking it first.
const CardListItem* CardEntry(const QTreeWidgetItem* entry)
{
    const auto* card = dynamic_cast<const CardListItem*>(entry);
    return card && card->kind() == EntryKind::Card ? card : nullptr;
}

void Inform(const QString& text)
{
    ShowMessageBox(text, MessageButtons::Ok | MessageIcon::Information);
}

// The files beside a card that share its base name ("Party.vlm", "Party.ini", "Party.jpg"),
// so that they move together. Other cards such as "Party.old.vlm" have another base name.
QStringList FilesOfBaseName(const QString& cardPath)
{
    const QFileInfo card(cardPath);
    const QString base = CardBaseName(card.fileName());
    QStringList paths;
    const QStringList names
        = QDir(card.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The length test leaves out a file named just like the base: for "Party.vlm" the file
    // "Party.ini" is taken and a plain "Party" is not. The card itself is among the results.
    for (const QString& name : names)
        if (CardBaseName(name) == base && name.size() > base.size())
            paths << PathIn(card.path(), name);
    return paths;
}

} // namespace

CardOperations::CardOperations(
    ProgramState& state, LibraryPane* pane, CardOpener* opener, QWidget* owner, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_pane(pane)
    , m_opener(opener)
    , m_owner(owner)
{
    QTreeWidget* list = m_pane->list();
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The delegate asks ListView1Editing whether an edit may begin and hands the finished text to
    // ListView1Edited, which alone decides whether the caption changes.
    list->setItemDelegate(new CaptionEditDelegate(
        list,
        [this](
            const QTreeWidgetItem* entry, int column) { return ListView1Editing(entry, column); },
        [this](
            QTreeWidgetItem* entry, const QString& caption) { ListView1Edited(entry, caption); }));
    list->installEventFilter(this);
}

QString CardOperations::pathOf(const QTreeWidgetItem* entry) const
{
    return PathIn(m_state.CurrentFolder, entry->text(CardListItem::Filename));
}

QList<CardListItem*> CardOperations::selectedCards() const
{
    QList<CardListItem*> cards;
    QTreeWidget* list = m_pane->list();
    // Walks upwards, which gives the order from last to first that the header promises.
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
        auto* entry = dynamic_cast<CardListItem*>(list->topLevelItem(i));
        if (entry && entry->isSelected() && CardEntry(entry))
            cards << entry;
    }
    return cards;
}

void CardOperations::mnu_EditGreetingClick()
{
    QTreeWidget* list = m_pane->list();
    QTreeWidgetItem* entry = list->currentItem();
    // The current item can be unselected or a fixed entry; the selected cards are then used
    // instead.
    if (!entry || !entry->isSelected() || !CardEntry(entry)) {
        const QList<CardListItem*> cards = selectedCards();
        // The list runs from bottom to top, so its last element is the topmost selected card.
        entry = cards.isEmpty() ? nullptr : cards.last();
    }
    if (entry)
        list->editItem(entry, CardListItem::Filename);
}

bool CardOperations::ListView1Editing(const QTreeWidgetItem* entry, int column) const
{
    return column == CardListItem::Filename && CardEntry(entry);
}

void CardOperations::ListView1Edited(QTreeWidgetItem* entry, const QString& caption)
{
    if (!CardEntry(entry) || caption == entry->text(CardListItem::Filename))
        return;
    // The comparison is case-sensitive: "Party.vlm" passes and "Party.VLM" is refused.
    if (!caption.endsWith(QLatin1String(".vlm"))) {
        Inform(ExtensionText());
        return;
    }
    // The file is renamed while the entry still has its old caption, because pathOf reads the
    // source path from it. A refusal leaves that caption in the list.
    if (!TypedNames::IsPlainName(caption)
        || !renameCard(pathOf(entry), PathIn(m_state.CurrentFolder, caption))) {
        Inform(RenameFailedText());
        return;
    }
    entry->setText(CardListItem::Filename, caption);
    placeInOrder(entry);
}

bool CardOperations::renameCard(const QString& from, const QString& to)
{
    // Never onto an existing file: this system's rename would replace it.
    if (Exists(to))
        return false;
    TOpenCard& card = m_state.OpenCard;
    const bool open = card.isOpen() && card.CardFile == from;
    if (open) {
        // The working copies take the new base name too; neither may replace a file.
        const QString picture
            = PathIn(QFileInfo(card.PictureFile).path(), QFileInfo(to).fileName());
        // Takes the picture's extension with its dot. If the open card's picture is "Party.jpg"
        // and the new name is "Gala.vlm", the names tested beside the picture are "Gala.jpg" and
        // "Gala.ini".
        const QString extension
            = card.PictureFile.mid(card.PictureFile.lastIndexOf(QLatin1Char('.')));
        if (Exists(WithExtension(picture, extension))
            || Exists(WithExtension(picture, QStringLiteral(".ini"))))
            return false;
    }
    // The tests above all come before this step, so a refused name has changed nothing on disk.
    if (!QFile::rename(from, to))
        return false;
    if (open)
        m_opener->RenameOpenCard(to); // the card stays open under its new name
    // True even if the open card could not be rebuilt, since the file has its new name by now and
    // the list must follow it.
    return true;
}

void CardOperations::placeInOrder(QTreeWidgetItem* entry)
{
    QTreeWidget* list = m_pane->list();
    // Both are read before the entry is moved, because an item taken out of a tree widget loses
    // its selection and its place as current item.
    const bool selected = entry->isSelected();
    const bool current = list->currentItem() == entry;
    m_pane->PlaceInOrder(entry);
    entry->setSelected(selected);
    // NoUpdate makes the entry current without touching the selection, which was restored just
    // before.
    if (current)
        list->setCurrentItem(entry, 0, QItemSelectionModel::NoUpdate);
    list->scrollToItem(entry);
}

void CardOperations::protectOpenCardAmong(const QList<CardListItem*>& cards)
{
    for (const CardListItem* card : cards)
        if (m_state.OpenCard.isOpen() && pathOf(card) == m_state.OpenCard.CardFile) {
            // Writes the card back and forgets it, so the state does not go on naming a file that
            // is about to go. Only one card can be open, so the search ends here.
            m_opener->EmptyCanvas();
            return;
        }
}

void CardOperations::removeEntries(const QList<CardListItem*>& cards)
{
    // Deleting an item also takes it out of the tree. The pointers in the caller's list are
    // dangling afterwards and must not be used again.
    for (CardListItem* card : cards) // from the last position to the first
        delete card;
}

void CardOperations::mnu_DeleteGreetingClick()
{
    const QList<CardListItem*> cards = selectedCards();
    QString sources;
    // A path that cannot be added ends the command before the canvas or any file has been touched.
    for (const CardListItem* card : cards)
        if (!FileOp::AppendToPathList(sources, pathOf(card)))
            return;
    if (sources.isEmpty())
        return;
    protectOpenCardAmong(cards);
    // On failure the entries stay in the list, but a canvas emptied by the step before stays
    // empty.
    if (!ShellFileOp(m_owner, FileOp::Delete, sources, 0, QString()))
        return;
    removeEntries(cards);
    // Runs whichever cards were deleted, so an open card that was not among them is written back
    // and closed too.
    m_opener->EmptyCanvas();
}

void CardOperations::ListView1KeyUp(int key)
{
    if (key == Qt::Key_Delete)
        mnu_DeleteGreetingClick();
}

QString CardOperations::dropFolder() const
{
    // An empty result stands for no usable target, and both the move and the copy then do nothing.
    if (m_dropTarget.isEmpty())
        return QString();
    const QString folder = NodePaths::FolderOfNodePath(m_dropTarget);
    // A target that is no folder would make the shell give a single card that name instead.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void CardOperations::mnu_MoveListItemsClick()
{
    const QString target = dropFolder();
    if (target.isEmpty())
        return;
    const QList<CardListItem*> cards = selectedCards();
    // Written back first, so its card file is complete and no working copy lies beside it.
    protectOpenCardAmong(cards);
    QString sources;
    for (const CardListItem* card : cards) {
        const QString path = pathOf(card);
        // An ini file beside the card decides what moves. With "Party.ini" there, "Party.jpg" goes
        // along as well; without it only "Party.vlm" moves.
        const QStringList paths = Exists(WithExtension(path, QStringLiteral(".ini")))
            ? FilesOfBaseName(path)
            : QStringList { path };
        for (const QString& each : paths)
            if (!FileOp::AppendToPathList(sources, each))
                return;
    }
    if (sources.isEmpty())
        return;
    if (!ShellFileOp(m_owner, FileOp::Move, sources, 0, target + QLatin1Char(';')))
        return;
    // Reached only after a successful move. The entries are removed by hand because the cards are
    // no longer in this folder.
    removeEntries(cards);
    m_opener->EmptyCanvas();
}

void CardOperations::mnu_CopyListItemsClick()
{
    const QString target = dropFolder();
    if (target.isEmpty())
        return;
    // Copying leaves the sources where they are, so no entry is removed and the open card stays
    // open. Only the card files are taken, even when an ini file lies beside them.
    QString sources;
    for (const CardListItem* card : selectedCards())
        if (!FileOp::AppendToPathList(sources, pathOf(card)))
            return;
    if (!sources.isEmpty())
        ShellFileOp(m_owner, FileOp::Copy, sources, 0, target + QLatin1Char(';'));
}

bool CardOperations::eventFilter(QObject* watched, QEvent* event)
{
    // A key released in the list itself, not in a caption being edited.
    if (const int key
        = CaptionEditDelegate::KeyReleasedOutsideEditor(m_pane->list(), watched, event))
        ListView1KeyUp(key);
    // The key release is passed on and not consumed, so the list still receives it.
    return QObject::eventFilter(watched, event);
}
