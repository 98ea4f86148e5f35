/*
 * Drives the pack builder as a separate process and checks the archives it leaves behind. run
 * starts the program and gives back its exit code and error text, list reads entry names and the
 * archive comment, and entry reads one entry's bytes with a given password. The tests chain these:
 * build a small tree, list the pack, then open the cards inside it. Two environment variables name
 * the program and the pack made during the build.
 */
#include "card/CardFile.h"
#include "common/CardFixtures.h"
#include "packs/PackInstaller.h"
#include "platform/ZipComponent.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The pack builder as the build runs it: a folder tree in, an encrypted pack out.
class VlmpackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildsAnEncryptedPackFromATree();
    void refusesAMissingSource();
    void theBuildMadeTheWelcomePack();

private:
    static int run(const QStringList& arguments, QString* errors = nullptr);
    struct Listing {
        QStringList names;
        QString comment;
    };
    static Listing list(const QString& archive);
    static QByteArray entry(const QString& archive, const QString& name, const QString& password);
};

// Gives the exit code, or -1 when the program does not start, crashes or runs longer than 30
// seconds. errors is filled only once the process has finished.
int VlmpackTest::run(const QStringList& arguments, QString* errors)
{
    QProcess process;
    process.start(qEnvironmentVariable("VLMPACK"), arguments);
    if (!process.waitForFinished(30000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Reads the archive in two passes: names come from the listing, the comment from an Unzip whose
// handler is set after the listing is done.
VlmpackTest::Listing VlmpackTest::list(const QString& archive)
{
    Listing listing;
    ZipComponent zip;
    zip.ZipFilename = archive;
    zip.OnListingFile = [&listing](const QString& name) { listing.names << name; };
    zip.ListZipContents();
    QTemporaryDir nowhere;
    zip.UnzipToFolder = nowhere.path();
    zip.OnZipComment = [&listing](const QString& comment) { listing.comment = comment; };
    // Skipping each entry keeps this pass from extracting files, so it needs no password.
    zip.OnUnzipPreprocessingFile = [](const QString&, QString&, bool& skip) { skip = true; };
    zip.Unzip();
    return listing;
}

// The outcome of ReadEntry is not passed on; callers judge by the bytes alone.
QByteArray VlmpackTest::entry(const QString& archive, const QString& name, const QString& password)
{
    ZipComponent zip;
    zip.ZipFilename = archive;
    zip.EncryptionPassword = password;
    QByteArray data;
    zip.ReadEntry(name, data);
    return data;
}

void VlmpackTest::buildsAnEncryptedPackFromATree()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    WriteFile(source + QStringLiteral("/Birthday/Ready.vlm"), "a ready card");
    WriteFile(source + QStringLiteral("/Birthday/Cake.vlm/Cake.jpg"), "picture");
    WriteFile(source + QStringLiteral("/Birthday/Cake.vlm/Cake.ini"), "[Main]\r\nArtist=Ann\r\n");
    WriteFile(source + QStringLiteral("/Birthday/Kids/Clown.vlm"), "clown");
    // Must not show up in the pack: the exact name list below would fail on it.
    WriteFile(source + QStringLiteral("/.gitkeep"), "");
    const QString pack = dir.filePath(QStringLiteral("out/Party.vlp"));
    // The target folder is made here because WritePack does not create it.
    QDir().mkpath(dir.filePath(QStringLiteral("out")));

    QString errors;
    QCOMPARE(
        run({ QStringLiteral("--name"), QStringLiteral("Party Pack"), source, pack }, &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Listing listing = list(pack);
    QCOMPARE(listing.comment, QStringLiteral("Party Pack"));
    // Cake.vlm was a folder with two files but counts as one entry, and the order is by name
    // within each folder.
    QCOMPARE(listing.names,
        (QStringList { QStringLiteral("Birthday/Cake.vlm"),
            QStringLiteral("Birthday/Kids/Clown.vlm"), QStringLiteral("Birthday/Ready.vlm") }));
    const QString password = PackInstaller::PackPassword();
    QCOMPARE(
        entry(pack, QStringLiteral("Birthday/Ready.vlm"), password), QByteArray("a ready card"));
    QCOMPARE(
        entry(pack, QStringLiteral("Birthday/Ready.vlm"), QString()), QByteArray()); // encrypted

    // The card source became a card holding its files under their bare names.
    const QString card = dir.filePath(QStringLiteral("Cake.vlm"));
    // The inner card goes to disk first, since EntryOf opens an archive by file name.
    WriteFile(card, entry(pack, QStringLiteral("Birthday/Cake.vlm"), password));
    QCOMPARE(EntryOf(card, QStringLiteral("Cake.jpg")), QByteArray("picture"));
    QCOMPARE(EntryOf(card, QStringLiteral("Cake.ini")), QByteArray("[Main]\r\nArtist=Ann\r\n"));
}

void VlmpackTest::refusesAMissingSource()
{
    QTemporaryDir dir;
    QString errors;
    QCOMPARE(run({ dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("x.vlp")) },
                 &errors),
        1);
    QVERIFY(errors.contains(QStringLiteral("does not exist")));
    // The source is checked before the archive is opened, so a refusal leaves no pack file.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.vlp"))));
    // The folder exists this time; what is lacking is the pack argument.
    QVERIFY(run({ dir.path() }) != 0);
}

void VlmpackTest::theBuildMadeTheWelcomePack()
{
    const QString pack = qEnvironmentVariable("VELLOMA_WELCOME_PACK");
    const Listing listing = list(pack);
    QCOMPARE(listing.comment, QStringLiteral("VLM Welcome Pack"));
    QVERIFY(!listing.names.isEmpty());
    QTemporaryDir dir;
    for (const QString& name : listing.names) {
        // A card lying directly in the root has no "/" in its name and fails here.
        QVERIFY2(name.endsWith(QStringLiteral(".vlm")) && name.contains(QLatin1Char('/')),
            qPrintable(name));
        const QString card = dir.filePath(QFileInfo(name).fileName());
        WriteFile(card, entry(pack, name, PackInstaller::PackPassword()));
        QVERIFY2(!FindPictureEntry(card).isEmpty(), qPrintable(name));
    }
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(VlmpackTest)
#include "tst_vlmpack.moc"
