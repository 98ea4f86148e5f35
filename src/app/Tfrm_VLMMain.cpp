/*
 * Sets up the program's main window, runs its staged start-up and saves its state on closing. The
 * constructor makes the command table, then the panes and the objects that work on them, and ties
 * the commands to handlers. Those objects share the one program state held here, so a card opened
 * through one is seen by the others. Start-up goes on in FormShow when the window is first shown,
 * and ends in Timer1Timer, which clears the Loading flag and emits startupFinished. Closing writes
 * cards back first, then stores placement, pane sizes and the last selections.
 */
#include "app/Tfrm_VLMMain.h"

#include "app/CommandTable.h"
#include "app/GivenFiles.h"
#include "app/VellomaApplication.h"
#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "browse/Tfrm_About.h"
#include "browse/Tfrm_Find.h"
#include "browse/Tfrm_Thumb.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/HistoryCommands.h"
#include "editor/PhotoDrop.h"
#include "editor/PictureBoxes.h"
#include "editor/SpellCheckCommand.h"
#include "editor/TextBoxes.h"
#include "library/CardOpener.h"
#include "library/CardOperations.h"
#include "library/DragDrop.h"
#include "library/FolderOperations.h"
#include "library/LibraryPane.h"
#include "library/NodePaths.h"
#include "mail/AolClient.h"
#include "mail/CardSender.h"
#include "mail/MailMode.h"
#include "mail/Tfrm_Options.h"
#include "output/RenderCard.h"
#include "packs/Tfrm_DefaultPack.h"
#include "packs/Tfrm_New.h"
#include "packs/Tfrm_Pack.h"
#include "platform/SpellSettings.h"
#include "print/CardPrinting.h"
#include "settings/FormPlacement.h"
#include "settings/PaneSizes.h"
#include "settings/Settings.h"
#include "ui/DropAsCopy.h"
#include "ui/FontBoxes.h"
#include "ui/ImageList.h"
#include "ui/RunShowingErrors.h"
#include "ui/ShellServices.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The layout makes the content a child of the pane, so content created without a parent gets its
// owner here. The pane itself has none until a splitter takes it.
QWidget* MakePane(const QString& name, QWidget* content)
{
    auto* pane = new QWidget;
    pane->setObjectName(name);
    auto* layout = new QVBoxLayout(pane);
    // Style margins would otherwise leave a border around the content inside its splitter pane.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return pane;
}

} // namespace

// The order of the steps matters. buildPanes asks the command table for a pop-up menu,
// bindCommands hands out calls on the objects buildPanes made, and FormCreate uses the opener, the
// canvas and the actions, so it comes last.
Tfrm_VLMMain::Tfrm_VLMMain(QWidget* parent)
    : QMainWindow(parent)
{
    // The library is listed while the window is made.
    LibraryPane::TreeAhead listing = LibraryPane::ListFolderTreeAhead();
    setObjectName(QStringLiteral("frm_VLMMain"));
    setWindowTitle(QStringLiteral("Velloma"));
    resize(DesignedSize);
    // The first picture loads the picture readers, meanwhile. For every window of the program.
    QApplication::setWindowIcon(ProgramIcon());
    m_commands = new CommandTable(this);
    buildPanes();
    // The listing begun at the top is handed over only now, because the library pane did not exist
    // before buildPanes.
    m_library->useTreeAhead(std::move(listing));
    setAcceptDrops(true); // cards and packs from the file manager
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    // One shot, so the last start-up stage runs once for the single start in FormShow.
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &Tfrm_VLMMain::Timer1Timer);
    bindCommands();
    FormCreate();
}

// The search starts afresh after each deletion, so no pointer is kept to a widget that went along
// with another. Children that are not widgets, such as the timer, stay until the base class
// destructor.
Tfrm_VLMMain::~Tfrm_VLMMain()
{
    // The child widgets go while the program state still exists: a font box that has the
    // focus reports a choice as it is destroyed, and the handler reads the open card.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

// The leading :: reaches the free function, which this member's name would otherwise hide. The
// card sender gets its rendered card through this method.
QString Tfrm_VLMMain::RenderCard()
{
    return ::RenderCard(*m_canvas, m_state.OpenCard);
}

// Valid only after buildPanes, since it passes on the library and opener pointers made there.
LibraryNavigator Tfrm_VLMMain::navigator() const
{
    return LibraryNavigator(m_library, m_opener);
}

// Each object is made after those its constructor takes: the history before the canvas, the canvas
// and the library before the opener, and the opener before the folder and card operations.
void Tfrm_VLMMain::buildPanes()
{
    m_library = new LibraryPane(m_state, this);
    m_history = new CardHistory(m_state.OpenCard, this);
    m_canvas = new CardCanvas(m_state.OpenCard, *m_history);
    m_opener = new CardOpener(m_state, m_library->list(), m_canvas, this);
    m_folderOps = new FolderOperations(m_state, m_library, m_opener, this, this);
    m_cardOps = new CardOperations(m_state, m_library, m_opener, this, this);
    m_dragDrop = new DragDrop(
        m_library, m_folderOps, m_cardOps, m_commands->popup(QStringLiteral("pop_Drop")), this);
    m_pictureBoxes
        = new PictureBoxes(*m_canvas, m_state.OpenCard, m_grabCursor, m_dragCursor, this);
    new PhotoDrop(*m_canvas, *m_pictureBoxes, this);
    m_textBoxes = new TextBoxes(m_canvas, m_state.OpenCard, this);
    // Qt calls the slots of one signal in the order they were connected, so this connection must
    // stay above the one to endCard.
    connect(m_opener, &CardOpener::writingBack, m_textBoxes, &TextBoxes::EndOpenEdit);
    // After the open edit is kept: the history of a card goes when the card is left.
    connect(m_opener, &CardOpener::writingBack, m_history, &CardHistory::endCard);
    connect(m_opener, &CardOpener::cardShown, m_history, &CardHistory::startCard);
    // Text still being edited is settled before the history moves, so a step never starts with an
    // edit open.
    connect(m_history, &CardHistory::aboutToStep, m_textBoxes, &TextBoxes::EndOpenEdit);
    CardSender::Services sending;
    sending.render = [this] { return RenderCard(); };
    // The client does not exist yet; FormCreate makes it later. The lambda therefore reads m_aol
    // at each call, and the written return type keeps it from returning a copy.
    sending.aol = [this]() -> AolClient& { return *m_aol; };
    // No value means that no text box is current, which differs from a current text box with empty
    // text.
    sending.plainText = [this]() -> std::optional<QString> {
        if (!m_textBoxes->current())
            return std::nullopt;
        return m_textBoxes->CurrentText();
    };
    m_sender = new CardSender(m_state, std::move(sending), this);
    connect(m_library, &LibraryPane::openSelection, m_opener,
        [this] { RunShowingErrors([this] { m_opener->ListView1Click(); }); });
    connect(m_library, &LibraryPane::emptyCanvas, m_opener, &CardOpener::EmptyCanvas);
    connect(m_canvas, &CardCanvas::textboxStyleShown, this, &Tfrm_VLMMain::showTextboxStyle);
    // Item views report the position in viewport coordinates, so the viewport does the mapping.
    // Mapping from the tree itself would shift the menu by its frame and header.
    connect(
        m_library->tree(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            m_commands->popup(QStringLiteral("pop_Folder"))
                ->popup(m_library->tree()->viewport()->mapToGlobal(at));
        });
    connect(
        m_library->list(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            m_commands->popup(QStringLiteral("pop_ListView"))
                ->popup(m_library->list()->viewport()->mapToGlobal(at));
        });

    m_upper = new QSplitter(Qt::Horizontal);
    m_upper->setObjectName(QStringLiteral("SSSplitter1Upper"));
    m_upper->addWidget(MakePane(QStringLiteral("Pane A"), m_library->tree()));
    m_upper->addWidget(MakePane(QStringLiteral("Pane B"), m_library->list()));
    // QSplitter spreads the space it has by the relative weight of these numbers: 159 of 584 gives
    // the tree about 27 percent of the width.
    m_upper->setSizes({ 159, 425 });
    m_upper->setStretchFactor(0, 0); // the list, not the tree, takes a wider window
    m_upper->setStretchFactor(1, 1);

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(MakePane(QStringLiteral("Pane C"), m_canvas));
    m_splitter->setSizes({ 134, 201 });
    // Neither the upper row nor the canvas can be dragged to nothing. The inner splitter keeps
    // Qt's default, which lets the tree or the list collapse.
    m_splitter->setChildrenCollapsible(false);

    // The splitter keeps its designed size until the window is shown, then fills the window.
    m_paneHost = new QWidget;
    // With no layout on the host, nothing resizes the splitter; FormShow adds that layout.
    m_splitter->setParent(m_paneHost);
    m_splitter->setGeometry(0, 0, 594, 345);
    setCentralWidget(m_paneHost);
}

// The names must match the handler names in the command table, because a command whose handler is
// never bound stays disabled. The lambdas read the members when the command runs, not when it is
// bound.
void Tfrm_VLMMain::bindCommands()
{
    m_commands->bind(QStringLiteral("ExitVelloma1Click"), [this] { ExitVelloma1Click(); });
    m_commands->bind(QStringLiteral("Contents1Click"), [this] { Contents1Click(); });
    m_commands->bind(QStringLiteral("mnu_TechSupportClick"), [this] { mnu_TechSupportClick(); });
    m_commands->bind(
        QStringLiteral("TarselOnlineForum1Click"), [this] { TarselOnlineForum1Click(); });
    m_commands->bind(
        QStringLiteral("OrvendaGreetingCards1Click"), [this] { OrvendaGreetingCards1Click(); });
    m_commands->bind(
        QStringLiteral("btn_ListViewClick"), [this] { m_library->btn_ListViewClick(); });
    m_commands->bind(
        QStringLiteral("btn_DetailViewClick"), [this] { m_library->btn_DetailViewClick(); });
    m_commands->bind(
        QStringLiteral("mnu_NewFolderClick"), [this] { m_folderOps->mnu_NewFolderClick(); });
    m_commands->bind(
        QStringLiteral("mnu_EditFolderClick"), [this] { m_folderOps->mnu_EditFolderClick(); });
    m_commands->bind(
        QStringLiteral("mnu_DeleteFolderClick"), [this] { m_folderOps->mnu_DeleteFolderClick(); });
    m_commands->bind(
        QStringLiteral("mnu_EditGreetingClick"), [this] { m_cardOps->mnu_EditGreetingClick(); });
    m_commands->bind(QStringLiteral("mnu_DeleteGreetingClick"),
        [this] { m_cardOps->mnu_DeleteGreetingClick(); });
    m_commands->bind(
        QStringLiteral("mnu_MoveListItemsClick"), [this] { m_cardOps->mnu_MoveListItemsClick(); });
    m_commands->bind(
        QStringLiteral("mnu_CopyListItemsClick"), [this] { m_cardOps->mnu_CopyListItemsClick(); });
    m_commands->bind(QStringLiteral("mnu_NewPictureboxClick"),
        [this] { m_pictureBoxes->mnu_NewPictureboxClick(); });
    m_commands->bind(QStringLiteral("mnu_DeletePictureboxClick"),
        [this] { m_pictureBoxes->mnu_DeletePictureboxClick(); });
    m_textBoxes->bindCommands(*m_commands);
    BindHistoryCommands(*m_commands, *m_history);
    // The dialog lives on the stack for the length of exec, and its connection ends with it. The
    // library can be reloaded while the dialog is still open.
    m_commands->bind(QStringLiteral("mnu_InstallPackClick"), [this] {
        Tfrm_Pack dialog(this);
        connect(&dialog, &Tfrm_Pack::libraryChanged, this, &Tfrm_VLMMain::reloadLibrary);
        dialog.exec();
    });
    m_commands->bind(
        QStringLiteral("mnu_NewGreetingClick"), [this] { Tfrm_New(navigator(), this).exec(); });
    m_commands->bind(QStringLiteral("AboutVelloma1Click"),
        [this] { Tfrm_About(!m_state.Mail.isAol(), this).exec(); });
    m_commands->bind(QStringLiteral("btn_MailClick"), [this] { m_sender->SendCard(); });
    m_commands->bind(QStringLiteral("mnu_SentCardsClick"), [this] { m_sender->ShowSentCards(); });
    // Turns a print or export function into a command that does nothing while no card is open,
    // which an empty PictureFile tells. The function pointer is captured by value because the
    // parameter is gone once the outer lambda returns. The layers are gathered at each click, so
    // they show the card as it is then.
    const auto onOpenCard = [this](void (*command)(QWidget*, const CardLayers&)) {
        return [this, command] {
            if (!m_state.OpenCard.PictureFile.isEmpty())
                command(this, GatherCardLayers(*m_canvas, m_state.OpenCard));
        };
    };
    m_commands->bind(QStringLiteral("mnu_PrintClick"), onOpenCard(PrintCard));
    m_commands->bind(QStringLiteral("mnu_PrintPreviewClick"), onOpenCard(PreviewCard));
    m_commands->bind(QStringLiteral("mnu_ExportPdfClick"), onOpenCard(ExportCardAsPdf));
    m_commands->bind(QStringLiteral("btn_SpellClick"), [this] { btn_SpellClick(); });
    m_commands->bind(QStringLiteral("mnu_OptionsClick"), [this] { mnu_OptionsClick(); });
    m_commands->bind(QStringLiteral("mnu_FindClick"), [this] { mnu_FindClick(); });
    m_commands->bind(
        QStringLiteral("mnu_ViewThumbnailsClick"), [this] { mnu_ViewThumbnailsClick(); });
    connect(m_opener, &CardOpener::viewThumbnailsRequested, this,
        &Tfrm_VLMMain::mnu_ViewThumbnailsClick);
}

void Tfrm_VLMMain::FormCreate()
{
    // Stays set until Timer1Timer clears it, so code that checks it can tell start-up from normal
    // use.
    m_state.Loading = true;
    // The grab and drag hands are Qt's own cursors (m_grabCursor, m_dragCursor).
    m_aol = CreateProgramAolClient(this);
    m_aol->LoadProcessFunctions();
    // The mode is chosen by asking the client, so the client must be made and have its process
    // functions loaded first.
    m_state.Mail = StartingMailMode(*m_aol);
    // Creates missing parent folders too and succeeds when the folder is already there; recovery
    // and the first pack come after it.
    QDir().mkpath(NodePaths::LibraryRoot());
    // The two results are kept in separate variables so that both calls run. Joined in one ||
    // expression, a successful recovery would skip the installation.
    const bool recovered = m_opener->RecoverCards();
    const bool installed = Tfrm_DefaultPack::InstallIfFirstStart(this);
    // What was listed ahead may miss what these put in the library.
    if (recovered || installed)
        m_library->useTreeAhead(LibraryPane::ListFolderTreeAhead());
    m_canvas->showCardParts(false, false, false);
    RestoreFormPlacement(
        ProductKey, this, QString::fromLatin1(Settings::Sections::MainForm), true, true);
    // Any value but exactly "vsReport", an empty one included, turns the report view off. The
    // button is checked as well, so that the tool bar agrees with the list.
    if (Settings::ListView.read() != QLatin1String("vsReport")) {
        m_library->setReportView(false);
        m_commands->action(QStringLiteral("btn_ListView"))->setChecked(true);
    }
}

void Tfrm_VLMMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. m_shown keeps a later hide and show from running FormShow again, which would try
    // to put a second layout on the pane host.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_VLMMain::FormShow()
{
    try {
        m_library->LoadLibraryTree();
    } catch (const VellomaError& error) {
        // The tree stays built with no folder shown; start-up goes on.
        ShowApplicationError(error.text());
    }
    // Reached even when the library could not be loaded, so the last stage still runs and Loading
    // is cleared.
    m_timer1->start();
    // The keyboard starts in the library, never in a tool bar box that would act on a key.
    m_library->list()->setFocus(Qt::OtherFocusReason);
    RestorePaneSizes(keptPanes());
    auto* layout = new QHBoxLayout(m_paneHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    // Filling the window stretches every pane; the kept sizes are set again at the final size.
    layout->activate();
    // activate() has laid the panes out at once. Without it the layout would wait for a later
    // event and stretch the panes after these sizes were set.
    RestorePaneSizes(keptPanes());
}

// Each entry joins a setting, a splitter and the index of the pane in it: the tree is pane 0 of
// the upper splitter, the canvas pane 1 of the outer one. Saving and restoring share this list, so
// both mean the same panes.
QList<KeptPane> Tfrm_VLMMain::keptPanes() const
{
    return { { Settings::MainPaneAWidth, m_upper, 0 },
        { Settings::MainPaneCHeight, m_splitter, 1 } };
}

void Tfrm_VLMMain::Timer1Timer()
{
    try {
        show();
        // Gives waiting events, painting among them, up to 10 milliseconds before the font list is
        // filled.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        fillFontNames();
        // Under an application object of another class the cast gives null and no help file is
        // set.
        if (auto* app = qobject_cast<VellomaApplication*>(QCoreApplication::instance())) {
            const QString program = QCoreApplication::applicationFilePath();
            // Only the last suffix is cut from the program's name: "velloma" gives "velloma.hlp",
            // and "velloma.1.exe" gives "velloma.1.hlp".
            app->setHelpFile(
                SuppliedFile(QFileInfo(program).completeBaseName() + QStringLiteral(".hlp")));
        }
        Spelling::SetUpSpelling(ProgramFolder());
    } catch (const std::exception&) {
        ShowMessageBox(tr("Error occurred!"), MessageButtons::Ok);
    }
    // Also reached after the error message above, so a failed step does not leave the program in
    // its loading state.
    m_state.Loading = false;
    Q_EMIT startupFinished();
}

void Tfrm_VLMMain::fillFontNames()
{
    QComboBox* box = m_commands->fontNameBox();
    // The card opened while the window was shown already set the box to its font.
    const QString shown = box->currentText();
    // Clearing drops the current text, and adding items to an empty box selects the first one. The
    // saved text is therefore put back last.
    box->clear();
    box->addItems(FontFamilyNames());
    box->setCurrentText(shown);
}

namespace {

// The card and pack files among dropped URLs.
QStringList DroppedCardFiles(const QMimeData* data)
{
    QStringList files;
    for (const QUrl& url : data->urls()) {
        // Lower case lets "Birthday.VLM" count as a card. A URL that is not a local file gives an
        // empty path, so its suffix is empty too.
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (url.isLocalFile() && (suffix == QLatin1String("vlm") || suffix == QLatin1String("vlp")))
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

void Tfrm_VLMMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted, so a drag without a card or pack is
    // left unaccepted.
    if (!DroppedCardFiles(event->mimeData()).isEmpty())
        AcceptDropAsCopy(event);
}

void Tfrm_VLMMain::dropEvent(QDropEvent* event)
{
    // The paths are copied out because the mime data belongs to the drag, which is over when the
    // timer fires. With the window as its context, the timer's call is dropped if the window goes
    // first.
    const QStringList files = DroppedCardFiles(event->mimeData());
    if (files.isEmpty() || !AcceptDropAsCopy(event))
        return;
    // After the drop has ended: the questions are modal.
    QTimer::singleShot(0, this, [this, files] { OpenGivenFiles(*this, files); });
}

void Tfrm_VLMMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

// Placement, pane sizes and selections are read from the live widgets, so they are saved on
// closing and not in the destructor, which deletes those widgets.
void Tfrm_VLMMain::FormClose()
{
    m_opener->WriteBackAll();
    SaveFormPlacement(
        ProductKey, this, QString::fromLatin1(Settings::Sections::MainForm), true, true);
    SavePaneSizes(keptPanes());
    saveLastSelections();
}

// A negative position means nothing is selected; the setting then keeps its earlier value.
// Position 0 is a real first entry and is stored. Folder and card are judged separately.
void Tfrm_VLMMain::saveLastSelections()
{
    const int folder = m_library->selectedNodePosition();
    if (folder >= 0)
        Settings::LastFolder.write(folder);
    const int entry = m_library->selectedEntryPosition();
    if (entry >= 0)
        Settings::LastVlm.write(entry);
}

void Tfrm_VLMMain::reloadLibrary()
{
    m_state.CurrentFolder.clear(); // the list is filled again even when the folder stays
    m_library->LoadLibraryTree();
}

// Carries the style of a text box from the canvas to the tool bar, so that the buttons and font
// boxes show what the text has.
void Tfrm_VLMMain::showTextboxStyle(const QFont& font, Qt::Alignment alignment)
{
    m_commands->action(QStringLiteral("btn_Bold"))->setChecked(font.bold());
    m_commands->action(QStringLiteral("btn_Italic"))->setChecked(font.italic());
    m_commands->action(QStringLiteral("btn_Underline"))->setChecked(font.underline());
    m_commands->fontNameBox()->setCurrentText(font.family());
    m_commands->fontSizeBox()->setCurrentText(QString::number(font.pointSize()));
    // The alignment is a set of flags that may hold a vertical part, so single bits are tested:
    // AlignRight with AlignVCenter still gives btn_RAlign. Whatever is neither right nor centred,
    // justified text included, shows as left.
    const char* aligned = alignment & Qt::AlignRight ? "btn_RAlign"
        : alignment & Qt::AlignHCenter               ? "btn_CAlign"
                                                     : "btn_LAlign";
    m_commands->action(QLatin1String(aligned))->setChecked(true);
}

void Tfrm_VLMMain::ExitVelloma1Click()
{
    // Goes through closeEvent, so FormClose saves everything just as when the user closes the
    // window.
    close();
}

void Tfrm_VLMMain::Contents1Click()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

void Tfrm_VLMMain::mnu_TechSupportClick()
{
    OpenDocument(MakerPage(QStringLiteral("/support/Default.htm")));
}

void Tfrm_VLMMain::TarselOnlineForum1Click()
{
    OpenDocument(MakerPage(QStringLiteral("/index.htm")));
}

void Tfrm_VLMMain::OrvendaGreetingCards1Click()
{
    OpenDocument(MakerPage(QStringLiteral("/specials/Default.htm")));
}

void Tfrm_VLMMain::btn_SpellClick()
{
    SpellCheckCurrentTextBox(this, *m_textBoxes, *m_canvas);
}

void Tfrm_VLMMain::mnu_OptionsClick()
{
    Tfrm_Options frm_Options(this);
    frm_Options.exec();
}

void Tfrm_VLMMain::mnu_FindClick()
{
    Tfrm_Find dialog(navigator(), this);
    dialog.exec();
}

// show() returns at once, so the window is made with new; a local object, as in mnu_FindClick,
// would be gone when this method ends. Each call makes another window, whether it comes from the
// menu or from the card opener's request.
void Tfrm_VLMMain::mnu_ViewThumbnailsClick()
{
    (new Tfrm_Thumb(navigator(), this))->show();
}
