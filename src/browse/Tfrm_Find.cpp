#include "browse/Tfrm_Find.h"

#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "browse/FindResults.h"
#include "library/NodePaths.h"
#include "mail/FrequentEntries.h"
#include "platform/Accessibility.h"
#include "platform/CoarseClock.h"
#include "platform/SideWindow.h"
#include "settings/FormPlacement.h"
#include "settings/Settings.h"
#include "ui/ShellServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int MaxSearchLength = 32000;
// How long found rows wait before they join the list: each addition repaints it.
constexpr qint64 ShowIntervalMs = 250;
const QString Section = QString::fromLatin1(Settings::Sections::Find);

// A row of the results, whose texts and picture are answered from the row itself rather than
// stored as item data, which a search of many hits would pay for in time.
class ResultRow : public QTreeWidgetItem {
public:
    ResultRow(const CardSearch::Hit& hit, const QIcon& icon)
        : m_hit(hit)
        , m_icon(icon)
    {
    }
    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && (column == 0 || column == 1))
            return column == 0 ? m_hit.fileName : m_hit.folder;
        if (role == Qt::DecorationRole && column == 0)
            return m_icon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    CardSearch::Hit m_hit;
    QIcon m_icon;
};

// No button made here takes Enter by having the focus, so Enter stays with Find, which is made the
// default.
QPushButton* MakeButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString Tfrm_Find::NothingEntered()
{
    return tr("Nothing entered to search for.");
}

// The designed size is set before FormShow, so that a saved placement restored there can replace
// it.
Tfrm_Find::Tfrm_Find(const LibraryNavigator& navigator, QWidget* parent)
    : QDialog(parent)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("frm_Find"));
    setWindowTitle(QStringLiteral("Velloma"));
    setSizeGripEnabled(true);
    SetUpSideWindow(this);
    buildControls();
    resize(DesignedSize);
    FormShow();
}

Tfrm_Find::~Tfrm_Find() = default;

QString Tfrm_Find::FrequentFindPath()
{
    return PathIn(ProgramFolder(), QStringLiteral("Frequent Find.txt"));
}

void Tfrm_Find::buildControls()
{
    auto* findLabel = new QLabel(tr("Find what:"));
    findLabel->setObjectName(QStringLiteral("Label1"));
    m_find = new QComboBox;
    m_find->setObjectName(QStringLiteral("ComboBox1"));
    m_find->setEditable(true);
    m_find->setInsertPolicy(QComboBox::NoInsert); // the list grows only through a search
    SetComboBoxName(m_find, tr("Find what"));
    findLabel->setBuddy(m_find);
    m_findButton = MakeButton(QStringLiteral("btn_Find"), tr("Find"));
    m_findButton->setDefault(true);
    m_stopButton = MakeButton(QStringLiteral("btn_Stop"), tr("Stop"));

    auto* group = new QGroupBox(tr("Look at"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_keywords = new QRadioButton(tr("Keywords"), group);
    m_keywords->setObjectName(QStringLiteral("rb_Keywords"));
    m_artist = new QRadioButton(tr("Artist's Name"), group);
    m_artist->setObjectName(QStringLiteral("rb_Artist"));
    auto* radios = new QHBoxLayout(group);
    radios->addWidget(m_keywords);
    radios->addWidget(m_artist);
    radios->addStretch();

    auto* top = new QGridLayout;
    top->addWidget(findLabel, 0, 0);
    top->addWidget(m_find, 1, 0);
    top->addWidget(m_findButton, 1, 1);
    top->addWidget(group, 2, 0);
    top->addWidget(m_stopButton, 2, 1, Qt::AlignTop);
    top->setColumnStretch(0, 1);

    m_resultsLabel = new QLabel(tr("Results:"));
    m_resultsLabel->setObjectName(QStringLiteral("Label2"));
    m_results = new QTreeWidget;
    m_results->setObjectName(QStringLiteral("ListView1"));
    m_results->setAccessibleName(tr("Results"));
    m_results->setRootIsDecorated(false);
    // The rows share one icon and hold one line each, so the view can measure a single row instead
    // of each of thousands.
    m_results->setUniformRowHeights(true);
    m_results->setHeaderLabels({ tr("Filename"), tr("Folder") });
    m_results->setColumnWidth(0, 100);
    m_results->setColumnWidth(1, 200);
    m_resultsLabel->setBuddy(m_results);
    // Fetched once and reused, since addRows sets it on each row it makes.
    m_rowIcon = style()->standardIcon(QStyle::SP_FileIcon);

    auto* help = MakeButton(QStringLiteral("btn_Help"), tr("Help"));
    auto* open = MakeButton(QStringLiteral("btn_Open"), tr("Open Selected"));
    auto* close = MakeButton(QStringLiteral("btn_Close"), tr("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(open);
    buttons->addWidget(close);

    // The controls made without a parent become children of the dialog when their layouts are
    // added here, and the dialog then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_resultsLabel);
    layout->addWidget(m_results, 1);
    layout->addLayout(buttons);

    connect(m_findButton, &QPushButton::clicked, this, &Tfrm_Find::btn_FindClick);
    connect(m_stopButton, &QPushButton::clicked, this, &Tfrm_Find::btn_StopClick);
    connect(help, &QPushButton::clicked, this, &Tfrm_Find::btn_HelpClick);
    connect(open, &QPushButton::clicked, this, &Tfrm_Find::btn_OpenClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, &Tfrm_Find::ListView1DblClick);
    // The clicked signal comes from the user only, so checking a button in FormShow does not write
    // the setting back.
    connect(m_keywords, &QRadioButton::clicked, this,
        [] { Settings::FindLookAt.write(QStringLiteral("Keywords")); });
    connect(m_artist, &QRadioButton::clicked, this,
        [] { Settings::FindLookAt.write(QStringLiteral("Artist")); });
}

void Tfrm_Find::FormShow()
{
    RestoreFormPlacement(ProductKey, this, Section, true, true);
    LoadFrequentEntries(m_find, FrequentFindPath());
    (Settings::FindLookAt.read() == QLatin1String("Keywords") ? m_keywords : m_artist)
        ->setChecked(true);
    m_lastFind = Settings::FindLastFind.read();
    if (!m_lastFind.isEmpty()) {
        const int line = m_find->findText(m_lastFind, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (line >= 0)
            m_find->setCurrentIndex(line);
    }
    // Typing a new search replaces the text shown, as in any find box.
    m_find->lineEdit()->selectAll();
    QDir().mkpath(PathIn(ProgramFolder(), QStringLiteral("temp")));
    try {
        addRows(FindResults::Read(FindResults::FilePath()));
    } catch (const VellomaError& error) {
        // A damaged results file costs the old rows, not the dialog.
        ShowApplicationError(error.text());
    }
}

void Tfrm_Find::addRows(const QList<CardSearch::Hit>& hits)
{
    // Added in one go, so the list lays itself out once for all of them.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(hits.size());
    for (const CardSearch::Hit& hit : hits)
        rows.append(new ResultRow(hit, m_rowIcon));
    m_results->addTopLevelItems(rows);
}

void Tfrm_Find::btn_FindClick()
{
    if (m_search)
        return;
    const QString text = m_find->currentText().left(MaxSearchLength);
    RememberFrequentEntry(m_find, FrequentFindPath());
    if (text.isEmpty()) {
        ShowMessageBox(NothingEntered(), MessageIcon::Information);
        return;
    }
    // Searched again: stored already. One that could not be stored is tried again next time.
    if (text != m_lastFind && Settings::FindLastFind.write(text))
        m_lastFind = text;
    runSearch(text);
    if (m_closeAfterSearch)
        done(m_closeResult);
}

void Tfrm_Find::runSearch(const QString& text)
{
    // A busy pointer rather than the hourglass: the dialog still takes "Stop".
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_results->clear();
    CardSearch search(NodePaths::LibraryRoot(), text,
        m_keywords->isChecked() ? CardSearch::Field::Keywords : CardSearch::Field::Artist);
    // Input goes through every few hundredths of a second from the start, since handling events
    // at every entry costs a good share of the search, and a search done sooner needs no look at
    // all; found rows join the list a few times a second, since repainting the list for every
    // hit would cost more still.
    QList<CardSearch::Hit> found;
    QElapsedTimer sinceShown;
    sinceShown.start();
    // The coarse clock: a precise reading at every entry costs a share of a search the card-info
    // cache answers.
    qint64 lastInputMs = CoarseMonotonicMs();
    const auto showFound = [this, &found, &sinceShown] {
        addRows(found);
        found.clear();
        sinceShown.restart();
    };
    search.OnHit = [&found](const CardSearch::Hit& hit) { found.append(hit); };
    search.BetweenEntries = [&] {
        if (CoarseMonotonicMs() - lastInputMs < m_inputIntervalMs)
            return;
        if (!found.isEmpty() && sinceShown.elapsed() >= ShowIntervalMs)
            showFound();
        QCoreApplication::processEvents();
        lastInputMs = CoarseMonotonicMs();
    };
    m_search = &search;
    m_findButton->setEnabled(false);
    Q_EMIT searchStarted();
    struct EndSearch {
        Tfrm_Find* dialog;
        ~EndSearch()
        {
            dialog->m_search = nullptr;
            dialog->showRowCount();
            QApplication::restoreOverrideCursor();
            dialog->m_findButton->setEnabled(true);
        }
    };
    {
        EndSearch end { this };
        search.Run();
        showFound();
    }
    Q_EMIT searchFinished();
}

void Tfrm_Find::showRowCount()
{
    m_resultsLabel->setText(tr("Results - %1").arg(m_results->topLevelItemCount()));
}

// Only sets the flag; the rows found so far stay in the list.
void Tfrm_Find::btn_StopClick()
{
    if (m_search)
        m_search->Stop();
}

// The stored folder is relative to the library root, so the root's caption is put in front:
// "Birthday\Kids" becomes the caption, a backslash and "Birthday\Kids". An empty folder gives the
// caption alone, with no trailing backslash. The entry is opened only after its folder could be
// shown.
bool Tfrm_Find::openSelected()
{
    const QList<QTreeWidgetItem*> selected = m_results->selectedItems();
    if (selected.isEmpty())
        return false;
    const QString folder = selected.first()->text(1);
    const QString nodePath = folder.isEmpty()
        ? NodePaths::RootCaption()
        : NodePaths::RootCaption() + QLatin1Char('\\') + folder;
    if (!m_navigator.ShowFolder(nodePath))
        return false;
    m_navigator.OpenEntry(selected.first()->text(0));
    return true;
}

// The dialog closes only when the entry's folder was shown; a double click uses the same path but
// leaves the dialog open for the next row.
void Tfrm_Find::btn_OpenClick()
{
    if (openSelected())
        accept();
}

void Tfrm_Find::ListView1DblClick()
{
    openSelected();
}

void Tfrm_Find::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Finding Cards and Stationery"));
}

// Accepting and rejecting both arrive here. Closing at once during a search would save a list that
// may lack the hits still waiting, so the result is kept and btn_FindClick calls again. With
// several requests the last result counts.
void Tfrm_Find::done(int result)
{
    // Closing during a search stops it; the dialog closes once the walk has unwound.
    if (m_search) {
        m_search->Stop();
        m_closeAfterSearch = true;
        m_closeResult = result;
        return;
    }
    m_closeAfterSearch = false;
    FormClose();
    QDialog::done(result);
}

// Saves what the list shows, so without a new search the rows loaded at the start are written
// back.
void Tfrm_Find::FormClose()
{
    SaveFormPlacement(ProductKey, this, Section, true, true);
    QList<CardSearch::Hit> rows;
    for (int i = 0; i < m_results->topLevelItemCount(); ++i)
        rows.append({ m_results->topLevelItem(i)->text(0), m_results->topLevelItem(i)->text(1) });
    FindResults::Write(FindResults::FilePath(), rows);
}
