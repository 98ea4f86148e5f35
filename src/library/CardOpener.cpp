/*
 * Carries a click on a card list entry through to the canvas: a card is opened there, the advert
 * is shown, or a signal asks for the thumbnails. The open card is recorded in the shared program
 * state, and only the step that shows a card fills that record in. Whatever was open before is
 * written back first, which also clears the record, so at most one card is open at a time. A
 * failed write-back is told to the user and never stops what was asked for.
 */
#include "library/CardOpener.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "card/CardFile.h"
#include "card/CardLock.h"
#include "card/CardRecovery.h"
#include "editor/CardCanvas.h"
#include "library/CardListItem.h"
#include "library/NodePaths.h"
#include "ui/ShellServices.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTreeWidget>

using CardListOrder::EntryKind;

QString CardOpener::OpenErrorText()
{
    return tr("An error occurred attempting to open the selected file.");
}

QString CardOpener::NotWrittenText(const QString& reason)
{
    return OpenErrorText() + QLatin1Char('\n')
        + tr("Velloma could not unpack the card in its folder: %1.").arg(reason);
}

QString CardOpener::ReadOnlyText()
{
    return tr("This card is open in another Velloma window; changes here are not saved.");
}

QString CardOpener::UnsavedText(const QString& cardFile, const QString& reason)
{
    // The card is named by its path below the library root: with root "/L", "/L/Fun/Party.vlm" is
    // shown as "Fun/Party.vlm".
    const QString shown = QDir(NodePaths::LibraryRoot()).relativeFilePath(cardFile);
    // Both values go into one arg call, which fills the places in a single pass. Chained calls
    // would treat a "%2" inside a card's name as a place to fill.
    return tr("Velloma could not save your changes to \"%1\": %2. Your changes are kept "
              "and will be saved when the card can be written.")
        .arg(shown, reason);
}

CardOpener::CardOpener(ProgramState& state, QTreeWidget* list, CardCanvas* canvas, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_list(list)
    , m_canvas(canvas)
{
    connect(canvas, &CardCanvas::pictureClicked, this, &CardOpener::dImage1Click);
}

void CardOpener::ListView1Click()
{
    try {
        const CardListItem* entry = nullptr;
        // The scan ends at the first selected entry, so with several selected the topmost one
        // decides.
        for (int i = 0; i < m_list->topLevelItemCount() && !entry; ++i)
            if (m_list->topLevelItem(i)->isSelected())
                entry = dynamic_cast<const CardListItem*>(m_list->topLevelItem(i));
        if (!entry)
            return;
        switch (entry->kind()) {
        case EntryKind::MoreCards:
            showMoreCards();
            break;
        case EntryKind::ViewThumbnails:
            Q_EMIT viewThumbnailsRequested();
            break;
        case EntryKind::Card:
            openCard(entry->text(CardListItem::Filename));
            break;
        }
    } catch (const std::exception&) {
        // What was done before the failure stays: the picture and the boxes built so far.
        ShowMessageBox(OpenErrorText(), MessageButtons::Ok);
    }
}

bool CardOpener::WriteBackOpenCard()
{
    // Sent while the state still names the card, so that a listener can put an unfinished edit
    // into it before it is closed.
    Q_EMIT writingBack();
    // The record is copied and cleared before the card is closed. While the failure message is up,
    // the state therefore already says that no card is open.
    const TOpenCard card = m_state.OpenCard;
    m_state.OpenCard.clear();
    const WriteBackResult result = m_cards.close(card);
    if (!result)
        tellUnsaved(card.CardFile, result.reason);
    return result.ok;
}

bool CardOpener::WriteBackIfOpen(const QString& cardFile)
{
    // A file that is not the open card needs no writing and counts as success; the write-back runs
    // only when the names match.
    return m_state.OpenCard.CardFile != cardFile || WriteBackOpenCard();
}

void CardOpener::WriteBackAll()
{
    Q_EMIT writingBack();
    const TOpenCard card = m_state.OpenCard;
    m_state.OpenCard.clear();
    // A read-only card's changes are not to be saved, so it is discarded before the owed cards are
    // closed.
    if (card.ReadOnly)
        m_cards.discard(card);
    // The open card is among the cards owed, so each failure is told once.
    for (const OpenCards::Unsaved& unsaved : m_cards.closeOwed())
        tellUnsaved(unsaved.cardFile, unsaved.reason);
}

void CardOpener::RenameOpenCard(const QString& newCardFile)
{
    // The card file has already been moved when this is called, so the message gives the new name.
    // The caller is not told of a failure.
    if (!m_cards.rename(m_state.OpenCard, newCardFile))
        tellUnsaved(newCardFile, tr("it could not be rebuilt under its new name"));
}

namespace {

QString recoveryLine(const RecoveredCard& card)
{
    const QDir root(NodePaths::LibraryRoot());
    const QString shown = root.relativeFilePath(card.cardFile);
    switch (card.kind) {
    case RecoveredCard::Kind::SavedIntoCard:
        return CardOpener::tr("\"%1\": your changes were saved into the card.").arg(shown);
    case RecoveredCard::Kind::SavedAsNewCard:
        return CardOpener::tr(
            "\"%1\": the card had changed or gone, so your changes were saved as \"%2\".")
            .arg(shown, root.relativeFilePath(card.newCardFile));
    // Leaves the switch for the text after it, so every path through the function returns a line.
    case RecoveredCard::Kind::NotSaved:
        break;
    }
    return CardOpener::tr("\"%1\": your changes could not be saved yet (%2); they are kept.")
        .arg(shown, card.reason);
}

} // namespace

bool CardOpener::RecoverCards()
{
    const QList<RecoveredCard> recovered
        = RecoverAbandonedCards(OpenCardJournal(), CardLock::DefaultFolder());
    if (recovered.isEmpty())
        return false;
    // All cards share one message: two recovered cards give this heading and two lines below it.
    QStringList lines { tr("Velloma ended last time before it could save some cards:") };
    for (const RecoveredCard& card : recovered)
        lines << recoveryLine(card);
    ShowMessageBox(lines.join(QLatin1Char('\n')), MessageButtons::Ok | MessageIcon::Information);
    // Also true when some or all of the cards listed could not be saved yet.
    return true;
}

void CardOpener::tellUnsaved(const QString& cardFile, const QString& reason)
{
    ShowMessageBox(UnsavedText(cardFile, reason), MessageButtons::Ok | MessageIcon::Warning);
}

void CardOpener::showMoreCards()
{
    WriteBackOpenCard();
    m_canvas->loadPicture(SuppliedFile(QStringLiteral("more.gif")), Qt::PointingHandCursor);
    m_canvas->showCardParts(true, false, false);
    m_canvas->BuildCanvas();
}

void CardOpener::openCard(const QString& caption)
{
    const QString cardPath = PathIn(m_state.CurrentFolder, caption);
    // A click on the card already open stops here, before the write-back, so the canvas and the
    // edits on it are left as they are.
    if (cardPath == m_state.OpenCard.CardFile)
        return;
    // A failed write-back was told and its edits are kept: the clicked card opens all the same.
    WriteBackOpenCard();
    const OpenCards::OpenResult opened = m_cards.open(cardPath);
    switch (opened.outcome) {
    case OpenCards::Opening::Opened:
    case OpenCards::Opening::ReadOnly:
        showOpenedCard(opened);
        return;
    // A card without a picture gives an empty canvas and no message.
    case OpenCards::Opening::NoPicture:
        EmptyCanvas();
        return;
    // The exception brings up the general error text in ListView1Click. The NotWritten case shows
    // its own text and returns normally, so each failure gives one message.
    case OpenCards::Opening::Damaged:
        EmptyCanvas();
        throw VellomaError(OpenErrorText());
    case OpenCards::Opening::NotWritten:
        EmptyCanvas();
        // A cause the user can mend (a file in the way, a full disk) is told.
        ShowMessageBox(NotWrittenText(opened.reason), MessageButtons::Ok);
        return;
    }
}

void CardOpener::showOpenedCard(const OpenCards::OpenResult& opened)
{
    // Set before the picture is loaded, because the write-back in the failure branch works on the
    // state's record and not on the result passed in.
    m_state.OpenCard = opened.card;
    if (!m_canvas->loadPicture(opened.card.PictureFile, Qt::ArrowCursor)) {
        // Nothing could have been edited on a card whose picture cannot be shown.
        if (opened.fresh)
            m_cards.discard(opened.card);
        else
            WriteBackOpenCard();
        // Needed after the discard, which leaves the state's record filled: EmptyCanvas would
        // otherwise write back a card that has just been discarded.
        m_state.OpenCard.clear();
        EmptyCanvas();
        throw VellomaError(OpenErrorText());
    }
    m_canvas->scrollBar()->setMaximum(m_canvas->picture()->height());
    m_canvas->scrollBar()->setValue(0);
    m_canvas->LayoutCanvas();
    m_canvas->showCardParts(true, true, true);
    m_canvas->BuildCanvas();
    // Sent once the canvas is complete. The read-only notice comes last, so it appears over the
    // finished card.
    Q_EMIT cardShown();
    if (opened.outcome == OpenCards::Opening::ReadOnly)
        ShowMessageBox(ReadOnlyText(), MessageButtons::Ok | MessageIcon::Information);
}

void CardOpener::EmptyCanvas()
{
    // Comes before the boxes are cleared, since an edit still open in one of them has to be kept
    // first. Callers may come here with the card already written back; the record is then empty.
    WriteBackOpenCard();
    m_canvas->ClearCanvasBoxes();
    m_canvas->LayoutCanvas();
    m_canvas->showCardParts(false, false, false);
}

void CardOpener::dImage1Click()
{
    // With the advert or an empty canvas showing, the record is clear and the click opens the
    // page. On an open card that has an ini file the click does nothing.
    if (m_state.OpenCard.IniFile.isEmpty())
        OpenDocument(MakerPage(QString()));
}
