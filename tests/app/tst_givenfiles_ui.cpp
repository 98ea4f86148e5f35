/*
 * Follows card and pack files named at program start, from picking them out of the arguments,
 * through the message that hands them to a running copy, to opening them in the main window. The
 * first two tests call SingleInstance directly; the others run OpenGivenFiles on a shown main
 * window while ScriptedPrompts records the messages and supplies the answers. OpenGivenFiles does
 * not return while its folder question is open, so the answer has to be scheduled before the call.
 * init lays out the same library of two cards before every test.
 */
#include "app/GivenFiles.h"
#include "app/SingleInstance.h"
#include "app/Tfrm_VLMMain.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "library/CardOpener.h"

#include <QInputDialog>
#include <QTimer>
#include <QtTest>

class GivenFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void handOverCarriesTheFiles();
    void givenFilesAreTheCardsAndPacks();
    void cardFromOutsideIsCopiedIntoTheChosenFolder();
    void cardInTheLibraryIsOpenedWhereItIs();
    void damagedCardIsNeitherCopiedNorOpened();
    void packIsInstalledOnlyAfterYes();

private:
    QString library() const
    {
        return m_env.programFolder() + QStringLiteral("/Cards And Stationery");
    }
    // Answers the folder question with nodePath (empty: cancels it).
    void answerFolderQuestion(const QString& nodePath);

    TestEnvironment m_env;
    // The folders the question listed; stays empty when no question was answered.
    QStringList m_offered;
};

void GivenFilesTest::init()
{
    m_env.reset();
    MakeCard(library() + QStringLiteral("/Cards/Apple.vlm"), SolidPicture(60, 40),
        "[Main]\r\nArtist=Ann\r\n");
    // This card takes the name Balloons.vlm in Birthday, so a second one copied there has to get
    // another name.
    MakeCard(
        library() + QStringLiteral("/Birthday/Balloons.vlm"), SolidPicture(60, 40), QByteArray());
    m_offered.clear();
}

// Call it before OpenGivenFiles. nodePath is written as the question lists it, with backslashes
// between the folders.
void GivenFilesTest::answerFolderQuestion(const QString& nodePath)
{
    // The timer fires inside the dialog's own event loop, while the caller is still held up in
    // OpenGivenFiles.
    QTimer::singleShot(50, this, [this, nodePath] {
        // Null when no modal window is open or when it is another kind of dialog; the next check
        // then fails the test.
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Read before the answer closes the dialog.
        m_offered = dialog->comboBoxItems();
        if (nodePath.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(nodePath);
        dialog->accept();
    });
}

void GivenFilesTest::handOverCarriesTheFiles()
{
    const QStringList files { QStringLiteral("/home/ann/Grüße an Oma.vlm"),
        QStringLiteral("/tmp/a b/Pack.vlp") };
    // Umlauts and spaces in the paths have to survive the way into the message and back.
    QCOMPARE(SingleInstance::FilesOfHandOver(SingleInstance::HandOverMessage(files)), files);
    // A message of the bare first line hands over no files.
    QCOMPARE(SingleInstance::FilesOfHandOver("s"), QStringList());
    // Relative names are not taken: the running copy's folder is not the sender's.
    QCOMPARE(SingleInstance::FilesOfHandOver("s\nrelative.vlm\n/abs.vlm"),
        QStringList { QStringLiteral("/abs.vlm") });
}

void GivenFilesTest::givenFilesAreTheCardsAndPacks()
{
    const QStringList arguments { QStringLiteral("velloma"), QStringLiteral("\\InDesign"),
        QStringLiteral("/x/a.VLM"), QStringLiteral("/x/notes.txt"), QStringLiteral("/x/p.vlp") };
    // The program's name, the switch and the text file drop out. The extension is matched without
    // regard to case, and the order and spelling of what remains are kept.
    QCOMPARE(SingleInstance::GivenFiles(arguments),
        (QStringList { QStringLiteral("/x/a.VLM"), QStringLiteral("/x/p.vlp") }));
}

void GivenFilesTest::cardFromOutsideIsCopiedIntoTheChosenFolder()
{
    const QString outside = m_env.path(QStringLiteral("Downloads/Balloons.vlm"));
    // Same file name as the library's card but another artist, so the contents tell which of the
    // two was copied.
    MakeCard(outside, SolidPicture(60, 40, Qt::red), "[Main]\r\nArtist=Bob\r\n");
    auto window = ShowMainWindowAtCardsFolder();
    ScriptedPrompts prompts;
    answerFolderQuestion(QStringLiteral("Cards and Stationery\\Birthday"));

    OpenGivenFiles(*window, { outside });

    QVERIFY(m_offered.contains(QStringLiteral("Cards and Stationery\\Cards")));
    QCOMPARE(prompts.texts(), QStringList());
    // Birthday already holds Balloons.vlm, hence the (1).
    const QString copy = library() + QStringLiteral("/Birthday/Balloons(1).vlm");
    QCOMPARE(window->state().OpenCard.CardFile, copy);
    QVERIFY(QFileInfo::exists(outside)); // the original is left where it was
    // Only the file is renamed: the entry inside is still Balloons.ini, and Bob's text shows that
    // the outside card was copied.
    QCOMPARE(EntryOf(copy, QStringLiteral("Balloons.ini")), QByteArray("[Main]\r\nArtist=Bob\r\n"));
}

void GivenFilesTest::cardInTheLibraryIsOpenedWhereItIs()
{
    auto window = ShowMainWindowAtCardsFolder();
    ScriptedPrompts prompts;
    const QString card = library() + QStringLiteral("/Birthday/Balloons.vlm");
    // No answer is scheduled, because a card already in the library must not raise the folder
    // question.
    OpenGivenFiles(*window, { card });
    QCOMPARE(window->state().OpenCard.CardFile, card);
    // A list of exactly one name rules out a Balloons(1).vlm beside the original.
    QCOMPARE(QDir(library() + QStringLiteral("/Birthday")).entryList({ QStringLiteral("*.vlm") }),
        QStringList { QStringLiteral("Balloons.vlm") });
}

void GivenFilesTest::damagedCardIsNeitherCopiedNorOpened()
{
    const QString outside = m_env.path(QStringLiteral("Downloads/Broken.vlm"));
    WriteFile(outside, "not a card");
    auto window = ShowMainWindowAtCardsFolder();
    // Remembered for comparison, since the window may already have a card open.
    const QString before = window->state().OpenCard.CardFile;
    ScriptedPrompts prompts;
    OpenGivenFiles(*window, { outside });
    // The error is the one message, and it comes without a folder question, for which no answer is
    // scheduled.
    QCOMPARE(prompts.texts(), QStringList { CardOpener::OpenErrorText() });
    QCOMPARE(window->state().OpenCard.CardFile, before);
    QVERIFY(!QFileInfo::exists(library() + QStringLiteral("/Cards/Broken.vlm")));
}

void GivenFilesTest::packIsInstalledOnlyAfterYes()
{
    const QString pack = m_env.path(QStringLiteral("Downloads/Spring.vlp"));
    WriteFile(pack, "not a pack either");
    auto window = ShowMainWindowAtCardsFolder();
    ScriptedPrompts prompts;
    prompts.answers << DialogAnswer::No;
    OpenGivenFiles(*window, { pack });
    // The question names the pack without folder or extension: Spring, not Spring.vlp.
    QCOMPARE(prompts.texts(), QStringList { InstallPackQuestion().arg(QStringLiteral("Spring")) });
    QVERIFY(!QFileInfo::exists(library() + QStringLiteral("/Spring.vlp")));

    // Yes goes through the installer and its own messages: a bad pack is reported, not copied.
    prompts.messages.clear();
    prompts.answers << DialogAnswer::Yes;
    OpenGivenFiles(*window, { pack });
    // The question comes first and the installer's report second, hence index 1 below.
    QCOMPARE(prompts.messages.size(), 2);
    // Compares the opening words alone, so the report may go on with details.
    QVERIFY(prompts.messages[1].text.startsWith(
        QStringLiteral("The Greeting Card Pack could not be installed.")));
    QVERIFY(!QFileInfo::exists(library() + QStringLiteral("/Spring.vlp")));
}

QTEST_MAIN(GivenFilesTest)
#include "tst_givenfiles_ui.moc"
