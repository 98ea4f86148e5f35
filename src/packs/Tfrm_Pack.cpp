/*
 * Shows the installed packs in a list and installs further ones on request. The Install button
 * asks for a pack file and passes it to InstallPack(), which lets InstallAndReport() do the work
 * and show the result, then refills the list and emits libraryChanged(). The packs shown are read
 * from PackInstaller at each refill, so the list itself holds no state that must be kept in step.
 * InstallAndReport() is static and touches no widget of the dialog, so it can also run without
 * one.
 */
#include "packs/Tfrm_Pack.h"

#include "base/UserPrompts.h"
#include "packs/PackInstaller.h"
#include "ui/DialogFrame.h"
#include "ui/FileDialogs.h"
#include "ui/ShellServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Long lists (a pack of hundreds of cards with the wrong password) stay readable.
QString FirstLines(const QStringList& lines)
{
    // Up to eight lines are shown whole. Of ten lines the first eight are kept and "... and 2
    // more." is added as a ninth.
    constexpr int shown = 8;
    QStringList kept = lines.mid(0, shown);
    if (lines.size() > shown)
        kept << Tfrm_Pack::tr("... and %1 more.").arg(lines.size() - shown);
    return kept.join(QLatin1Char('\n'));
}

QLabel* WrappedText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Keeps Enter from pressing a button just because it is an auto-default one, as buttons in a
    // QDialog are at first.
    button->setAutoDefault(false);
    return button;
}

// Shows the wait cursor for as long as the object lives, or until restore() is called. Override
// cursors form a stack in Qt, so each one set must be taken off exactly once; the active flag
// makes a second restore(), such as the destructor's, do nothing. The destructor also brings the
// cursor back when an exception leaves the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active)
            QApplication::restoreOverrideCursor();
        active = false;
    }
    bool active = true;
};

} // namespace

Tfrm_Pack::Tfrm_Pack(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Pack"));
    SetFixedDialogFrame(this, { 419, 349 });
    // The designed size is small for today's fonts: tight margins leave the texts their room.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildListGroup(), 1);
    layout->addWidget(buildHintGroup());
    layout->addWidget(buildButtons());
    // Must follow buildListGroup(), which creates m_list.
    FillPackList();
}

QWidget* Tfrm_Pack::buildListGroup()
{
    auto* group = new QGroupBox(tr("Installed Greeting Card Packs"), this);
    m_list = new QTreeWidget(group);
    m_list->setObjectName(QStringLiteral("lv_Packs"));
    m_list->setAccessibleName(tr("Installed Greeting Card Packs"));
    // The list is flat, so no room is kept for expand marks at the left.
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        { tr("Greeting Card Pack"), tr("Filename"), tr("Date Installed"), tr("Number of Images") });
    // A stretched last column would ignore the width that FitColumns() gives it.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsClickable(false);
    // The selection stays visible when the list loses focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
        palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
        palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(m_list);
    return group;
}

QWidget* Tfrm_Pack::buildHintGroup()
{
    auto* group = new QGroupBox(tr("Installing a new Greeting Pack"), this);
    auto* panel = new QWidget(group);
    panel->setObjectName(QStringLiteral("pnl_Hint"));
    // The hint reads as a page of text: the palette's text field colours, light or dark.
    panel->setBackgroundRole(QPalette::Base);
    panel->setForegroundRole(QPalette::Text);
    // Without this the panel would not paint its background role. The labels inside set no
    // background of their own, so the panel's colour shows behind them.
    panel->setAutoFillBackground(true);
    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(6, 4, 6, 4);
    texts->setSpacing(4);
    texts->addWidget(
        WrappedText(tr("Click the \"Install Pack\" button below and select the Greeting Pack "
                       "you've downloaded. These files have a \".vlp\" extension."),
            panel));
    QLabel* more
        = WrappedText(tr("(If you haven't downloaded a Greeting Card Pack yet, click the \"More "
                         "Greeting Card Packs\" button below to find the pack you want.) "),
            panel);
    // Overrides, for this one label, the text colour inherited from the panel.
    more->setForegroundRole(QPalette::Link);
    texts->addWidget(more);
    texts->addWidget(
        WrappedText(tr("After the installation is complete, you should see your new Greeting "
                       "Card Pack listed above. You may then close this window and browse "
                       "through your new cards in the main Velloma window."),
            panel));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(panel);
    return group;
}

QWidget* Tfrm_Pack::buildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QPushButton* help = Button(QStringLiteral("btn_Help"), tr("Help"), row);
    QPushButton* install = Button(QStringLiteral("btn_InstallPack"), tr("Install Pack"), row);
    QPushButton* more
        = Button(QStringLiteral("btn_MorePacks"), tr("More Greeting Card Packs"), row);
    QPushButton* cancel = Button(QStringLiteral("btn_Cancel"), tr("Cancel"), row);
    connect(help, &QPushButton::clicked, this, &Tfrm_Pack::btn_HelpClick);
    connect(install, &QPushButton::clicked, this, &Tfrm_Pack::btn_InstallPackClick);
    connect(more, &QPushButton::clicked, this, &Tfrm_Pack::btn_MorePacksClick);
    // Closes the window and undoes nothing: packs installed meanwhile stay installed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : { help, install, more, cancel })
        layout->addWidget(button);
    return row;
}

void Tfrm_Pack::FillPackList()
{
    // Deletes the old items, so that a refill after an installation does not list packs twice.
    m_list->clear();
    // The list passed as parent takes ownership of each item. The values stand in the order of the
    // header labels.
    for (const PackInstaller::InstalledPack& pack : PackInstaller::InstalledPacks())
        new QTreeWidgetItem(m_list, { pack.name, pack.fileName, pack.date, pack.number });
    // Comes after the items are added, since the widths are measured from them.
    FitColumns();
}

// Each column keeps its designed width, or more where its heading or a value needs it.
void Tfrm_Pack::FitColumns()
{
    // In pixels and in the order of the header labels; together 385, within the dialog's designed
    // width of 419.
    constexpr int DesignedWidths[] = { 125, 80, 80, 100 };
    for (int column = 0; column < int(std::size(DesignedWidths)); ++column) {
        m_list->resizeColumnToContents(column); // the heading's and the values' width
        // columnWidth() now returns the width just fitted. A first column that needs 90 is set to
        // 125, one that needs 160 keeps 160.
        m_list->setColumnWidth(
            column, std::max(DesignedWidths[column], m_list->columnWidth(column)));
    }
}

void Tfrm_Pack::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Extra Card and Stationery Packs"));
}

void Tfrm_Pack::btn_InstallPackClick()
{
    const QString pack = AskOpenFile(DialogFolder::Packs, this, tr("Select Greeting Card Pack"),
        tr("Greeting Card Packs (*.vlp)"));
    // An empty path means that no file was chosen, and nothing happens.
    if (!pack.isEmpty())
        InstallPack(pack);
}

void Tfrm_Pack::btn_MorePacksClick()
{
    OpenDocument(MakerPage(QString()));
}

// A file that does not exist is passed over without a message. Otherwise the list is refilled and
// the signal sent whatever the outcome, so a receiver must cope with a library that did not
// change.
void Tfrm_Pack::InstallPack(const QString& packFile)
{
    if (!QFileInfo::exists(packFile))
        return;
    InstallAndReport(packFile);
    FillPackList();
    Q_EMIT libraryChanged();
}

bool Tfrm_Pack::InstallAndReport(const QString& packFile)
{
    WaitCursor wait;
    const PackInstaller::Outcome outcome
        = PackInstaller::Install(packFile, PackInstaller::Clash::NumberedName);
    const QString fileName = QFileInfo(packFile).fileName();
    // The && keeps a failed installation from being recorded. The record gets the pack's file name
    // without its folder.
    const bool recorded
        = outcome.ok && PackInstaller::WriteRecord(fileName, outcome.displayName, outcome.count);
    // Done before the message boxes, which would otherwise be shown under the wait cursor.
    wait.restore();

    // The first case that applies decides the one message shown: failure, then a missing record,
    // then entries left out, then plain success.
    if (!outcome.ok) {
        // The error text may hold several lines, so it is split for FirstLines() to shorten.
        ShowMessageBox(tr("The Greeting Card Pack could not be installed.\n\n%1")
                           .arg(FirstLines(outcome.error.split(QLatin1Char('\n')))),
            MessageButtons::Ok | MessageIcon::Error);
    } else if (!recorded) {
        ShowMessageBox(
            tr("The cards of the Greeting Card Pack were copied into the library, but the "
               "installation could not be recorded in the settings."),
            MessageButtons::Ok | MessageIcon::Error);
    } else if (!outcome.skipped.isEmpty()) {
        ShowMessageBox(tr("The select Greeting Card Pack has been installed.\n\nThese entries were "
                          "left out because they point outside the card library:\n%1")
                           .arg(FirstLines(outcome.skipped)),
            MessageButtons::Ok | MessageIcon::Warning);
    } else {
        ShowMessageBox(tr("The select Greeting Card Pack has been installed."),
            MessageButtons::Ok | MessageIcon::Information);
    }
    // Stays true when just the record failed, because the cards are in the library by then.
    return outcome.ok;
}
