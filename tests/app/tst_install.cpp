#include <QDirIterator>
#include <QImage>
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
    void installedProgramKeepsItsLibraryInTheUsersFolder();

private:
    QString prefix(const QString& relative = QString()) const;
    QStringList filesUnder(const QString& folder) const;
    QTemporaryDir m_root;
};

QString InstallTest::prefix(const QString& relative) const
{
    return m_root.path() + QStringLiteral("/prefix/") + relative;
}

QStringList InstallTest::filesUnder(const QString& folder) const
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

void InstallTest::initTestCase()
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(qEnvironmentVariable("CMAKE_COMMAND"),
                  { QStringLiteral("--install"), qEnvironmentVariable("VELLOMA_BUILD_DIR"),
                    QStringLiteral("--prefix"), prefix() });
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

void InstallTest::installsProgramAndSuppliedFiles_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : { "bin/velloma", "share/velloma/velloma.hlp", "share/velloma/more.gif",
                              "share/velloma/vlmbanner.bmp", "share/velloma/vlmorvenda.bmp",
                              "share/velloma/previewUS.bmp", "share/velloma/previewOE.bmp",
                              "share/velloma/vlmwelc.vlp", "share/applications/velloma.desktop" })
        QTest::newRow(file) << QString::fromLatin1(file);
}

void InstallTest::installsProgramAndSuppliedFiles()
{
    QFETCH(QString, file);
    const QFileInfo installed(prefix(file));
    QVERIFY2(installed.isFile() && installed.size() > 0, qPrintable(file));
}

void InstallTest::installsNothingElseIntoBin()
{
    // Tests, benchmarks and the build's own tools stay in the build.
    QCOMPARE(QDir(prefix(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList { QStringLiteral("velloma") });
    QVERIFY(QFileInfo(prefix(QStringLiteral("bin/velloma"))).isExecutable());
}

void InstallTest::desktopEntryStartsTheProgramWithItsIcon()
{
    const QString entry = prefix(QStringLiteral("share/applications/velloma.desktop"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    const auto value = [&](const char* key) {
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption);
        return line.match(text).captured(1);
    };
    QCOMPARE(value("Type"), QStringLiteral("Application"));
    QCOMPARE(value("Name"), QStringLiteral("Velloma"));
    QVERIFY(QFileInfo(prefix(QStringLiteral("bin/")) + value("Exec")).isExecutable());
    QVERIFY(QFileInfo::exists(prefix(QStringLiteral("share/icons/hicolor/48x48/apps/"))
                              + value("Icon") + QStringLiteral(".png")));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, { entry });
    QVERIFY(validate.waitForFinished(10000));
    const QByteArray output = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && output.isEmpty(), output.constData());
}

void InstallTest::iconsHaveTheSizeTheirFolderNames()
{
    const QStringList icons = filesUnder(prefix(QStringLiteral("share/icons/hicolor")))
                                  .filter(QRegularExpression(QStringLiteral("\\.png$")));
    QVERIFY(!icons.isEmpty());
    const QRegularExpression sized(QStringLiteral("/hicolor/(\\d+)x(\\d+)/apps/velloma\\.png$"));
    for (const QString& icon : icons) {
        const QRegularExpressionMatch match = sized.match(icon);
        QVERIFY2(match.hasMatch(), qPrintable(icon));
        const QImage image(icon);
        QCOMPARE(image.size(), QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    }
}

void InstallTest::installedProgramKeepsItsLibraryInTheUsersFolder()
{
    const QString home = m_root.path() + QStringLiteral("/home");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VELLOMA_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME" })
        environment.insert(QLatin1String(variable), home + QLatin1Char('/') + QLatin1String(variable));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QString library = home + QStringLiteral("/XDG_DATA_HOME/Velloma/Cards And Stationery");
    const QStringList installedTree = filesUnder(prefix());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(prefix(QStringLiteral("bin/velloma")), {});
    QVERIFY(program.waitForStarted());
    // The welcome pack, read from the installation, fills the new library with its folders.
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(library).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), 30000);
    program.kill();
    program.waitForFinished();
    QCOMPARE(filesUnder(prefix()), installedTree);
}

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
