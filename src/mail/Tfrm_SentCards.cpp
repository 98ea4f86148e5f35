/*
 * Shows the record of sent cards as rows and runs the actions on the selected ones. fill reads the
 * record, sorts m_entries and adds one row per entry in that order, so a row number is also an
 * index into m_entries, which selectedEntries relies on. Sending again and deleting work on copies
 * of the entries and end with fill, so the list follows the record. updateButtons matches the
 * buttons to the selection, and the click handlers check the selection once more themselves.
 */
#include "mail/Tfrm_SentCards.h"

#include "base/UserPrompts.h"
#include "platform/SideWindow.h"
#include "ui/DialogFrame.h"
#include "ui/ShellServices.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The "%1" stays in the text; fill puts in the path of the index file.
QString Tfrm_SentCards::CannotRead()
{
    return tr("The record of sent cards (%1) cannot be read.");
}

QString Tfrm_SentCards::CannotDelete()
{
    return tr("The record of sent cards (%1) could not be changed; nothing was deleted.");
}

QString Tfrm_SentCards::DeleteQuestion()
{
    return tr("Delete %1 from the record of sent cards? Their pictures are deleted too.");
}

namespace {

constexpr QSize ThumbnailSize { 96, 72 };
// The order must match the header labels in buildControls. ColumnCount stays last, so that its
// value is the number of columns.
enum Column { Sent, Card, To, CC, Subject, Program, ColumnCount };

// ActionRole neither accepts nor rejects the dialog, so such a button does nothing until its
// clicked signal is connected.
QPushButton* AddButton(QDialogButtonBox* box, const char* name, const QString& caption)
{
    auto* button = box->addButton(caption, QDialogButtonBox::ActionRole);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The new item has no owner yet; addTopLevelItem in fill hands it to the list. A card "Rose" in
// the folder "/cards/Birthday" shows as "Rose (Birthday)". A picture that cannot be loaded costs
// the row its icon, not its place.
QTreeWidgetItem* ItemFor(const SentCardEntry& entry)
{
    auto* item = new QTreeWidgetItem;
    item->setText(Sent, QLocale().toString(entry.time, QLocale::ShortFormat));
    item->setText(
        Card, entry.card + QStringLiteral(" (") + QDir(entry.folder).dirName() + QLatin1Char(')'));
    item->setText(To, entry.to);
    item->setText(CC, entry.cc);
    // One line a row: a subject's line breaks show as spaces.
    item->setText(Subject, entry.subject.simplified());
    item->setToolTip(Subject, entry.subject);
    item->setText(Program, entry.program);
    const QImage thumbnail
        = SentCards::LoadPicture(SentCards::PicturePath(SentCards::Folder(), entry), ThumbnailSize);
    if (!thumbnail.isNull())
        item->setIcon(Sent, QPixmap::fromImage(thumbnail));
    return item;
}

} // namespace

// fill comes after buildControls because it uses the list and the buttons. It can show a message
// box, so the constructor may wait for the user.
Tfrm_SentCards::Tfrm_SentCards(QWidget* owner, std::function<void(const SentCardEntry&)> sendAgain)
    : QDialog(owner)
    , m_sendAgain(std::move(sendAgain))
{
    setObjectName(QStringLiteral("frm_SentCards"));
    setWindowTitle(tr("Sent Cards"));
    SetUpSideWindow(this);
    buildControls();
    resize(880, 440);
    CentreOnScreen(this);
    fill();
}

void Tfrm_SentCards::buildControls()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lst_SentCards"));
    m_list->setAccessibleName(tr("Sent cards"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels(
        { tr("Sent"), tr("Card"), tr("To"), tr("CC"), tr("Subject"), tr("Program") });
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(ThumbnailSize);
    // Several rows can be selected for deleting; opening and sending again need exactly one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformRowHeights(true);

    auto* buttons = new QDialogButtonBox(this);
    m_open = AddButton(buttons, "btn_Open", tr("&Open Picture"));
    m_sendAgainButton = AddButton(buttons, "btn_SendAgain", tr("&Send Again..."));
    m_delete = AddButton(buttons, "btn_Delete", tr("&Delete"));
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("btn_Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);

    connect(m_open, &QPushButton::clicked, this, &Tfrm_SentCards::btn_OpenClick);
    connect(m_sendAgainButton, &QPushButton::clicked, this, &Tfrm_SentCards::btn_SendAgainClick);
    connect(m_delete, &QPushButton::clicked, this, &Tfrm_SentCards::btn_DeleteClick);
    // The Close button has the reject role, so the box reports it through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &Tfrm_SentCards::updateButtons);
    connect(m_list, &QTreeWidget::itemActivated, this, &Tfrm_SentCards::btn_OpenClick);
}

// List and entries are emptied together before reading, so after a failed read both are empty and
// row numbers still match. An earlier selection is lost.
void Tfrm_SentCards::fill()
{
    m_list->clear();
    m_entries.clear();
    const auto index = SentCards::Read(SentCards::Folder());
    if (!index) {
        ShowMessageBox(CannotRead().arg(SentCards::IndexFile(SentCards::Folder())),
            MessageButtons::Ok | MessageIcon::Warning);
    } else {
        m_entries = index->entries;
        // Entries with equal times keep the record's order: 10:00 (a), 12:00, 10:00 (b) becomes
        // 12:00, 10:00 (a), 10:00 (b).
        std::stable_sort(m_entries.begin(), m_entries.end(),
            [](const SentCardEntry& a, const SentCardEntry& b) { return a.time > b.time; });
    }
    for (const SentCardEntry& entry : m_entries)
        m_list->addTopLevelItem(ItemFor(entry));
    for (int column = 0; column < ColumnCount; ++column)
        m_list->resizeColumnToContents(column);
    // Making the newest row current also selects it, so the buttons can be used at once.
    if (!m_entries.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Needed for an empty list, where no row gets selected to trigger it.
    updateButtons();
}

void Tfrm_SentCards::updateButtons()
{
    const int selected = m_list->selectedItems().size();
    m_open->setEnabled(selected == 1);
    m_sendAgainButton->setEnabled(selected == 1);
    m_delete->setEnabled(selected > 0);
}

// Goes by row number to find each entry, so the result is in list order. The entries are copies
// and outlast the clearing of m_entries in fill.
QList<SentCardEntry> Tfrm_SentCards::selectedEntries() const
{
    QList<SentCardEntry> selected;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->isSelected())
            selected.append(m_entries.at(row));
    return selected;
}

// Also runs when a row is activated, which can happen with several rows selected, hence the check
// on the count.
void Tfrm_SentCards::btn_OpenClick()
{
    const QList<SentCardEntry> selected = selectedEntries();
    if (selected.size() != 1)
        return;
    const QString picture = SentCards::PicturePath(SentCards::Folder(), selected.first());
    if (!picture.isEmpty())
        OpenDocument(picture);
}

void Tfrm_SentCards::btn_SendAgainClick()
{
    const QList<SentCardEntry> selected = selectedEntries();
    // Calling an empty std::function would throw, so without a callback nothing happens.
    if (selected.size() != 1 || !m_sendAgain)
        return;
    m_sendAgain(selected.first());
    fill(); // the new send is in the record now
}

void Tfrm_SentCards::btn_DeleteClick()
{
    const QList<SentCardEntry> selected = selectedEntries();
    if (selected.isEmpty())
        return;
    // Fills the "%1" of DeleteQuestion: one entry is named by its recipient, three become "3 sent
    // cards".
    const QString what = selected.size() == 1
        ? tr("the card sent to \"%1\"").arg(selected.first().to)
        : tr("%1 sent cards").arg(selected.size());
    if (ShowMessageBox(DeleteQuestion().arg(what), MessageButtons::YesNo | MessageIcon::Question)
        != DialogAnswer::Yes)
        return;
    if (!SentCards::Remove(SentCards::Folder(), selected))
        ShowMessageBox(CannotDelete().arg(SentCards::IndexFile(SentCards::Folder())),
            MessageButtons::Ok | MessageIcon::Warning);
    // Also runs after a failed removal, so the list shows what the record holds then.
    fill();
}
