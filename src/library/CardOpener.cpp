#include "library/CardOpener.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "base/ProgramState.h"
#include "ui/ShellServices.h"
#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "editor/CardCanvas.h"
#include "library/CardListItem.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTreeWidget>

using CardListOrder::EntryKind;

const QString CardOpener::OpenErrorText = QStringLiteral("An error occurred attempting to open the selected file.");

CardOpener::CardOpener(ProgramState& state, QTreeWidget* list, CardCanvas* canvas, QObject* parent)
    : QObject(parent), m_state(state), m_list(list), m_canvas(canvas)
{
    connect(canvas, &CardCanvas::pictureClicked, this, &CardOpener::dImage1Click);
}

void CardOpener::ListView1Click()
{
    try {
        const CardListItem* entry = nullptr;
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
        ShowMessageBox(OpenErrorText, MessageButtons::Ok);
    }
}

void CardOpener::WriteBackOpenCard()
{
    Q_EMIT writingBack();
    WriteBackCard(m_state.OpenCard);
    m_state.OpenCard.clear();
}

void CardOpener::WriteBackIfOpen(const QString& cardFile)
{
    if (m_state.OpenCard.CardFile == cardFile)
        WriteBackOpenCard();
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
    if (cardPath == m_state.OpenCard.CardFile)
        return;
    WriteBackOpenCard();
    const QString picture = QFileInfo::exists(cardPath) ? ExtractCard(cardPath, m_state.CurrentFolder) : QString();
    m_state.OpenCard = OpenCardRecord(cardPath, picture);
    if (picture.isEmpty() || !QFileInfo::exists(picture)) {
        EmptyCanvas();
        return;
    }
    m_canvas->loadPicture(picture, Qt::ArrowCursor);
    m_canvas->scrollBar()->setMaximum(m_canvas->picture()->height());
    m_canvas->scrollBar()->setValue(0);
    m_canvas->LayoutCanvas();
    m_canvas->showCardParts(true, true, true);
    m_canvas->BuildCanvas();
}

void CardOpener::EmptyCanvas()
{
    WriteBackOpenCard();
    m_canvas->ClearCanvasBoxes();
    m_canvas->LayoutCanvas();
    m_canvas->showCardParts(false, false, false);
}

void CardOpener::dImage1Click()
{
    if (m_state.OpenCard.IniFile.isEmpty())
        OpenDocument(MakerPage(QString()));
}
