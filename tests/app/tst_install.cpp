/*
 * Installs the build once with CMake into a temporary folder, then checks the result as a desktop
 * would meet it: the files, the desktop entry, the icons, the file types, the thumbnailer and the
 * software centre's entry. Small helpers build paths inside the installation, list its tree, read
 * keys from entry files and run outside tools. Checks that depend on a desktop tool are skipped
 * where it is missing. Two tests start installed programs, and the last one also makes sure that a
 * run leaves the installed tree as it was.
 */
#include "common/CardFixtures.h"

#include <QDirIterator>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Installs the build into a temporary prefix, looks at the installed tree and starts the
// installed program as a user whose folders are all temporary.
class InstallTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void installsProgramAndSuppliedFiles_data();
    void installsProgramAndSuppliedFiles();
    void installsNothingElseIntoBin();
    void desktopEntryStartsTheProgramWithItsIcon();
    void iconsHaveTheSizeTheirFolderNames();
    void desktopKnowsTheFileTypes();
    void fileManagersFindTheThumbnailer();
    void softwareCentreEntryIsValid();
    void installedProgramKeepsItsLibraryInTheUsersFolder();

private:
    QString prefix(const QString& relative = QString()) const;
    QStringList filesUnder(const QString& folder) const;
    // The value of a key of a desktop-entry-style file; empty when it has none.
    static QString entryValue(const QString& file, const QString& key);
    // Runs a tool of the desktop; its exit code and all it printed.
    static QPair<int, QByteArray> runTool(const QString& program, const QStringList& arguments);
    // Holds the installation, the sample card and the user's folders, and removes them all when
    // the test object goes.
    QTemporaryDir m_root;
};

QString InstallTest::prefix(const QString& relative) const
{
    // prefix("bin/velloma") gives the root followed by /prefix/bin/velloma. Without an argument
    // the path ends in a slash.
    return m_root.path() + QStringLiteral("/prefix/") + relative;
}

QStringList InstallTest::filesUnder(const QString& folder) const
{
    QStringList files;
    // Hidden files and folders are listed too, so a stray dot file cannot go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order, and two listings are later compared as whole lists.
    files.sort();
    return files;
}

QString InstallTest::entryValue(const QString& file, const QString& key)
{
    QFile entry(file);
    // A file that cannot be opened looks like a missing key, so the caller's comparison with the
    // expected value fails.
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The caret and the equals sign pin the whole key: Exec does not match a TryExec line, nor
    // Name a Name[de] line. The key enters the pattern unescaped, so it must not hold characters
    // special to regular expressions.
    const QRegularExpression line(
        QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    // The first matching line wins; without a match captured(1) is empty.
    return line.match(QString::fromUtf8(entry.readAll())).captured(1);
}

QPair<int, QByteArray> InstallTest::runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    // Errors and normal output arrive as one text, so callers can demand silence or show
    // everything in a failure message.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // A tool that does not start, runs longer than 30 seconds or crashes gives -1 together with
    // what it had printed so far.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return { -1, tool.readAll() };
    return { tool.exitCode(), tool.readAll() };
}

void InstallTest::initTestCase()
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // CMAKE_COMMAND and VELLOMA_BUILD_DIR have to be set by whoever starts the test; without the
    // first there is no program to run and the wait below fails.
    install.start(qEnvironmentVariable("CMAKE_COMMAND"),
        { QStringLiteral("--install"), qEnvironmentVariable("VELLOMA_BUILD_DIR"),
            QStringLiteral("--prefix"), prefix() });
    QVERIFY(install.waitForFinished(60000));
    // A failure in initTestCase keeps Qt Test from running the tests, which would all find an
    // empty prefix.
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

void InstallTest::installsProgramAndSuppliedFiles_data()
{
    QTest::addColumn<QString>("file");
    // One row for each file, so every missing one is reported under its own path.
    for (const char* file :
        { "bin/velloma", "bin/velloma-thumbnailer", "share/velloma/velloma.hlp",
            "share/velloma/more.gif", "share/velloma/vlmbanner.bmp", "share/velloma/vlmorvenda.bmp",
            "share/velloma/previewUS.bmp", "share/velloma/previewOE.bmp",
            "share/velloma/vlmwelc.vlp", "share/applications/com.velloma.Velloma.desktop",
            "share/metainfo/com.velloma.Velloma.metainfo.xml", "share/mime/packages/velloma.xml",
            "share/thumbnailers/velloma.thumbnailer",
            "share/icons/hicolor/48x48/mimetypes/application-x-velloma-card.png",
            "share/icons/hicolor/48x48/mimetypes/application-x-velloma-pack.png" })
        QTest::newRow(file) << QString::fromLatin1(file);
}

void InstallTest::installsProgramAndSuppliedFiles()
{
    QFETCH(QString, file);
    const QFileInfo installed(prefix(file));
    // An empty file counts as missing, and so does a folder of that name.
    QVERIFY2(installed.isFile() && installed.size() > 0, qPrintable(file));
}

void InstallTest::installsNothingElseIntoBin()
{
    // Tests, benchmarks and the build's own tools stay in the build.
    const QStringList programs { QStringLiteral("velloma"), QStringLiteral("velloma-thumbnailer") };
    // entryList sorts by name, so the expected names have to stand in that order; one entry more
    // or less fails the comparison.
    QCOMPARE(QDir(prefix(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        programs);
    for (const QString& program : programs)
        QVERIFY(QFileInfo(prefix(QStringLiteral("bin/")) + program).isExecutable());
}

void InstallTest::desktopEntryStartsTheProgramWithItsIcon()
{
    const QString entry = prefix(QStringLiteral("share/applications/com.velloma.Velloma.desktop"));
    const auto value = [&](const char* key) { return entryValue(entry, QLatin1String(key)); };
    QCOMPARE(value("Type"), QStringLiteral("Application"));
    QCOMPARE(value("Name"), QStringLiteral("Velloma"));
    // The file manager hands over the files it opens with the program.
    QCOMPARE(value("Exec"), QStringLiteral("velloma %F"));
    QVERIFY(QFileInfo(prefix(QStringLiteral("bin/velloma"))).isExecutable());
    // The value ends in a semicolon, which would otherwise yield an empty last item.
    QCOMPARE(value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("application/x-velloma-card"),
            QStringLiteral("application/x-velloma-pack") }));
    // Icon holds a bare name, without folder or extension, which the desktop looks up in the icon
    // theme.
    QVERIFY(QFileInfo::exists(prefix(QStringLiteral("share/icons/hicolor/48x48/apps/"))
        + value("Icon") + QStringLiteral(".png")));

    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The checks above need no tool, so a skip here gives up the formal validation alone.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    const auto [exitCode, output] = runTool(validator, { entry });
    // The validator can print warnings and still exit with 0; demanding empty output makes those
    // fail as well.
    QVERIFY2(exitCode == 0 && output.isEmpty(), output.constData());
}

void InstallTest::iconsHaveTheSizeTheirFolderNames()
{
    const QStringList icons = filesUnder(prefix(QStringLiteral("share/icons/hicolor")))
                                  .filter(QRegularExpression(QStringLiteral("\\.png$")));
    // Without icons the loop below would pass without testing anything.
    QVERIFY(!icons.isEmpty());
    // Also fixes where icons may lie: a PNG in another folder or under another name does not match
    // and fails.
    const QRegularExpression sized(QStringLiteral("/hicolor/(\\d+)x(\\d+)/(apps/velloma|mimetypes/"
                                                  "application-x-velloma-(card|pack))\\.png$"));
    for (const QString& icon : icons) {
        const QRegularExpressionMatch match = sized.match(icon);
        QVERIFY2(match.hasMatch(), qPrintable(icon));
        const QImage image(icon);
        // A file under 48x48 has to hold a picture of 48 by 48 pixels. An unreadable picture has
        // size 0x0 and fails too.
        QCOMPARE(image.size(), QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    }
}

void InstallTest::desktopKnowsTheFileTypes()
{
    const QString updateMime
        = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString updateDesktop
        = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // Both tools are needed, because the checks below read what they generate in the installation.
    if (updateMime.isEmpty() || updateDesktop.isEmpty())
        QSKIP("shared-mime-info or desktop-file-utils is not installed");
    // The installation's data folders alone, as the desktop would search them once installed.
    // The mime database reads its folders once, so the environment goes back as it was at once.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS"), dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", prefix(QStringLiteral("share")).toLocal8Bit());
    // The folder does not exist, so file types installed for the user who runs the tests cannot
    // answer in place of the installed ones.
    qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/no-user-data")).toLocal8Bit());
    // What a package's installation runs; a fault in the type description shows as a message.
    const auto [mimeExit, mimeOutput]
        = runTool(updateMime, { prefix(QStringLiteral("share/mime")) });
    const auto [desktopExit, desktopOutput]
        = runTool(updateDesktop, { prefix(QStringLiteral("share/applications")) });
    // The lookups below load the database, so they have to come after the tools have run and
    // before the variables are put back.
    const QMimeDatabase types;
    // Matching by extension needs the name alone; no such file exists.
    const QMimeType card
        = types.mimeTypeForFile(QStringLiteral("Spring.vlm"), QMimeDatabase::MatchExtension);
    const QMimeType pack
        = types.mimeTypeForFile(QStringLiteral("Spring.vlp"), QMimeDatabase::MatchExtension);
    // A variable that was unset comes back empty, which the XDG rules treat alike.
    qputenv("XDG_DATA_DIRS", dataDirs);
    qputenv("XDG_DATA_HOME", dataHome);
    // These checks leave the function when they fail, so they wait until the environment is
    // restored.
    QVERIFY2(mimeExit == 0 && mimeOutput.trimmed().isEmpty(), mimeOutput.constData());
    QVERIFY2(desktopExit == 0, desktopOutput.constData());

    // Written by update-desktop-database: each line maps a file type to the desktop entries that
    // open it.
    QFile handlers(prefix(QStringLiteral("share/applications/mimeinfo.cache")));
    QVERIFY(handlers.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString handlerList = QString::fromUtf8(handlers.readAll());
    for (const auto& [type, kind] :
        { qMakePair(card, QStringLiteral("card")), qMakePair(pack, QStringLiteral("pack")) }) {
        QCOMPARE(type.name(), QStringLiteral("application/x-velloma-") + kind);
        QVERIFY(type.inherits(QStringLiteral("application/zip")));
        QVERIFY(type.comment().startsWith(QStringLiteral("Velloma greeting card")));
        QCOMPARE(type.iconName(), QStringLiteral("application-x-velloma-") + kind);
        // With the equals sign directly before it, the program's entry has to be the first handler
        // of the type.
        QVERIFY2(
            handlerList.contains(type.name() + QStringLiteral("=com.velloma.Velloma.desktop;")),
            qPrintable(handlerList));
    }
}

void InstallTest::fileManagersFindTheThumbnailer()
{
    const QString entry = prefix(QStringLiteral("share/thumbnailers/velloma.thumbnailer"));
    const QString program = entryValue(entry, QStringLiteral("TryExec"));
    QCOMPARE(program, QStringLiteral("velloma-thumbnailer"));
    // %s is the wanted size, %i the card and %o the picture to write.
    QCOMPARE(entryValue(entry, QStringLiteral("Exec")), program + QStringLiteral(" -s %s %i %o"));
    QCOMPARE(entryValue(entry, QStringLiteral("MimeType")),
        QStringLiteral("application/x-velloma-card;"));

    // Run as a file manager runs it, with the sizes and paths it fills in.
    const QString card = m_root.path() + QStringLiteral("/cards/Sky.vlm");
    const QString thumbnail = m_root.path() + QStringLiteral("/thumbnail.png");
    MakeCardFromBytes(card, JpegBytes(SolidPicture(640, 480)), QByteArray("[Main]\r\n"));
    // Started by its full path, so a copy installed elsewhere on the machine cannot take its
    // place.
    const auto [exitCode, output] = runTool(prefix(QStringLiteral("bin/")) + program,
        { QStringLiteral("-s"), QStringLiteral("128"), card, thumbnail });
    QVERIFY2(exitCode == 0, output.constData());
    // The picture is fitted into a square of 128 with its proportions kept: 128 / 640 = 0.2, and
    // 480 * 0.2 = 96. If nothing was written the size is 0x0.
    QCOMPARE(QImage(thumbnail).size(), QSize(128, 96));
}

void InstallTest::softwareCentreEntryIsValid()
{
    const QString metainfo
        = prefix(QStringLiteral("share/metainfo/com.velloma.Velloma.metainfo.xml"));
    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Its id names the desktop entry that starts the program.
    QVERIFY(text.contains(QStringLiteral("<id>com.velloma.Velloma</id>")));
    QVERIFY(text.contains(QStringLiteral(
        "<launchable type=\"desktop-id\">com.velloma.Velloma.desktop</launchable>")));
    QVERIFY(!text.contains(QLatin1Char('@'))); // every build setting filled in

    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstream.isEmpty())
        QSKIP("appstreamcli is not installed");
    // --no-net stops the validator from trying the links, so the result does not depend on a
    // connection.
    const auto [exitCode, output]
        = runTool(appstream, { QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo });
    QVERIFY2(exitCode == 0, output.constData());
}

void InstallTest::installedProgramKeepsItsLibraryInTheUsersFolder()
{
    const QString home = m_root.path() + QStringLiteral("/home");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value set for the tests themselves must not reach the program, which is to find its
    // folders as it would for an ordinary user.
    environment.remove(QStringLiteral("VELLOMA_HOME"));
    // Lets the program open its windows on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    // Every variable gets a folder of its own name under home; that is why the library is expected
    // below home/XDG_DATA_HOME.
    for (const char* variable :
        { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME" })
        environment.insert(
            QLatin1String(variable), home + QLatin1Char('/') + QLatin1String(variable));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The runtime folder has to belong to the user and be closed to everyone else, mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QString library = home + QStringLiteral("/XDG_DATA_HOME/Velloma/Cards And Stationery");
    // Taken now rather than after the installation, because the file type test may have added
    // generated files to the tree.
    const QStringList installedTree = filesUnder(prefix());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(prefix(QStringLiteral("bin/velloma")), {});
    QVERIFY(program.waitForStarted());
    // The welcome pack, read from the installation, fills the new library with its folders.
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(library).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), 30000);
    // The program would go on running with its window open. Waiting for its end makes sure that
    // nothing is still being written when the trees are compared.
    program.kill();
    program.waitForFinished();
    // Compares paths, not contents: the run may not add, remove or rename anything in the
    // installation.
    QCOMPARE(filesUnder(prefix()), installedTree);
}

// The test process shows no window itself, so it runs without a display.
QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
