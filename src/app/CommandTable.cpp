/*
 * Turns static tables of command rows into the main window's menu bar, popup menus and formatting
 * tool bar, and later connects the commands to code. The constructor builds all three at once, and
 * each command row passes through makeAction, which files the new action under its object name
 * and, if it has one, under its handler name. Other code then calls bind with a handler name to
 * enable and connect every action filed under it, or looks up an action or popup by object name. A
 * row with a handler stays greyed out until that bind call, so binding has to follow construction.
 */
#include "app/CommandTable.h"

#include "platform/Accessibility.h"
#include "ui/ImageList.h"
#include "ui/RunShowingErrors.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

// Stands outside the unnamed namespace because the member function makeAction takes it as a
// parameter: a type of the same name inside that namespace would be a different type from the one
// the class declares.
struct CommandRow {
    // Key of the action in m_actions, which the menus, popups and tool bar share, so a command's
    // name must be unique across all the tables. That is why the popup rows end in 1 where the
    // main menu has the same command, as in mnu_Find and mnu_Find1. The "|" rows never reach
    // makeAction and may repeat.
    const char* name;
    const char* caption; // nullptr: a separator
    // Key for bind. Several rows may share it, and one bind call then serves them all; nullptr
    // means nothing is to be bound and the item is enabled from the start, as for CancelMenu1.
    const char* handler;
    // May hold several key sequences parted by "; ", as in "Ctrl+Shift+Z; Ctrl+Y", which gives one
    // action two shortcuts. nullptr gives none.
    const char* shortcut;
    int picture; // image list number, -1 for none
};

namespace {

struct MenuRows {
    const char* name;
    const char* title;
    // An initializer_list only points at its rows. The tables are constants at namespace scope, so
    // the rows live as long as the program; a MenuRows filled inside a function and returned would
    // be left pointing at dead rows.
    std::initializer_list<CommandRow> rows;
};

// The command table is aligned by hand, one row per command.
// clang-format off
const MenuRows MainMenus[] = {
    {"mnu_Folder", QT_TRANSLATE_NOOP("CommandTable", "&Folder"),
     {{"mnu_NewFolder", QT_TRANSLATE_NOOP("CommandTable", "&New..."), "mnu_NewFolderClick", nullptr, -1},
      {"mnu_EditFolder", QT_TRANSLATE_NOOP("CommandTable", "&Edit"), "mnu_EditFolderClick", nullptr, -1},
      {"N2", nullptr, nullptr, nullptr, -1},
      {"mnu_DeleteFolder", QT_TRANSLATE_NOOP("CommandTable", "&Delete"), "mnu_DeleteFolderClick", nullptr, -1},
      {"N6", nullptr, nullptr, nullptr, -1},
      {"ExitVelloma1", QT_TRANSLATE_NOOP("CommandTable", "E&xit Velloma"), "ExitVelloma1Click", nullptr, -1}}},
    {"mnu_Greeting", QT_TRANSLATE_NOOP("CommandTable", "&Greeting"),
     {{"mnu_NewGreeting", QT_TRANSLATE_NOOP("CommandTable", "&New Greeting Cards"), "mnu_NewGreetingClick", nullptr, -1},
      {"mnu_EditGreeting", QT_TRANSLATE_NOOP("CommandTable", "&Edit"), "mnu_EditGreetingClick", nullptr, -1},
      {"N11", nullptr, nullptr, nullptr, -1},
      {"mnu_DeleteGreeting", QT_TRANSLATE_NOOP("CommandTable", "&Delete"), "mnu_DeleteGreetingClick", nullptr, -1},
      {"N8", nullptr, nullptr, nullptr, -1},
      {"mnu_NewTextbox", QT_TRANSLATE_NOOP("CommandTable", "New &Textbox"), "NewTextbox1Click", nullptr, -1},
      {"mnu_EditTextbox", QT_TRANSLATE_NOOP("CommandTable", "&Edit Textbox"), "EditTextbox1Click", nullptr, -1},
      {"mnu_DeleteTextbox", QT_TRANSLATE_NOOP("CommandTable", "De&lete Textbox"), "DeleteTextbox1Click", nullptr, -1},
      {"N4", nullptr, nullptr, nullptr, -1},
      {"mnu_NewPicturebox", QT_TRANSLATE_NOOP("CommandTable", "New &Picturebox"), "mnu_NewPictureboxClick", nullptr, -1},
      {"mnu_DeletePicturebox", QT_TRANSLATE_NOOP("CommandTable", "Delete Picturebox"), "mnu_DeletePictureboxClick", nullptr, -1},
      {"N14", nullptr, nullptr, nullptr, -1},
      {"mnu_Find", QT_TRANSLATE_NOOP("CommandTable", "&Find by Keyword or Artist"), "mnu_FindClick", "Ctrl+F", -1},
      {"mnu_SendGreeting", QT_TRANSLATE_NOOP("CommandTable", "&Send Greeting"), "btn_MailClick", "Ctrl+G", -1},
      {"N16", nullptr, nullptr, nullptr, -1},
      {"mnu_Print", QT_TRANSLATE_NOOP("CommandTable", "&Print..."), "mnu_PrintClick", "Ctrl+P", -1},
      {"mnu_PrintPreview", QT_TRANSLATE_NOOP("CommandTable", "Print Pre&view..."), "mnu_PrintPreviewClick", nullptr, -1},
      {"mnu_ExportPdf", QT_TRANSLATE_NOOP("CommandTable", "Export as P&DF..."), "mnu_ExportPdfClick", nullptr, -1}}},
    {"mnu_Edit", QT_TRANSLATE_NOOP("CommandTable", "&Edit"),
     {{"mnu_Undo", QT_TRANSLATE_NOOP("CommandTable", "&Undo"), "mnu_UndoClick", "Ctrl+Z", -1},
      {"mnu_Redo", QT_TRANSLATE_NOOP("CommandTable", "&Redo"), "mnu_RedoClick", "Ctrl+Shift+Z; Ctrl+Y", -1},
      {"N17", nullptr, nullptr, nullptr, -1},
      {"mnu_RevertCard", QT_TRANSLATE_NOOP("CommandTable", "Re&vert Card..."), "mnu_RevertCardClick", nullptr, -1}}},
    {"mnu_Tools", QT_TRANSLATE_NOOP("CommandTable", "&Tools"),
     {{"mnu_InstallPack", QT_TRANSLATE_NOOP("CommandTable", "Install Greeting Card Pack..."), "mnu_InstallPackClick", nullptr, -1},
      {"N1", nullptr, nullptr, nullptr, -1},
      {"mnu_ViewThumbnails", QT_TRANSLATE_NOOP("CommandTable", "&View Thumbnails..."), "mnu_ViewThumbnailsClick", nullptr, -1},
      {"mnu_SentCards", QT_TRANSLATE_NOOP("CommandTable", "Sent &Cards..."), "mnu_SentCardsClick", nullptr, -1},
      {"mnu_SpellCheck", QT_TRANSLATE_NOOP("CommandTable", "&Spell Check..."), "btn_SpellClick", "F7", -1},
      {"N9", nullptr, nullptr, nullptr, -1},
      {"mnu_Options", QT_TRANSLATE_NOOP("CommandTable", "&Options..."), "mnu_OptionsClick", "Ctrl+O", -1}}},
    {"mnu_Help", QT_TRANSLATE_NOOP("CommandTable", "&Help"),
     {{"Contents1", QT_TRANSLATE_NOOP("CommandTable", "Contents"), "Contents1Click", "F1", -1},
      {"N5", nullptr, nullptr, nullptr, -1},
      {"mnu_TechSupport", QT_TRANSLATE_NOOP("CommandTable", "Velloma Technical Support"), "mnu_TechSupportClick", nullptr, -1},
      {"TarselOnlineForum1", QT_TRANSLATE_NOOP("CommandTable", "Velloma Web Site"), "TarselOnlineForum1Click", nullptr, -1},
      {"N10", nullptr, nullptr, nullptr, -1},
      {"OrvendaGreetingCards1", QT_TRANSLATE_NOOP("CommandTable", "Orvenda Greeting Cards"), "OrvendaGreetingCards1Click", nullptr, -1},
      {"N7", nullptr, nullptr, nullptr, -1},
      {"AboutVelloma1", QT_TRANSLATE_NOOP("CommandTable", "About Velloma"), "AboutVelloma1Click", nullptr, -1}}},
};

// The titles are nullptr because buildPopups never reads them. The folder and list popups reuse
// handler names of the main menu, so they need no bind calls of their own; the two commands of
// pop_Drop do.
const MenuRows Popups[] = {
    {"pop_Folder", nullptr,
     {{"mnu_NewFolder1", QT_TRANSLATE_NOOP("CommandTable", "&New..."), "mnu_NewFolderClick", nullptr, -1},
      {"mnu_EditFolder1", QT_TRANSLATE_NOOP("CommandTable", "&Edit"), "mnu_EditFolderClick", nullptr, -1},
      {"N12", nullptr, nullptr, nullptr, -1},
      {"mnu_DeleteFolder1", QT_TRANSLATE_NOOP("CommandTable", "&Delete"), "mnu_DeleteFolderClick", nullptr, -1}}},
    {"pop_ListView", nullptr,
     {{"mnu_NewGreeting1", QT_TRANSLATE_NOOP("CommandTable", "&New Greeting Cards"), "mnu_NewGreetingClick", nullptr, -1},
      {"mnu_EditGreeting1", QT_TRANSLATE_NOOP("CommandTable", "&Edit"), "mnu_EditGreetingClick", nullptr, -1},
      {"N13", nullptr, nullptr, nullptr, -1},
      {"mnu_DeleteGreeting1", QT_TRANSLATE_NOOP("CommandTable", "&Delete"), "mnu_DeleteGreetingClick", nullptr, -1},
      {"N15", nullptr, nullptr, nullptr, -1},
      {"mnu_Find1", QT_TRANSLATE_NOOP("CommandTable", "&Find by Keyword or Artist"), "mnu_FindClick", "Ctrl+F", -1}}},
    // Shown by the program after cards are dropped on the tree, never by a right click.
    {"pop_Drop", nullptr,
     {{"mnu_MoveListItems", QT_TRANSLATE_NOOP("CommandTable", "Move selected items here"), "mnu_MoveListItemsClick", nullptr, -1},
      {"mnu_CopyListItems", QT_TRANSLATE_NOOP("CommandTable", "Copy selected items here"), "mnu_CopyListItemsClick", nullptr, -1},
      {"N3", nullptr, nullptr, nullptr, -1},
      {"CancelMenu1", QT_TRANSLATE_NOOP("CommandTable", "Cancel Menu"), nullptr, nullptr, -1}}},
};

// Tool bar, left to right; "|" rows are separators, "ComboBox1"/"ComboBox2" the font boxes.
const CommandRow ToolBarRows[] = {
    {"btn_NewTextBox", QT_TRANSLATE_NOOP("CommandTable", "Insert new text box"), "NewTextbox1Click", nullptr, 19},
    {"btn_Picturebox", QT_TRANSLATE_NOOP("CommandTable", "Insert New Picturebox"), "mnu_NewPictureboxClick", nullptr, 18},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_Mail", QT_TRANSLATE_NOOP("CommandTable", "Send selected card"), "btn_MailClick", nullptr, 9},
    {"btn_Print", QT_TRANSLATE_NOOP("CommandTable", "Print card"), "mnu_PrintClick", nullptr, 21},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_Undo", QT_TRANSLATE_NOOP("CommandTable", "Undo"), "mnu_UndoClick", nullptr, 22},
    {"btn_Redo", QT_TRANSLATE_NOOP("CommandTable", "Redo"), "mnu_RedoClick", nullptr, 23},
    {"|", nullptr, nullptr, nullptr, -1},
    {"ComboBox1", QT_TRANSLATE_NOOP("CommandTable", "Font Name"), nullptr, nullptr, -1},
    {"|", nullptr, nullptr, nullptr, -1},
    {"ComboBox2", QT_TRANSLATE_NOOP("CommandTable", "Font Size"), nullptr, nullptr, -1},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_Bold", QT_TRANSLATE_NOOP("CommandTable", "Bold"), "btn_BoldClick", nullptr, 0},
    {"btn_Italic", QT_TRANSLATE_NOOP("CommandTable", "Italic"), "btn_ItalicClick", nullptr, 1},
    {"btn_Underline", QT_TRANSLATE_NOOP("CommandTable", "Underline"), "btn_UnderlineClick", nullptr, 2},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_FontColor", QT_TRANSLATE_NOOP("CommandTable", "Text Color"), "btn_FontColorClick", nullptr, 6},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_LAlign", QT_TRANSLATE_NOOP("CommandTable", "Left Align"), "btn_LAlignClick", nullptr, 3},
    {"btn_CAlign", QT_TRANSLATE_NOOP("CommandTable", "Center Align"), "btn_CAlignClick", nullptr, 4},
    {"btn_RAlign", QT_TRANSLATE_NOOP("CommandTable", "Right Align"), "btn_RAlignClick", nullptr, 5},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_Spell", QT_TRANSLATE_NOOP("CommandTable", "Spell Check"), "btn_SpellClick", nullptr, 10},
    {"|", nullptr, nullptr, nullptr, -1},
    {"btn_ListView", QT_TRANSLATE_NOOP("CommandTable", "List View"), "btn_ListViewClick", nullptr, 13},
    {"btn_DetailView", QT_TRANSLATE_NOOP("CommandTable", "Detail View"), "btn_DetailViewClick", nullptr, 14},
};
// clang-format on

QString Text(const char* text)
{
    // Latin-1 is enough because names, handlers and shortcuts are plain ASCII. Captions go through
    // tr instead.
    return QString::fromLatin1(text);
}

} // namespace

CommandTable::CommandTable(QMainWindow* window)
    : QObject(window)
{
    buildMenus(window);
    buildPopups(window);
    buildToolBar(window);
}

// Makes one action, owned by the main window through parent(), and files it for action() and
// bind(). The caption must not be nullptr, so callers sort out separators first.
QAction* CommandTable::makeAction(const CommandRow& row)
{
    // The caption is translated here, at run time; QT_TRANSLATE_NOOP in the tables only marks the
    // text for extraction, and its context must stay the one this class's tr looks in.
    auto* action = new QAction(tr(row.caption), parent());
    action->setObjectName(Text(row.name));
    if (row.shortcut)
        action->setShortcuts(QKeySequence::listFromString(Text(row.shortcut)));
    // Picture 0 is a real one (btn_Bold), so the test is against -1 and not for a non-zero number.
    if (row.picture >= 0) {
        action->setIcon(ImageListIcon(row.picture));
        // Only tool bar rows have pictures, and their captions carry no & marks, so the caption
        // can be shown as the tip unchanged.
        action->setToolTip(tr(row.caption));
    }
    // Disabled until its handler is bound; an item without a handler does nothing by design.
    action->setEnabled(!row.handler);
    // A second row with the same name would replace the first here: the first action would still
    // show in its menu, but action() could no longer find it.
    m_actions.insert(action->objectName(), action);
    if (row.handler)
        m_byHandler.insert(Text(row.handler), action);
    return action;
}

void CommandTable::buildMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuRows& menuRows : MainMenus) {
        QMenu* menu = bar->addMenu(tr(menuRows.title));
        menu->setObjectName(Text(menuRows.name));
        for (const CommandRow& row : menuRows.rows) {
            // A missing caption marks a separator. It gets its object name but is not filed in
            // m_actions, so action("N2") finds nothing.
            if (row.caption)
                menu->addAction(makeAction(row));
            else
                menu->addSeparator()->setObjectName(Text(row.name));
        }
    }
}

void CommandTable::buildPopups(QMainWindow* window)
{
    for (const MenuRows& menuRows : Popups) {
        // Belongs to the window but is attached to nothing; whoever wants it fetches it with
        // popup() and shows it.
        auto* menu = new QMenu(window);
        menu->setObjectName(Text(menuRows.name));
        for (const CommandRow& row : menuRows.rows) {
            if (row.caption)
                menu->addAction(makeAction(row));
            else
                menu->addSeparator()->setObjectName(Text(row.name));
        }
        m_popups.insert(menu->objectName(), menu);
    }
}

void CommandTable::buildToolBar(QMainWindow* window)
{
    m_toolBar = window->addToolBar(tr("Formatting"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    // An action group is exclusive by default: checking one of its buttons unchecks the others.
    // The view and the alignment therefore each need a group of their own.
    m_viewButtons = new QActionGroup(this);
    m_alignButtons = new QActionGroup(this);
    for (const CommandRow& row : ToolBarRows) {
        const QString name = Text(row.name);
        // The tool bar tells separators by name, not by a missing caption as the menus do.
        if (name == QLatin1String("|")) {
            m_toolBar->addSeparator();
        } else if (name.startsWith(QLatin1String("ComboBox"))) {
            auto* box = new QComboBox(m_toolBar);
            box->setObjectName(name);
            box->setToolTip(tr(row.caption));
            box->setEditable(true);
            SetComboBoxName(box, tr(row.caption));
            // The font boxes are not actions, so bind never enables them; that has to be done on
            // the boxes themselves.
            box->setEnabled(false);
            m_toolBar->addWidget(box);
            (name == QLatin1String("ComboBox1") ? m_fontName : m_fontSize) = box;
        } else {
            // This local variable hides the member function action() within the branch; the calls
            // below the loop reach the function again.
            QAction* action = makeAction(row);
            m_toolBar->addAction(action);
            if (name == QLatin1String("btn_ListView") || name == QLatin1String("btn_DetailView")) {
                action->setCheckable(true);
                m_viewButtons->addAction(action);
            } else if (name.endsWith(QLatin1String("Align"))) {
                // The test is on the end of the name, so a new tool bar row ending in Align would
                // join this exclusive group too.
                action->setCheckable(true);
                m_alignButtons->addAction(action);
            } else if (name == QLatin1String("btn_Bold") || name == QLatin1String("btn_Italic")
                || name == QLatin1String("btn_Underline")) {
                // These three join no group, since text can be bold, italic and underlined at
                // once.
                action->setCheckable(true);
            }
        }
    }
    // Relies on the table holding both ComboBox1 and ComboBox2, as the loop is the only place here
    // that sets the two pointers.
    m_fontName->setMinimumContentsLength(10);
    // The width follows the minimum length set above, not the longest item, so a long font name
    // cannot stretch the tool bar.
    m_fontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontSize->setMinimumContentsLength(2);
    m_fontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (int size : { 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 36, 42, 48, 72 })
        m_fontSize->addItem(QString::number(size));
    // In an editable box this sets only the text of the edit field. The current index does not
    // move to the item 16, so the size must be read from the text.
    m_fontSize->setCurrentText(QStringLiteral("16"));
    // Must come after the loop, which files the action and makes it checkable. setChecked emits
    // toggled but not triggered, and bind listens to triggered, so showing a state this way never
    // runs a handler.
    action(QStringLiteral("btn_DetailView"))->setChecked(true);
    action(QStringLiteral("btn_LAlign"))->setChecked(true);
    // The arrow that shows the buttons a narrow window leaves out.
    if (auto* more = m_toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More tools"));
}

QAction* CommandTable::action(const QString& objectName) const
{
    // An unknown name gives nullptr, and so does the name of a separator, a menu or a font box.
    return m_actions.value(objectName);
}

QMenu* CommandTable::popup(const QString& objectName) const
{
    return m_popups.value(objectName);
}

// Enables and connects every action whose row names this handler: "btn_MailClick" reaches both
// mnu_SendGreeting and btn_Mail. A name found in no row does nothing and gives no sign of it, so a
// misspelt one shows only as an item that stays grey.
void CommandTable::bind(const QString& handler, std::function<void()> run)
{
    const QList<QAction*> actions = m_byHandler.values(handler);
    for (QAction* action : actions) {
        action->setEnabled(true);
        // Each connection keeps its own copy of run, so whatever run refers to must live as long
        // as this table. Binding the same handler twice adds a second connection, and one click
        // would then run both. The checked state that triggered passes is dropped; a handler that
        // needs it can ask the action, which has already switched by then.
        connect(action, &QAction::triggered, this, [run] { RunShowingErrors(run); });
    }
}
