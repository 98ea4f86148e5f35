/*
 * Checks two rules of ProgramFolders: which folder a program keeps its data in, and where a
 * supplied file is looked for. Everything lies under one temporary folder that the data rows
 * share, so each test first removes what an earlier row may have left. The rows hold relative
 * paths, and path() turns them into absolute ones just before use.
 */
#include "base/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Temporary folders stand for a build folder, an installed prefix and the user's data folder.
class ProgramFolderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderRule_data();
    void folderRule();
    void suppliedFileLookUp_data();
    void suppliedFileLookUp();

private:
    QString path(const QString& relative) const
    {
        return m_root.path() + QLatin1Char('/') + relative;
    }
    void put(const QString& relative, const QByteArray& content = "x") const;
    QTemporaryDir m_root;
};

// Makes the parent folders first, since opening a QFile for writing does not create them.
void ProgramFolderTest::put(const QString& relative, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void ProgramFolderTest::folderRule_data()
{
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expected");
    // The trailing slash is deliberate input: the chosen folder is compared with "home" and so has
    // to come back without it.
    QTest::newRow("override wins over an install") << "home/"
                                                   << "prefix/bin"
                                                   << "home";
    QTest::newRow("build folder is used as it is") << ""
                                                   << "build"
                                                   << "build";
    QTest::newRow("installed program uses the user's folder") << ""
                                                              << "prefix/bin"
                                                              << "user/Velloma";
    QTest::newRow("read-only program folder uses the user's folder") << ""
                                                                     << "locked"
                                                                     << "user/Velloma";
}

void ProgramFolderTest::folderRule()
{
    QFETCH(QString, override);
    QFETCH(QString, programDir);
    QFETCH(QString, expected);
    for (const char* folder : { "home", "build", "prefix/bin", "locked" })
        QDir().mkpath(path(QLatin1String(folder)));
    // The matching data folder is made for prefix/bin, and that row expects the user's folder,
    // while the plain build folder is used itself.
    QDir().mkpath(ProgramFolders::InstalledDataFolder(path(QStringLiteral("prefix/bin"))));
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    if (programDir == QLatin1String("locked") && geteuid() == 0)
        QSKIP("root may write into any folder");

    const QString userData = path(QStringLiteral("user/Velloma"));
    // An earlier row may have made this folder. It has to be gone for the last check to show that
    // Choose creates it.
    QDir(userData).removeRecursively();
    // An empty override is passed on as a null string. Through path() it would become the
    // temporary folder itself and count as an override.
    const QString chosen = ProgramFolders::Choose(
        override.isEmpty() ? QString() : path(override), path(programDir), userData);
    QCOMPARE(chosen, path(expected));
    QVERIFY(QFileInfo(chosen).isDir()); // the user's folder is made on first use
}

void ProgramFolderTest::suppliedFileLookUp_data()
{
    QTest::addColumn<QStringList>("present"); // files laid out before the look-up
    QTest::addColumn<QString>("expected");
    QTest::newRow("program folder's copy comes first")
        << QStringList { QStringLiteral("program/more.gif"), QStringLiteral("data/more.gif") }
        << "program/more.gif";
    QTest::newRow("installation's copy fills in")
        << QStringList { QStringLiteral("data/more.gif") } << "data/more.gif";
    // The look-up returns a path even when no such file exists, so the caller gets a name it can
    // report.
    QTest::newRow("missing everywhere names the program folder")
        << QStringList {} << "program/more.gif";
}

void ProgramFolderTest::suppliedFileLookUp()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    // Without this the first row's program/more.gif would still be there in the second row and win
    // over the data folder's copy.
    QDir(path(QStringLiteral("program"))).removeRecursively();
    QDir(path(QStringLiteral("data"))).removeRecursively();
    QDir().mkpath(path(QStringLiteral("program")));
    for (const QString& file : present)
        put(file);
    QCOMPARE(ProgramFolders::FindSupplied(QStringLiteral("more.gif"),
                 path(QStringLiteral("program")), path(QStringLiteral("data"))),
        path(expected));
}

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "tst_programfolder.moc"
