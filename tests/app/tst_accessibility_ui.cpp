/*
 * Drives the program's windows through Qt's accessibility tree and with simulated keys. Before
 * each test, init lays out a fresh card folder and shows the main window on it; openWindow makes
 * the other windows by name. Two recursive walks over the tree collect unnamed controls, or the
 * name and value of elements with one role. The remaining tests press keys and check focus,
 * highlight, menus and the open card, or follow the focus chain.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "browse/Tfrm_Find.h"
#include "browse/Tfrm_Thumb.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/ScriptedPrompts.h"
#include "common/StandInPasswordStore.h"
#include "common/TestEnvironment.h"
#include "common/WhenModal.h"
#include "editor/CardCanvas.h"
#include "library/LibraryPane.h"
#include "mail/AolEdition.h"
#include "mail/Tfrm_MailAccount.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_Options.h"
#include "packs/Tfrm_New.h"
#include "packs/Tfrm_Pack.h"
#include "platform/HelpViewer.h"

#include <QAccessible>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The roles a person acts on: each must say what it is for.
bool IsInteractive(QAccessible::Role role)
{
    // A role left out here, such as StaticText, may go unnamed without failing a test. A role
    // added here is demanded of every window that everyControlIsNamed opens.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::Link:
    case QAccessible::ToolBar:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Identifies an element in a failure message: the role's number, then object name and class.
// Elements without a QObject of their own, as item view cells are, show as "(item)".
QString Describe(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QStringLiteral("%1 %2")
        .arg(int(node->role()))
        .arg(object ? object->objectName() + QLatin1Char(' ')
                    + QLatin1String(object->metaObject()->className())
                    : QStringLiteral("(item)"));
}

// Walks depth first and appends to unnamed. A null or invisible node ends its branch, so the
// children of a hidden element are not checked; the depth limit stops a tree that loops back on
// itself.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth = 0)
{
    if (!node || depth > 50 || node->state().invisible)
        return;
    // The mnemonic mark and outer blanks do not count as a name: "&" or " " becomes empty and is
    // reported, while "&Send" becomes "Send" and passes.
    const QString name = node->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed();
    if (IsInteractive(node->role()) && name.isEmpty())
        unnamed << Describe(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), unnamed, depth + 1);
}

// Every shown interactive element of a window that has no name.
QStringList UnnamedControls(QWidget* window)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

// The names and values of the elements of a window with this role.
QStringList NamesWithRole(QAccessibleInterface* node, QAccessible::Role role, int depth = 0)
{
    QStringList names;
    if (!node || depth > 50 || node->state().invisible)
        return names;
    // Joins name and value, so an element without a value ends in "=". Unlike CollectUnnamed, this
    // keeps any "&" in the name.
    if (node->role() == role)
        names << node->text(QAccessible::Name) + QLatin1Char('=') + node->text(QAccessible::Value);
    for (int i = 0; i < node->childCount(); ++i)
        names << NamesWithRole(node->child(i), role, depth + 1);
    return names;
}

} // namespace

// The windows as a screen reader meets them: every control it can act on has a name.
class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void cardPartsAreNamed();
    void keysOpenTheHighlightedEntry();
    void escapeClosesSideWindows();
    void altLetterOpensMenusFromTheTextEditor();
    void keyboardAloneReachesTheSendDialog();
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();

private:
    std::unique_ptr<QWidget> openWindow(const QString& which);

    // Declared before m_main and so destroyed after it: the main window is gone before its
    // environment is.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_main;
    // As members, this and m_result outlive the windows that openWindow passes them to, which are
    // locals of the tests.
    StandInPasswordStore m_passwords;
    MailCardResult m_result;
};

// Qt Test calls this before each test function and again for each data row, so no row sees what an
// earlier one changed.
void AccessibilityTest::init()
{
    // The old window goes first, so it is not alive while the environment is reset.
    m_main.reset();
    m_env.reset();
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    // The tests count on this card being open at the start. Its text box and picture box are the
    // parts that cardPartsAreNamed looks for.
    MakeCard(folder + QStringLiteral("/Roses.vlm"), SolidPicture(400, 300),
        "[Textbox1]\r\nVisible=Yes\r\nLeft=10\r\nTop=10\r\nWidth=200\r\nHeight=60\r\n"
        "Text=Happy birthday\r\n[Picturebox1]\r\nVisible=Yes\r\nLeft=50\r\nTop=150\r\n");
    MakeCard(folder + QStringLiteral("/Tulips.vlm"), SolidPicture(300, 200), QByteArray());
    // Zoo lies beside Cards, one Down key away in the tree. Lion has no text box, which the New
    // Textbox step of the keyboard test needs.
    MakeCard(m_env.programFolder() + QStringLiteral("/Cards And Stationery/Zoo/Lion.vlm"),
        SolidPicture(300, 200), QByteArray());
    m_main = ShowMainWindowAtCardsFolder();
}

// Gives null for "main" and for a name it does not know; everyControlIsNamed then falls back to
// m_main.
std::unique_ptr<QWidget> AccessibilityTest::openWindow(const QString& which)
{
    std::unique_ptr<QWidget> window;
    if (which == QLatin1String("send"))
        window = std::make_unique<Tfrm_MailCard>(nullptr, AolEdition(), MailMode {}, m_result);
    else if (which == QLatin1String("options"))
        window = std::make_unique<Tfrm_Options>();
    else if (which == QLatin1String("find"))
        window = std::make_unique<Tfrm_Find>(m_main->navigator(), nullptr);
    else if (which == QLatin1String("thumbnails"))
        window = std::make_unique<Tfrm_Thumb>(m_main->navigator(), nullptr);
    else if (which == QLatin1String("packs"))
        window = std::make_unique<Tfrm_Pack>();
    else if (which == QLatin1String("new card"))
        window = std::make_unique<Tfrm_New>(m_main->navigator(), nullptr);
    else if (which == QLatin1String("mail account"))
        window = std::make_unique<Tfrm_MailAccount>(nullptr, m_passwords);
    else if (which == QLatin1String("help"))
        window = std::make_unique<HelpViewer>();
    if (window) {
        // The unique_ptr owns the window. If closing deleted it, the checks after Escape would
        // read a freed object and the pointer would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Delivers the events that showing the window has queued, before a test inspects it.
        QCoreApplication::processEvents();
    }
    return window;
}

void AccessibilityTest::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("which");
    for (const char* which : { "main", "send", "options", "find", "thumbnails", "packs", "new card",
             "help", "mail account" })
        QTest::newRow(which) << QString::fromLatin1(which);
}

void AccessibilityTest::everyControlIsNamed()
{
    QFETCH(QString, which);
    std::unique_ptr<QWidget> window = openWindow(which);
    QWidget* shown = window ? window.get() : m_main.get();
    const QStringList unnamed = UnnamedControls(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String("; "))));
    // The window itself is checked apart, since the Window and Dialog roles are not in
    // IsInteractive and CollectUnnamed passes over them.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(!top->text(QAccessible::Name).isEmpty());
    QVERIFY2(top->role() == QAccessible::Window || top->role() == QAccessible::Dialog,
        qPrintable(QString::number(top->role())));
}

void AccessibilityTest::cardPartsAreNamed()
{
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(m_main.get());
    const QStringList texts = NamesWithRole(top, QAccessible::StaticText);
    // The list's contains compares whole entries, so a wrong value fails as much as a wrong name.
    QVERIFY2(texts.contains(QStringLiteral("Text box 1=Happy birthday")),
        qPrintable(texts.join(QLatin1String("; "))));
    const QStringList pictures = NamesWithRole(top, QAccessible::Graphic);
    QVERIFY2(pictures.contains(QStringLiteral("Picture box 1=")),
        qPrintable(pictures.join(QLatin1String("; "))));
    QVERIFY2(pictures.contains(QStringLiteral("Card: Roses=")),
        qPrintable(pictures.join(QLatin1String("; "))));
    const QStringList bars = NamesWithRole(top, QAccessible::ToolBar);
    QVERIFY2(
        bars.contains(QStringLiteral("Formatting=")), qPrintable(bars.join(QLatin1String("; "))));
}

// The arrows only move the highlight; Enter (or Space in the list) opens what is highlighted,
// and Shift+F10 opens the pop-up menu.
void AccessibilityTest::keysOpenTheHighlightedEntry()
{
    QTreeWidget* list = m_main->library()->list();
    // A copy of the path, kept to tell later whether Roses is still open or open again.
    const QString opened = m_main->state().OpenCard.CardFile;
    QVERIFY(opened.endsWith(QLatin1String("/Roses.vlm")));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Tulips.vlm"));
    QCOMPARE(m_main->state().OpenCard.CardFile, opened);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_main->state().OpenCard.CardFile.endsWith(QLatin1String("/Tulips.vlm")));
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(m_main->state().OpenCard.CardFile, opened);

    // Fetched before the key is pressed, so that the test can watch this very menu appear.
    QMenu* menu = m_main->commands()->popup(QStringLiteral("pop_ListView"));
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    QTreeWidget* tree = m_main->library()->tree();
    tree->setFocus();
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Cards"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Zoo"));
    const auto listed = [list](const char* card) {
        return !list->findItems(QLatin1String(card), Qt::MatchExactly).isEmpty();
    };
    QVERIFY(listed("Roses.vlm") && !listed("Lion.vlm")); // not opened yet
    // Key_Enter is the keypad's key; the list above was tried with Key_Return.
    QTest::keyClick(tree, Qt::Key_Enter);
    QVERIFY(!listed("Roses.vlm") && listed("Lion.vlm"));
}

// Closes each window twice, by Escape and then by Ctrl+W. The second round shows the same object
// again, which works because openWindow turned off deletion on close.
void AccessibilityTest::escapeClosesSideWindows()
{
    for (const char* which : { "thumbnails", "help", "find" }) {
        std::unique_ptr<QWidget> window = openWindow(QLatin1String(which));
        // Qt matches a window's shortcuts only while that window is active.
        QApplication::setActiveWindow(window.get());
        QVERIFY(window->isVisible());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), which);
        window->show();
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY2(!window->isVisible(), which);
    }
}

void AccessibilityTest::altLetterOpensMenusFromTheTextEditor()
{
    m_main->activateWindow();
    QApplication::setActiveWindow(m_main.get());
    // Starts editing the text box of Roses; the wait for focus below makes sure the key goes to an
    // editor in use.
    m_main->commands()->action(QStringLiteral("mnu_EditTextbox"))->trigger();
    const TextBoxGroup box = m_main->canvas()->textBox(1);
    QTRY_VERIFY(box.memo->hasFocus());
    // Taken before Alt+G and compared at the end: the letter must open the menu without being
    // typed into the card.
    const QString text = box.memo->toPlainText();
    QMenu* greeting = m_main->findChild<QMenu*>(QStringLiteral("mnu_Greeting"));
    QVERIFY(greeting);
    QTest::keyClick(box.memo, 'g', Qt::AltModifier); // with its text, as the desktop sends it
    QTRY_VERIFY(greeting->isVisible());
    greeting->close();
    QCOMPARE(box.memo->toPlainText(), text);
}

// Open a folder, open a card, type a message and send it, all from the keyboard.
void AccessibilityTest::keyboardAloneReachesTheSendDialog()
{
    ScriptedPrompts prompts; // answers Yes to "Create a new Textbox?"
    prompts.defaultAnswer = DialogAnswer::Yes;
    QApplication::setActiveWindow(m_main.get());
    QTreeWidget* tree = m_main->library()->tree();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down); // Zoo
    QTest::keyClick(tree, Qt::Key_Return);
    // Tab alone must lead from the tree to the list; the test sets no focus there itself.
    QTest::keyClick(tree, Qt::Key_Tab);
    QTreeWidget* list = m_main->library()->list();
    QTRY_VERIFY(list->hasFocus());
    // The folder opened with its first card highlighted and open; Enter keeps it open.
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Lion.vlm"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_main->state().OpenCard.CardFile.endsWith(QLatin1String("/Lion.vlm")));

    // The card has no text box yet: Greeting > New Textbox, then type into it.
    QTest::keyClick(list, Qt::Key_G, Qt::AltModifier);
    QMenu* greeting = m_main->findChild<QMenu*>(QStringLiteral("mnu_Greeting"));
    QTRY_VERIFY(greeting->isVisible());
    // T picks its entry at once, and the menu closes without Enter. E below fits two entries, so
    // it only moves the highlight and needs Return.
    QTest::keyClick(greeting, Qt::Key_T);
    QTRY_VERIFY(!greeting->isVisible());
    QTest::keyClick(list, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(greeting->isVisible());
    QTest::keyClick(greeting, Qt::Key_E); // "Edit", then "Edit Textbox"
    QTest::keyClick(greeting, Qt::Key_E);
    QTest::keyClick(greeting, Qt::Key_Return);
    const TextBoxGroup box = m_main->canvas()->textBox(1);
    QVERIFY(box);
    QTRY_VERIFY(box.memo->hasFocus());
    QTest::keyClicks(box.memo, QStringLiteral("Hello Lion"));

    QString shown;
    // Set up before Ctrl+G, as a modal dialog can hold up the key press until it closes. The
    // handler notes the dialog's class and rejects it; if none appears, shown stays empty and the
    // check below fails.
    WhenModal<QDialog>([&](QDialog* dialog) {
        shown = QLatin1String(dialog->metaObject()->className());
        dialog->reject();
    });
    QTest::keyClick(box.memo, Qt::Key_G, Qt::ControlModifier);
    // With no mail program here the card goes to the clipboard; with one, the send dialog opens.
    QTRY_VERIFY2(
        shown == QLatin1String("Tfrm_PasteCard") || shown == QLatin1String("Tfrm_MailCard"),
        qPrintable(shown));
    QVERIFY2(box.memo->toPlainText().contains(QLatin1String("Hello Lion")),
        qPrintable(box.memo->toPlainText())); // what the rendered card holds
}

void AccessibilityTest::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<QString>("which");
    // Each name must be one that openWindow knows: the test has no fallback and would start its
    // walk from a null window.
    for (const char* which : { "send", "options", "packs", "new card" })
        QTest::newRow(which) << QString::fromLatin1(which);
}

// Tab never goes back up to a row above the control it leaves.
void AccessibilityTest::tabFollowsTheReadingOrder()
{
    QFETCH(QString, which);
    std::unique_ptr<QWidget> window = openWindow(which);
    QStringList order;
    int lowestTop = -1;
    QWidget* control = window.get();
    // The focus chain is a ring, so the walk ends when it returns to the window; the step limit
    // bounds it otherwise.
    for (int step = 0; step < 200; ++step) {
        control = control->nextInFocusChain();
        if (control == window.get())
            break;
        // Skips what Tab would not stop at: controls that are hidden, disabled or without a tab
        // focus policy, and any outside this window.
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window.get())
            || !control->isEnabled() || !window->isAncestorOf(control))
            continue;
        const int top = control->mapTo(window.get(), QPoint(0, 0)).y();
        order << control->objectName() + QLatin1Char('@') + QString::number(top);
        // The 8 pixels match RowTolerance in TabOrder.cpp, where a row is read from the left
        // whatever the small differences in height. After a control at 100, one at 92 passes and
        // one at 91 fails.
        QVERIFY2(top >= lowestTop - 8, qPrintable(order.join(QLatin1String(", "))));
        lowestTop = std::max(lowestTop, top);
    }
    // Keeps a walk that met hardly any controls from passing.
    QVERIFY(order.size() > 2);
}

int main(int argc, char** argv)
{
    // The application object comes first, because no widget can be made without one. The result of
    // qExec becomes the exit code, zero when all tests pass.
    VellomaApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibility_ui.moc"
