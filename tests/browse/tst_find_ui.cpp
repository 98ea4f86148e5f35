/*
 * Drives the find dialog through its own widgets, looked up by object name, against a real main
 * window and a library of five small cards. A search starts with find(), which types a text and
 * clicks the button; what came of it is then read from the result rows, the stored settings and
 * the files on disk. QtTest runs init() and cleanup() around each test function and each data row,
 * so the environment and the window start afresh while a test may open several dialogs in turn.
 * The last test leaves the dialog aside and works on the remembered-texts list directly, and
 * main() runs the lot under the program's own application class.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "browse/FindResults.h"
#include "browse/Tfrm_Find.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "library/LibraryPane.h"
#include "mail/FrequentEntries.h"
#include "settings/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// The find dialog over a small library, with the main window it opens hits in.
class FindTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void searchListsHitsAndRemembersTexts();
    void choicesAndResultsComeBack();
    void stopAndCloseDuringASearch();
    void openingAResult_data();
    void openingAResult();
    void helpAndMenuCommand();
    void sortedFrequentEntries();

private:
    // The folder on disk is spelled with a capital "And", while the library tree shows "Cards and
    // Stationery"; the expected node paths in openingAResult_data() use the tree's spelling.
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    std::unique_ptr<Tfrm_Find> openDialog();
    void find(Tfrm_Find& dialog, const QString& text);
    QStringList rows(const Tfrm_Find& dialog) const;
    QByteArray frequentFile() const;
    QPushButton* button(const Tfrm_Find& dialog, const char* name) const;

    // Declared before m_window, so the window is destroyed first and never outlives the folders it
    // works in.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
};

// Gives each card the same artist, so a search by artist for "ann" hits all five, while a search
// by keywords tells them apart.
static QByteArray Keywords(const char* keywords)
{
    return QByteArray("[Main]\r\nKeywords=") + keywords + "\r\nArtist=Ann\r\n";
}

void FindTest::init()
{
    m_env.reset();
    const QImage picture = SolidPicture(120, 80);
    MakeCard(root() + QStringLiteral("/rootcard.vlm"), picture, Keywords("Root Card"));
    MakeCard(root() + QStringLiteral("/Birthday/apple.vlm"), picture, Keywords("fruit, RedApple"));
    MakeCard(root() + QStringLiteral("/Birthday/Zebra.vlm"), picture, Keywords("stripes"));
    MakeCard(root() + QStringLiteral("/Birthday/Kids/kid.vlm"), picture, Keywords("applesauce"));
    MakeCard(root() + QStringLiteral("/Anniversary/ann.vlm"), picture, Keywords("gold"));
    m_window = std::make_unique<Tfrm_VLMMain>();
    // wait() counts only signals that arrive while it runs, so start-up has to finish from the
    // event loop and not inside show(). If it takes longer than three seconds, init() fails and
    // QtTest skips the test function.
    QSignalSpy finished(m_window.get(), &Tfrm_VLMMain::startupFinished);
    m_window->show();
    QVERIFY(finished.wait(3000));
}

void FindTest::cleanup()
{
    m_window.reset();
}

// The caller owns the dialog, which works on the library and opener of m_window, so it has to be
// gone before cleanup() destroys the window. show() is used because exec() would block the test.
std::unique_ptr<Tfrm_Find> FindTest::openDialog()
{
    auto dialog = std::make_unique<Tfrm_Find>(
        LibraryNavigator(m_window->library(), m_window->opener()), m_window.get());
    dialog->show();
    return dialog;
}

// click() runs the search before it returns, so callers can read rows() on the next line. On a
// disabled button click() does nothing.
void FindTest::find(Tfrm_Find& dialog, const QString& text)
{
    dialog.findBox()->setCurrentText(text);
    button(dialog, "btn_Find")->click();
}

// Each row becomes "folder|file", column 1 before column 0: "Birthday|apple.vlm". A card in the
// root has an empty folder and gives "|rootcard.vlm".
QStringList FindTest::rows(const Tfrm_Find& dialog) const
{
    QStringList texts;
    for (int i = 0; i < dialog.results()->topLevelItemCount(); ++i)
        texts << dialog.results()->topLevelItem(i)->text(1) + QLatin1Char('|')
                + dialog.results()->topLevelItem(i)->text(0);
    return texts;
}

// A file that is missing or can't be opened reads as empty, just like a file with nothing in it.
QByteArray FindTest::frequentFile() const
{
    QFile file(Tfrm_Find::FrequentFindPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name must be that of an existing button: findChild() gives null for any other, and callers
// use the result at once.
QPushButton* FindTest::button(const Tfrm_Find& dialog, const char* name) const
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

void FindTest::searchListsHitsAndRemembersTexts()
{
    ScriptedPrompts prompts;
    auto dialog = openDialog();
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("rb_Artist"))->isChecked());
    dialog->findChild<QRadioButton*>(QStringLiteral("rb_Keywords"))->click();
    // The choice is stored by the click itself, before any search has run.
    QCOMPARE(Settings::FindLookAt.read(), QStringLiteral("Keywords"));

    // Matches inside words and whatever the case: "fruit, RedApple" and "applesauce" are hits,
    // "stripes" is not.
    find(*dialog, QStringLiteral("APPLE"));
    QStringList found = rows(*dialog);
    // Sorted so that the order of the walk doesn't matter. The backslash sorts before the bar,
    // which puts "Birthday\Kids" ahead of "Birthday".
    found.sort();
    QCOMPARE(found,
        (QStringList {
            QStringLiteral("Birthday\\Kids|kid.vlm"), QStringLiteral("Birthday|apple.vlm") }));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
        QStringLiteral("Results - 2"));
    QCOMPARE(Settings::FindLastFind.read(), QStringLiteral("APPLE"));

    // Texts differing in case get lines of their own, in first-use order; repeats add nothing.
    find(*dialog, QStringLiteral("apple"));
    find(*dialog, QStringLiteral("APPLE"));
    QCOMPARE(frequentFile(), QByteArray("APPLE\r\napple\r\n"));
    QCOMPARE(dialog->findBox()->count(), 2);

    // An empty text brings up the message and leaves the rest alone: the two rows, the remembered
    // texts and the last text searched for all stay.
    find(*dialog, QString());
    QCOMPARE(prompts.texts(), QStringList { Tfrm_Find::NothingEntered() });
    QCOMPARE(prompts.messages.first().style, MessageStyle(MessageIcon::Information));
    QCOMPARE(frequentFile(), QByteArray("APPLE\r\napple\r\n"));
    QCOMPARE(rows(*dialog).size(), 2);
    QCOMPARE(Settings::FindLastFind.read(), QStringLiteral("APPLE"));
}

void FindTest::choicesAndResultsComeBack()
{
    auto dialog = openDialog();
    dialog->findChild<QRadioButton*>(QStringLiteral("rb_Keywords"))->click();
    find(*dialog, QStringLiteral("card"));
    find(*dialog, QStringLiteral("apple"));
    find(*dialog, QStringLiteral("stripes"));
    QCOMPARE(rows(*dialog), QStringList { QStringLiteral("Birthday|Zebra.vlm") });
    // Only a searched text is remembered, so the next dialog must come up with "stripes" and three
    // entries, not with this one.
    dialog->findBox()->setCurrentText(QStringLiteral("typed, not searched"));
    button(*dialog, "btn_Close")->click();
    QVERIFY(!dialog->isVisible());
    dialog.reset();

    auto again = openDialog(); // as after a restart: everything comes from disk
    QCOMPARE(rows(*again), QStringList { QStringLiteral("Birthday|Zebra.vlm") });
    // The rows come back but the count doesn't: the label shows a number only after a search in
    // this dialog.
    QCOMPARE(
        again->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Results:"));
    QCOMPARE(again->findBox()->count(), 3);
    QCOMPARE(again->findBox()->currentText(), QStringLiteral("stripes"));
    QCOMPARE(again->findBox()->lineEdit()->selectedText(), QStringLiteral("stripes"));
    QVERIFY(again->findChild<QRadioButton*>(QStringLiteral("rb_Keywords"))->isChecked());
    QVERIFY(QDir(m_env.programFolder() + QStringLiteral("/temp")).exists());
}

void FindTest::stopAndCloseDuringASearch()
{
    auto dialog = openDialog();
    dialog->setInputIntervalMs(0); // the few cards here take less than a look
    dialog->findChild<QRadioButton*>(QStringLiteral("rb_Artist"))->click();
    QPushButton* findButton = button(*dialog, "btn_Find");
    // Both start as the opposite of what is expected, so the checks below fail if the delayed
    // click never happens.
    bool findEnabledMeanwhile = true;
    bool searchingMeanwhile = false;
    // The user clicks as soon as the search has begun; the walk lets the clicks through.
    auto clickDuringSearch = [&](const char* name) {
        // The zero timer leaves the click to the event loop, so it lands inside the running search
        // and not in the signal's handler. name is copied because the parameter is gone by the
        // time the signal comes; the other captures are locals that outlive the search.
        return connect(dialog.get(), &Tfrm_Find::searchStarted, this, [&, name] {
            QTimer::singleShot(0, this, [&, name] {
                findEnabledMeanwhile = findButton->isEnabled();
                searchingMeanwhile = dialog->isSearching();
                findButton->click(); // ignored while searching
                button(*dialog, name)->click();
            });
        });
    };
    const QMetaObject::Connection stop = clickDuringSearch("btn_Stop");
    find(*dialog, QStringLiteral("ann")); // every card is Ann's
    QVERIFY(searchingMeanwhile);
    QVERIFY(!findEnabledMeanwhile);
    QVERIFY(rows(*dialog).size() < 5);
    // A stopped search keeps the hits found so far and counts just those.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
        QStringLiteral("Results - %1").arg(rows(*dialog).size()));
    QVERIFY(findButton->isEnabled());
    QVERIFY(!dialog->isSearching());

    // Otherwise the next search would be stopped as well and could not reach all five cards.
    disconnect(stop);
    find(*dialog, QStringLiteral("ann"));
    QCOMPARE(rows(*dialog).size(), 5);

    clickDuringSearch("btn_Close");
    find(*dialog, QStringLiteral("ann"));
    QVERIFY(!dialog->isVisible());
    // Closing ends the search but still saves its hits. The hidden dialog is still owned here, so
    // its rows can be compared with the file.
    QCOMPARE(FindResults::Read(FindResults::FilePath()).size(), rows(*dialog).size());
}

void FindTest::openingAResult_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("shownNode"); // empty: the main window is unchanged
    QTest::addColumn<QString>("openedCard"); // empty: no row of the list selected
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("open selected")
        << QStringLiteral("Birthday\\Kids") << QStringLiteral("kid.vlm") << false
        << QStringLiteral("Cards and Stationery\\Birthday\\Kids")
        << QStringLiteral("Birthday/Kids/kid.vlm") << false;
    // A double-click leaves the dialog open, while the button closes it once the folder could be
    // shown.
    QTest::newRow("double-click") << QStringLiteral("Birthday") << QStringLiteral("apple.vlm")
                                  << true << QStringLiteral("Cards and Stationery\\Birthday")
                                  << QStringLiteral("Birthday/apple.vlm") << true;
    QTest::newRow("card in the root")
        << QString() << QStringLiteral("rootcard.vlm") << false
        << QStringLiteral("Cards and Stationery") << QStringLiteral("rootcard.vlm") << false;
    // With no folder to go to, the main window keeps its node and card, and the dialog stays for
    // another choice.
    QTest::newRow("folder gone") << QStringLiteral("Gone") << QStringLiteral("x.vlm") << false
                                 << QString() << QString() << true;
    // The folder still exists, so it is shown and the dialog closes, but no row can be selected.
    QTest::newRow("card gone") << QStringLiteral("Anniversary") << QStringLiteral("moved.vlm")
                               << false << QStringLiteral("Cards and Stationery\\Anniversary")
                               << QString() << false;
}

void FindTest::openingAResult()
{
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(bool, doubleClick);
    QFETCH(QString, shownNode);
    QFETCH(QString, openedCard);
    QFETCH(bool, staysOpen);
    // Written before the dialog opens, which loads its rows from this file. The first entry is a
    // decoy: the tested one sits in row 1, so opening the first row by mistake would show.
    FindResults::Write(FindResults::FilePath(),
        { { QStringLiteral("other.vlm"), QString() }, { fileName, folder } });
    const QString nodeBefore = LibraryPane::NodePath(m_window->library()->tree()->currentItem());
    const QString cardBefore = m_window->state().OpenCard.CardFile;
    auto dialog = openDialog();
    QTreeWidgetItem* row = dialog->results()->topLevelItem(1);
    QVERIFY(row);
    button(*dialog, "btn_Open")->click(); // nothing selected: nothing happens
    QVERIFY(dialog->isVisible());
    row->setSelected(true);
    if (doubleClick)
        Q_EMIT dialog->results()->itemDoubleClicked(row, 0);
    else
        button(*dialog, "btn_Open")->click();

    const QString node = LibraryPane::NodePath(m_window->library()->tree()->currentItem());
    QCOMPARE(node, shownNode.isEmpty() ? nodeBefore : shownNode);
    QTreeWidget* list = m_window->library()->list();
    if (openedCard.isEmpty()) {
        // For "card gone" the selection must be empty. For "folder gone" a selection from before
        // may remain, and the open card is compared instead.
        QVERIFY(list->selectedItems().isEmpty() || shownNode.isEmpty());
        if (shownNode.isEmpty())
            QCOMPARE(m_window->state().OpenCard.CardFile, cardBefore);
    } else {
        QCOMPARE(m_window->state().OpenCard.CardFile, root() + QLatin1Char('/') + openedCard);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(0), fileName);
    }
    QCOMPARE(dialog->isVisible(), staysOpen);
}

void FindTest::helpAndMenuCommand()
{
    ScriptedPrompts prompts;
    auto dialog = openDialog();
    button(*dialog, "btn_Help")->click();
    QCOMPARE(
        prompts.texts(), QStringList { QStringLiteral("Could not find the Velloma help file!") });
    dialog.reset();

    QString shown;
    // Set up before trigger(), which doesn't return while the modal dialog is open. The timer
    // fires in the dialog's own event loop, notes the title and closes it; if no find dialog came
    // up, shown stays empty.
    QTimer::singleShot(0, this, [&shown] {
        if (auto* modal = qobject_cast<Tfrm_Find*>(QApplication::activeModalWidget())) {
            shown = modal->windowTitle();
            modal->reject();
        }
    });
    QAction* command = m_window->commands()->action(QStringLiteral("mnu_Find"));
    QVERIFY(command->isEnabled());
    command->trigger();
    QCOMPARE(shown, QStringLiteral("Velloma"));
}

void FindTest::sortedFrequentEntries()
{
    const QString listFile = m_env.path(QStringLiteral("To.txt"));
    QComboBox box;
    box.setEditable(true);
    box.addItems({ QStringLiteral("ann@example.com"), QStringLiteral("zed@example.com") });
    box.setCurrentText(QStringLiteral("Bob@example.com"));
    RememberFrequentEntry(&box, listFile, FrequentOrder::Sorted);
    box.setCurrentText(QString());
    RememberFrequentEntry(&box, listFile, FrequentOrder::Sorted); // empty: the file stays
    // Bob stands between ann and zed, so the order ignores case; by character code the capital B
    // would come first.
    const QByteArray list("ann@example.com\r\nBob@example.com\r\nzed@example.com\r\n");
    QFile file(listFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), list);
    file.close();
    // A text already listed writes the whole list again over a changed or missing file.
    box.setCurrentText(QStringLiteral("zed@example.com"));
    // The first round leaves a file with one of the three lines, the second no file at all. Both
    // must end with the full list, which can only come from the box.
    for (const QByteArray& meanwhile : { QByteArray("ann@example.com\r\n"), QByteArray() }) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(meanwhile);
        file.close();
        if (meanwhile.isEmpty())
            QVERIFY(file.remove());
        RememberFrequentEntry(&box, listFile, FrequentOrder::Sorted);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), list);
        file.close();
    }
    QComboBox loaded;
    LoadFrequentEntries(&loaded, listFile);
    QCOMPARE(loaded.count(), 3);
    // Loading also puts the first entry into the box as its current text.
    QCOMPARE(loaded.currentText(), QStringLiteral("ann@example.com"));
}

int main(int argc, char** argv)
{
    // Made before the test object and destroyed after it, since widgets need a living application.
    // QTEST_MAIN would create a plain QApplication instead.
    VellomaApplication app(argc, argv);
    FindTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_find_ui.moc"
