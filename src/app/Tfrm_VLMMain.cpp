#include "app/Tfrm_VLMMain.h"

#include "app/CommandTable.h"
#include "app/ProgramFolder.h"
#include "app/ShellServices.h"
#include "app/UserPrompts.h"
#include "app/VellomaApplication.h"
#include "app/VellomaError.h"
#include "settings/FormPlacement.h"
#include "settings/PaneSizes.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QWidget* MakePane(const QString& name, QWidget* content)
{
    auto* pane = new QWidget;
    pane->setObjectName(name);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return pane;
}

} // namespace

Tfrm_VLMMain::Tfrm_VLMMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm_VLMMain"));
    setWindowTitle(QStringLiteral("Velloma"));
    resize(DesignedSize);
    m_commands = new CommandTable(this);
    buildPanes();
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &Tfrm_VLMMain::Timer1Timer);
    bindCommands();
    FormCreate();
}

Tfrm_VLMMain::~Tfrm_VLMMain() = default;

QString Tfrm_VLMMain::LibraryRoot()
{
    return PathIn(ProgramFolder(), QStringLiteral("Cards And Stationery"));
}

void Tfrm_VLMMain::buildPanes()
{
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setAccessibleName(QStringLiteral("Card folders"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setIndentation(19);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setAccessibleName(QStringLiteral("Cards"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_canvas = new QFrame;
    m_canvas->setObjectName(QStringLiteral("Panel1"));
    m_canvas->setAccessibleName(QStringLiteral("Card picture"));
    m_canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_canvas->setAutoFillBackground(true);
    m_canvas->setBackgroundRole(QPalette::Dark);

    m_upper = new QSplitter(Qt::Horizontal);
    m_upper->setObjectName(QStringLiteral("SSSplitter1Upper"));
    m_upper->addWidget(MakePane(QStringLiteral("Pane A"), m_tree));
    m_upper->addWidget(MakePane(QStringLiteral("Pane B"), m_list));
    m_upper->setSizes({159, 425});

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(MakePane(QStringLiteral("Pane C"), m_canvas));
    m_splitter->setSizes({134, 201});
    m_splitter->setChildrenCollapsible(false);

    // The splitter keeps its designed size until the window is shown, then fills the window.
    m_paneHost = new QWidget;
    m_splitter->setParent(m_paneHost);
    m_splitter->setGeometry(0, 0, 594, 345);
    setCentralWidget(m_paneHost);
}

void Tfrm_VLMMain::bindCommands()
{
    m_commands->bind(QStringLiteral("ExitVelloma1Click"), [this] { ExitVelloma1Click(); });
    m_commands->bind(QStringLiteral("Contents1Click"), [this] { Contents1Click(); });
    m_commands->bind(QStringLiteral("mnu_TechSupportClick"), [this] { mnu_TechSupportClick(); });
    m_commands->bind(QStringLiteral("TarselOnlineForum1Click"), [this] { TarselOnlineForum1Click(); });
    m_commands->bind(QStringLiteral("OrvendaGreetingCards1Click"),
                     [this] { OrvendaGreetingCards1Click(); });
}

void Tfrm_VLMMain::FormCreate()
{
    m_loading = true;
    // The grab and drag hands are Qt's own cursors (m_grabCursor, m_dragCursor).
    // No mail program of the two kinds exists on this platform: Outlook Express mode.
    m_useOutlookExpress = true;
    QDir().mkpath(LibraryRoot());
    RestoreFormPlacement(ProductKey, this, QStringLiteral("Main Form"), true, true);
}

void Tfrm_VLMMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_VLMMain::FormShow()
{
    m_timer1->start();
    RestorePaneSizes({{Settings::MainPaneAWidth, m_upper, 0}, {Settings::MainPaneCHeight, m_splitter, 1}});
    auto* layout = new QHBoxLayout(m_paneHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

void Tfrm_VLMMain::Timer1Timer()
{
    try {
        show();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        fillFontNames();
        if (auto* app = qobject_cast<VellomaApplication*>(QCoreApplication::instance())) {
            const QString program = QCoreApplication::applicationFilePath();
            app->setHelpFile(QFileInfo(program).path() + QLatin1Char('/')
                             + QFileInfo(program).completeBaseName() + QStringLiteral(".hlp"));
        }
    } catch (const std::exception&) {
        ShowMessageBox(QStringLiteral("Error occurred!"), MessageStyle::Ok);
    }
    m_loading = false;
    Q_EMIT startupFinished();
}

void Tfrm_VLMMain::fillFontNames()
{
    QComboBox* box = m_commands->fontNameBox();
    box->clear();
    box->addItems(QFontDatabase::families());
}

void Tfrm_VLMMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void Tfrm_VLMMain::FormClose()
{
    SaveFormPlacement(ProductKey, this, QStringLiteral("Main Form"), true, true);
    SavePaneSizes({{Settings::MainPaneAWidth, m_upper, 0}, {Settings::MainPaneCHeight, m_splitter, 1}});
}

void Tfrm_VLMMain::ExitVelloma1Click()
{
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
