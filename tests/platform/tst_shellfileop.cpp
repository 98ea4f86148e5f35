/*
 * Runs FileOperation and the FileOp path-list helpers on real files in a temporary folder and
 * checks the disk afterwards. Whatever the operation would ask a user goes to a scripted object
 * instead, so a test picks the answers first and then checks how many questions came and how they
 * were worded. The folder is rebuilt before each test function and each data row, with the same
 * small source tree and an empty destination, so no test depends on another. Sources reach run()
 * as one string of paths joined by semicolons; the target is given both with and without a closing
 * semicolon.
 */
#include "base/UserPrompts.h"
#include "platform/FileOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the operation's questions in code and records them.
class Answers : public FileOperationQuestions {
public:
    // Filled in step with styles, so the same index in both lists belongs to the same question.
    QStringList asked;
    QList<MessageStyle> styles;
    // Used up from the front, one answer per question; once it is empty, defaultAnswer applies.
    QList<DialogAnswer> queued;
    // With Yes as the default an unexpected question does not make run() fail, so a test that
    // expects silence has to check asked as well.
    DialogAnswer defaultAnswer = DialogAnswer::Yes;
    int allowedSteps = -1; // progress calls before "Cancel" is pressed; -1 never
    int steps = 0;

    DialogAnswer ask(const QString& text, MessageStyle style) override
    {
        asked << text;
        styles << style;
        return queued.isEmpty() ? defaultAnswer : queued.takeFirst();
    }
    bool progress(qint64, qint64, const QString&) override
    {
        // The counter moves only when a limit is set, because the first condition short-circuits.
        // With allowedSteps = 1 the first call compares 0 < 1 and goes on, the second compares 1 <
        // 1 and cancels.
        return allowedSteps < 0 || steps++ < allowedSteps;
    }
};

// A file that can't be opened gives a marker text instead of an empty array, so a missing file is
// not mistaken for an empty one in a comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the parent folders too and replaces the content of an existing file. The QFile closes
// when the function returns, so the bytes are written out before the operation under test starts.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed check here returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds the list through the same helper that splitting relies on. The paths must not contain a
// semicolon: AppendToPathList refuses such an entry and leaves the list unchanged, and its result
// is not looked at here.
QString List(const QStringList& paths)
{
    QString list;
    for (const QString& path : paths)
        FileOp::AppendToPathList(list, path);
    return list;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name, so the two names must be changed together.
class ShellFileOpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void moveListIntoFolder();
    void copyListKeepsSourcesAndLinks();
    void deleteConfirmsOnceNamingItemOrCount_data();
    void deleteConfirmsOnceNamingItemOrCount();
    void wildcardTakesEveryFileOfTheBaseName();
    void refusesWithoutChangingAnything_data();
    void refusesWithoutChangingAnything();
    void replaceQuestion_data();
    void replaceQuestion();
    void folderClashAsksBeforeMerging();
    void singleItemTakesTheTargetName();
    void cancelInProgressStops();
    void missingTargetFolderIsCreatedAfterAsking();
    void silentFlagsAskNothing();
    void longListIsSplitNotCut();
    void longListIsCarriedOutWhole();
    void moveAcrossFileSystems();

private:
    // Joins the text without cleaning it up, so wildcards and a closing semicolon, as in "dst;",
    // pass through unchanged.
    QString at(const QString& relative) const
    {
        return m_dir->path() + QLatin1Char('/') + relative;
    }
    // Held by pointer so that init() can replace it. Destroying a QTemporaryDir deletes its folder
    // with everything in it, so nothing a test leaves there outlives the next init().
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before every test function and every data row, which lets the tests move and
// delete the tree freely.
void ShellFileOpTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Write(at(QStringLiteral("src/a.vlm")), "A");
    Write(at(QStringLiteral("src/b.vlm")), "B");
    Write(at(QStringLiteral("src/Folder/inner/deep.txt")), "D");
    // A dot file is left out by a default directory listing, so it shows whether a folder is taken
    // over completely.
    Write(at(QStringLiteral("src/Folder/.hidden")), "H");
    // The destination has to exist beforehand, because a missing target folder leads to a question
    // of its own.
    QDir().mkpath(at(QStringLiteral("dst")));
}

// A move into an existing folder without any name clash needs no confirmation. The list mixes a
// file and a folder, and b.vlm, which is not listed, has to stay where it is.
void ShellFileOpTest::moveListIntoFolder()
{
    Answers answers;
    const QString sources
        = List({ at(QStringLiteral("src/a.vlm")), at(QStringLiteral("src/Folder")) });
    QVERIFY(FileOperation(answers).run(
        FileOp::Move, sources, at(QStringLiteral("dst")) + QLatin1Char(';')));
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("src/a.vlm"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("src/Folder"))));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/a.vlm"))), QByteArray("A"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/inner/deep.txt"))), QByteArray("D"));
    QCOMPARE(ReadAll(at(QStringLiteral("src/b.vlm"))), QByteArray("B"));
}

void ShellFileOpTest::copyListKeepsSourcesAndLinks()
{
    // The link text is relative, so it is resolved from the folder that holds the link. Copied
    // unchanged, it points to dst/Folder/inner; an absolute target would still lead back into src.
    QVERIFY(QFile::link(QStringLiteral("inner"), at(QStringLiteral("src/Folder/link"))));
    Answers answers;
    const QString sources
        = List({ at(QStringLiteral("src/b.vlm")), at(QStringLiteral("src/Folder")) });
    QVERIFY(FileOperation(answers).run(FileOp::Copy, sources, at(QStringLiteral("dst;"))));
    QCOMPARE(ReadAll(at(QStringLiteral("src/b.vlm"))), QByteArray("B"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/b.vlm"))), QByteArray("B"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/.hidden"))), QByteArray("H"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/inner/deep.txt"))), QByteArray("D"));
    // A link is copied as a link, not followed.
    const QFileInfo link(at(QStringLiteral("dst/Folder/link")));
    QVERIFY(link.isSymLink());
    // Both sides are made canonical so that a link within the temporary path itself can't make
    // equal places look different.
    QCOMPARE(link.canonicalFilePath(),
        QFileInfo(at(QStringLiteral("dst/Folder/inner"))).canonicalFilePath());
}

// One file, one folder and a mixed list each have their own wording; only the list is described by
// its count.
void ShellFileOpTest::deleteConfirmsOnceNamingItemOrCount_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("question");
    QTest::newRow("one card") << QStringList { QStringLiteral("src/a.vlm") }
                              << QStringLiteral("Are you sure you want to delete 'a.vlm'?");
    QTest::newRow("one folder")
        << QStringList { QStringLiteral("src/Folder") }
        << QStringLiteral(
               "Are you sure you want to remove the folder 'Folder' and all its contents?");
    QTest::newRow("three items") << QStringList {
        QStringLiteral("src/a.vlm"), QStringLiteral("src/b.vlm"), QStringLiteral("src/Folder")
    } << QStringLiteral("Are you sure you want to delete these 3 items?");
}

// Runs the same deletion twice, first refused and then confirmed. The second run relies on the
// first having left every item in place, which the loop between them checks.
void ShellFileOpTest::deleteConfirmsOnceNamingItemOrCount()
{
    QFETCH(QStringList, items);
    QFETCH(QString, question);
    QStringList paths;
    for (const QString& item : items)
        paths << at(item);

    Answers refused;
    refused.defaultAnswer = DialogAnswer::No;
    QVERIFY(!FileOperation(refused).run(FileOp::Delete, List(paths), QString()));
    QCOMPARE(refused.asked.size(), 1);
    // Only the beginning is compared, because the question goes on with a further sentence about
    // deleted items.
    QVERIFY2(refused.asked.first().startsWith(question), qPrintable(refused.asked.first()));
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));

    Answers confirmed;
    QVERIFY(FileOperation(confirmed).run(FileOp::Delete, List(paths), QString()));
    // One question covers the whole list: the row with three items also expects a count of 1.
    QCOMPARE(confirmed.asked.size(), 1);
    for (const QString& path : paths)
        QVERIFY(!QFileInfo::exists(path));
}

// Moves by pattern and by literal name in a single list, so the two kinds of entry have to be told
// apart one by one.
void ShellFileOpTest::wildcardTakesEveryFileOfTheBaseName()
{
    Write(at(QStringLiteral("src/Party.vlm")), "P");
    Write(at(QStringLiteral("src/Party.ini")), "I");
    Write(at(QStringLiteral("src/Party.jpg")), "J");
    // Must not match "Party.*": the dot in the pattern stands for itself, and this name has an x
    // in that place.
    Write(at(QStringLiteral("src/Partyx.vlm")), "X");
    Write(at(QStringLiteral("src/a*b.vlm")), "S");
    // Would match "a*b.vlm" if that entry were read as a pattern. It stays behind because a file
    // with the literal star exists.
    Write(at(QStringLiteral("src/axb.vlm")), "N");
    Answers answers;
    const QString sources
        = List({ at(QStringLiteral("src/Party.*")), at(QStringLiteral("src/a*b.vlm")) });
    QVERIFY(FileOperation(answers).run(FileOp::Move, sources, at(QStringLiteral("dst;"))));
    QStringList moved = QDir(at(QStringLiteral("dst"))).entryList(QDir::Files);
    // QStringList::sort() is case-sensitive by default and puts "Party" before "a*b". QDir's own
    // order ignores case, so without this line the expected list would not fit.
    moved.sort();
    // A name that exists is taken literally, never as a pattern.
    QCOMPARE(moved,
        (QStringList { QStringLiteral("Party.ini"), QStringLiteral("Party.jpg"),
            QStringLiteral("Party.vlm"), QStringLiteral("a*b.vlm") }));
    QVERIFY(QFileInfo::exists(at(QStringLiteral("src/Partyx.vlm"))));
    QVERIFY(QFileInfo::exists(at(QStringLiteral("src/axb.vlm"))));
}

// Paths are relative to the temporary folder. A leading '!' marks a source to be passed on as it
// stands, and an empty target means none is given, as for a deletion.
void ShellFileOpTest::refusesWithoutChangingAnything_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    const QString below = QStringLiteral("subfolder of the source folder");
    const QString same = QStringLiteral("source and destination file names are the same");
    QTest::newRow("folder into itself")
        << int(FileOp::Move) << QStringList { QStringLiteral("src/Folder") }
        << QStringLiteral("src/Folder") << below;
    QTest::newRow("folder below itself")
        << int(FileOp::Move) << QStringList { QStringLiteral("src/Folder") }
        << QStringLiteral("src/Folder/inner") << below;
    QTest::newRow("folder copied below itself")
        << int(FileOp::Copy) << QStringList { QStringLiteral("src/Folder") }
        << QStringLiteral("src/Folder/inner") << below;
    // The link is created in the test body and leads to src/Folder/inner. The path alone does not
    // look like a subfolder, so the target has to be resolved before it is compared with the
    // source.
    QTest::newRow("folder below itself by a link")
        << int(FileOp::Move) << QStringList { QStringLiteral("src/Folder") }
        << QStringLiteral("linkToInner") << below;
    QTest::newRow("cards onto their own folder")
        << int(FileOp::Move)
        << QStringList { QStringLiteral("src/a.vlm"), QStringLiteral("src/b.vlm") }
        << QStringLiteral("src") << same;
    QTest::newRow("card copied onto itself")
        << int(FileOp::Copy) << QStringList { QStringLiteral("src/a.vlm") } << QStringLiteral("src")
        << same;
    // The good source comes first on purpose: a.vlm must still be in src afterwards, so the whole
    // list has to be checked before the first item is moved.
    QTest::newRow("missing source, after a good one")
        << int(FileOp::Move)
        << QStringList { QStringLiteral("src/a.vlm"), QStringLiteral("src/gone.vlm") }
        << QStringLiteral("dst") << QStringLiteral("Cannot find");
    // The '!' is removed by the test, leaving the bare name "a.vlm". A relative path is refused
    // even for a deletion, and before the confirmation question is asked.
    QTest::newRow("relative source")
        << int(FileOp::Delete) << QStringList { QStringLiteral("!a.vlm") } << QString()
        << QStringLiteral("Cannot find");
}

// Runs each request twice, with and without error messages. The second run can use the same tree
// because the first one has changed nothing.
void ShellFileOpTest::refusesWithoutChangingAnything()
{
    QFETCH(int, operation);
    QFETCH(QStringList, sources);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Needed by one row only but made for all of them; init() gives each row a new folder, so the
    // link never exists already.
    QVERIFY(QFile::link(at(QStringLiteral("src/Folder/inner")), at(QStringLiteral("linkToInner"))));
    QStringList paths;
    for (const QString& source : sources)
        paths << (source.startsWith(QLatin1Char('!')) ? source.mid(1) : at(source));
    Answers answers;
    QVERIFY(!FileOperation(answers).run(
        operation, List(paths), target.isEmpty() ? QString() : at(target) + QLatin1Char(';')));
    // Exactly one message, and an error notice with just an OK button: the refusal comes before
    // any question that could be answered with Yes.
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY2(answers.asked.first().contains(reason), qPrintable(answers.asked.first()));
    QCOMPARE(answers.styles.first(), MessageButtons::Ok | MessageIcon::Error);
    QCOMPARE(ReadAll(at(QStringLiteral("src/a.vlm"))), QByteArray("A"));
    QCOMPARE(ReadAll(at(QStringLiteral("src/Folder/inner/deep.txt"))), QByteArray("D"));
    QVERIFY(QDir(at(QStringLiteral("dst"))).isEmpty());

    // The same refusal without error messages.
    Answers quiet;
    // NoErrorUi drops the message but not the failure, so a caller still learns of it from the
    // result. The target has no closing semicolon this time.
    QVERIFY(!FileOperation(quiet, FileOp::NoErrorUi)
                 .run(operation, List(paths), target.isEmpty() ? QString() : at(target)));
    QVERIFY(quiet.asked.isEmpty());
}

// The answers differ in how far they reach. Yes replaces the file, No skips that one item and goes
// on with the next, and Cancel ends the whole operation.
void ShellFileOpTest::replaceQuestion_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("existing"); // dst/a.vlm afterwards
    QTest::addColumn<bool>("secondDone"); // b.vlm, listed after a.vlm
    QTest::newRow("move, yes") << int(FileOp::Move) << int(DialogAnswer::Yes) << true
                               << QByteArray("A") << true;
    // The result is false although b.vlm is moved: one skipped item is enough for run() not to
    // report full success.
    QTest::newRow("move, no") << int(FileOp::Move) << int(DialogAnswer::No) << false
                              << QByteArray("old") << true;
    QTest::newRow("move, cancel") << int(FileOp::Move) << int(DialogAnswer::Cancel) << false
                                  << QByteArray("old") << false;
    QTest::newRow("copy, yes") << int(FileOp::Copy) << int(DialogAnswer::Yes) << true
                               << QByteArray("A") << true;
    QTest::newRow("copy, no") << int(FileOp::Copy) << int(DialogAnswer::No) << false
                              << QByteArray("old") << true;
}

void ShellFileOpTest::replaceQuestion()
{
    QFETCH(int, operation);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QByteArray, existing);
    QFETCH(bool, secondDone);
    Write(at(QStringLiteral("dst/a.vlm")), "old");
    Answers answers;
    // Only the first question gets the row's answer. A second one would be met with the default
    // Yes, which is why the count is checked below.
    answers.queued << DialogAnswer(answer);
    const QString sources
        = List({ at(QStringLiteral("src/a.vlm")), at(QStringLiteral("src/b.vlm")) });
    QCOMPARE(FileOperation(answers).run(operation, sources, at(QStringLiteral("dst"))), result);
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(
        answers.asked.first().contains(QStringLiteral("already contains a file named 'a.vlm'")));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/a.vlm"))), existing);
    QCOMPARE(QFileInfo::exists(at(QStringLiteral("dst/b.vlm"))), secondDone);
    // A source disappears only when it is moved and the replacement is accepted. For "move, no"
    // the second condition holds and a.vlm stays in src; for "copy, yes" the first one keeps it.
    const bool sourceKept = operation == FileOp::Copy || answer != int(DialogAnswer::Yes);
    QCOMPARE(QFileInfo::exists(at(QStringLiteral("src/a.vlm"))), sourceKept);
    // No name containing ".part" may be left in the destination, whichever answer was given.
    // Hidden files are listed as well, since such a name could begin with a dot.
    QCOMPARE(QDir(at(QStringLiteral("dst")))
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral(".part")),
        QStringList());
}

// Merging asks at each level where a name is already taken. Items that exist on one side only,
// .hidden in the source and keep.txt in the target, raise no question and both end up in the
// merged folder.
void ShellFileOpTest::folderClashAsksBeforeMerging()
{
    Write(at(QStringLiteral("dst/Folder/inner/deep.txt")), "old");
    Write(at(QStringLiteral("dst/Folder/keep.txt")), "K");
    Answers answers; // yes to the folder, yes to the file
    QVERIFY(FileOperation(answers).run(
        FileOp::Move, List({ at(QStringLiteral("src/Folder")) }), at(QStringLiteral("dst"))));
    QCOMPARE(answers.asked.size(), 3); // Folder, inner, deep.txt
    QVERIFY(
        answers.asked.first().contains(QStringLiteral("already contains a folder named 'Folder'")));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/inner/deep.txt"))), QByteArray("D"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/keep.txt"))), QByteArray("K"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Folder/.hidden"))), QByteArray("H"));
    // After a merge the emptied source folder has to go as well, not just the files in it.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("src/Folder"))));

    // A file where a folder of the same name is: refused.
    Write(at(QStringLiteral("src/Folder")), "file");
    Answers clash;
    QVERIFY(!FileOperation(clash).run(
        FileOp::Copy, List({ at(QStringLiteral("src/Folder")) }), at(QStringLiteral("dst"))));
    QVERIFY(clash.asked.first().contains(QStringLiteral("already exists")));
    // The folder must survive even though the default answer is Yes: a file never takes the place
    // of a folder.
    QVERIFY(QFileInfo(at(QStringLiteral("dst/Folder"))).isDir());
}

// With one source and a target that is not an existing folder, the last part of the target is the
// new name. The source is passed as a plain path, without the closing semicolon of a list.
void ShellFileOpTest::singleItemTakesTheTargetName()
{
    Answers answers;
    QVERIFY(FileOperation(answers).run(
        FileOp::Copy, at(QStringLiteral("src/a.vlm")), at(QStringLiteral("dst/picture.jpg"))));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/picture.jpg"))), QByteArray("A"));
    QVERIFY(answers.asked.isEmpty());
    // Onto an existing file: the replace question.
    QVERIFY(FileOperation(answers).run(
        FileOp::Copy, at(QStringLiteral("src/b.vlm")), at(QStringLiteral("dst/picture.jpg"))));
    // The same Answers object serves both runs, and the first one asked nothing, so this single
    // question belongs to the second copy.
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(ReadAll(at(QStringLiteral("dst/picture.jpg"))), QByteArray("B"));
}

// One progress call is allowed and the next one cancels. What was finished by then stays: a.vlm is
// kept in dst, b.vlm never arrives, and run() returns false.
void ShellFileOpTest::cancelInProgressStops()
{
    Answers answers;
    answers.allowedSteps = 1;
    const QString sources
        = List({ at(QStringLiteral("src/a.vlm")), at(QStringLiteral("src/b.vlm")) });
    QVERIFY(!FileOperation(answers).run(FileOp::Copy, sources, at(QStringLiteral("dst"))));
    QVERIFY(QFileInfo::exists(at(QStringLiteral("dst/a.vlm"))));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("dst/b.vlm"))));
    QVERIFY(answers.asked.isEmpty()); // a cancel is no error
}

// Two sources make the target a folder rather than a new name. Both levels of "new/sub" are
// missing, yet the refused run shows a single question.
void ShellFileOpTest::missingTargetFolderIsCreatedAfterAsking()
{
    const QString sources
        = List({ at(QStringLiteral("src/a.vlm")), at(QStringLiteral("src/b.vlm")) });
    Answers no;
    no.defaultAnswer = DialogAnswer::No;
    QVERIFY(!FileOperation(no).run(FileOp::Copy, sources, at(QStringLiteral("new/sub"))));
    QCOMPARE(no.asked.size(), 1);
    QVERIFY(no.asked.first().startsWith(QStringLiteral("The folder '")));
    // Checks the outer folder, so a refusal must not leave even the first of the two levels
    // behind.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("new"))));

    Answers yes;
    QVERIFY(FileOperation(yes).run(FileOp::Copy, sources, at(QStringLiteral("new/sub"))));
    QCOMPARE(ReadAll(at(QStringLiteral("new/sub/b.vlm"))), QByteArray("B"));
}

void ShellFileOpTest::silentFlagsAskNothing()
{
    // Silent, no confirmation, no confirmation to create folders: what the welcome pack uses.
    const quint16 flags = FileOp::Silent | FileOp::NoConfirmation | FileOp::NoConfirmMkdir;
    // Pins the combined value, so a changed flag constant is noticed here.
    QCOMPARE(flags, quint16(532));
    Write(at(QStringLiteral("library/a.vlm")), "old");
    Answers answers;
    // With No as the answer, a question that slipped through would stop the replacement as well as
    // being recorded.
    answers.defaultAnswer = DialogAnswer::No;
    // The pattern takes in the folder along with the files, and the old library/a.vlm is replaced
    // without asking.
    QVERIFY(FileOperation(answers, flags)
                .run(FileOp::Copy, at(QStringLiteral("src/*")), at(QStringLiteral("library"))));
    QCOMPARE(ReadAll(at(QStringLiteral("library/a.vlm"))), QByteArray("A"));
    QCOMPARE(ReadAll(at(QStringLiteral("library/Folder/inner/deep.txt"))), QByteArray("D"));
    QVERIFY(FileOperation(answers, flags)
                .run(FileOp::Delete, at(QStringLiteral("library")), QString()));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("library"))));
    QVERIFY(answers.asked.isEmpty());
}

// Splitting must neither cut a path in two nor lose or reorder one. The 200 entries of about 75
// characters make roughly 15,000 characters, enough for several parts.
void ShellFileOpTest::longListIsSplitNotCut()
{
    QStringList entries;
    for (int i = 0; i < 200; ++i)
        entries << QStringLiteral(
            "/a/very/deep/folder/of/the/card/library/Card number %1 with a long name.vlm")
                       .arg(i);
    entries << QStringLiteral("/") + QString(9000, QLatin1Char('x')); // longer than any list
    const QString list = List(entries);
    QVERIFY(list.size() > FileOp::MaxPathList);
    const QStringList lists = FileOp::SplitPathList(list);
    QVERIFY(lists.size() > 1);
    QStringList rejoined;
    for (const QString& part : lists) {
        QVERIFY(part.endsWith(QLatin1Char(';')));
        // A part may exceed the limit only if it holds a single entry, as happens with the
        // 9001-character path, which can't be divided.
        QVERIFY(part.size() <= FileOp::MaxPathList || FileOp::PathListEntries(part).size() == 1);
        rejoined += FileOp::PathListEntries(part);
    }
    QCOMPARE(rejoined, entries);
    QString unexpressible;
    // The semicolon separates entries, so a path containing one can't be expressed. It is refused,
    // and the list stays as it was.
    QVERIFY(!FileOp::AppendToPathList(unexpressible, QStringLiteral("/a;b.vlm")));
    QVERIFY(unexpressible.isEmpty());
}

// Passes a list longer than MaxPathList straight to run(), which has to process all of it and
// still treat it as one request.
void ShellFileOpTest::longListIsCarriedOutWhole()
{
    // Six nested folders add 114 characters to every path, so that 60 files are enough to exceed
    // the limit.
    const QString deep
        = at(QStringLiteral("src/") + QStringLiteral("a deep folder name/").repeated(6));
    QStringList paths;
    for (int i = 0; i < 60; ++i) {
        paths << deep + QStringLiteral("Greeting card number %1.vlm").arg(i);
        // Each file holds its own number, so reading back 59 shows that the last entry arrived
        // with the right content.
        Write(paths.last(), QByteArray::number(i));
    }
    const QString list = List(paths);
    QVERIFY(list.size() > FileOp::MaxPathList);

    Answers answers;
    QVERIFY(FileOperation(answers).run(FileOp::Move, list, at(QStringLiteral("dst"))));
    QCOMPARE(QDir(at(QStringLiteral("dst"))).entryList(QDir::Files).size(), paths.size());
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Greeting card number 59.vlm"))), QByteArray("59"));

    QStringList moved;
    // The sources share one folder and have different names, so they can lie side by side in dst
    // without a clash.
    for (const QString& path : paths)
        moved << at(QStringLiteral("dst/")) + QFileInfo(path).fileName();
    QVERIFY(FileOperation(answers).run(FileOp::Delete, List(moved), QString()));
    // Covers both runs: the move asked nothing, and the deletion asked once with the full count of
    // 60, not once for each part of the list.
    QCOMPARE(answers.asked,
        QStringList { QStringLiteral("Are you sure you want to delete these 60 items?\n\n"
                                     "Deleted items cannot be recovered.") });
    QVERIFY(QDir(at(QStringLiteral("dst"))).isEmpty());
}

// A rename can't cross file systems, so the move has to copy the data and then remove the source.
// A whole folder and a file that replaces an existing one are both tried.
void ShellFileOpTest::moveAcrossFileSystems()
{
    const QString shm = QStringLiteral("/dev/shm");
    // Without /dev/shm, or when it lies on the same device as the temporary folder, a plain rename
    // would do and the test would prove nothing.
    if (!QFileInfo(shm).isWritable()
        || QStorageInfo(shm).device() == QStorageInfo(m_dir->path()).device())
        QSKIP("no second writable file system");
    // QTemporaryDir replaces the X characters to get a unique name and deletes the folder at the
    // end of the test.
    QTemporaryDir other(shm + QStringLiteral("/velloma-XXXXXX"));
    QVERIFY(other.isValid());
    Write(other.path() + QStringLiteral("/Kids/card.vlm"), "K");
    Write(other.path() + QStringLiteral("/loose.vlm"), "L");
    Write(at(QStringLiteral("dst/loose.vlm")), "old");
    Answers answers;
    const QString sources = List(
        { other.path() + QStringLiteral("/Kids"), other.path() + QStringLiteral("/loose.vlm") });
    QVERIFY(FileOperation(answers).run(FileOp::Move, sources, at(QStringLiteral("dst"))));
    QCOMPARE(answers.asked.size(), 1); // the replace question for loose.vlm
    QCOMPARE(ReadAll(at(QStringLiteral("dst/Kids/card.vlm"))), QByteArray("K"));
    QCOMPARE(ReadAll(at(QStringLiteral("dst/loose.vlm"))), QByteArray("L"));
    QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("/Kids")));
    QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("/loose.vlm")));
}

// No GUI application is needed, because the questions are answered in code. The .moc file is
// included below since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ShellFileOpTest)
#include "tst_shellfileop.moc"
