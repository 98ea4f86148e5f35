/*
 * Installs card packs and makes cards from pictures, then checks the files in the library, the
 * pack records in the settings and the messages shown. makePack writes real archives outside the
 * library, and damageEntryData, declareSizes and markAsLink then spoil them in place.
 * ScriptedPrompts answers the file dialogs and questions and records the messages, so it is
 * created before the code that asks. Tests that open the main window for other reasons first
 * record the welcome pack as installed, which keeps startup from installing it. init() clears the
 * environment and the scratch folder before each row.
 */
#include "PackBuilder.h"
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "base/VellomaError.h"
#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "library/CardListItem.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "packs/PackInstaller.h"
#include "packs/Tfrm_DefaultPack.h"
#include "packs/Tfrm_New.h"
#include "packs/Tfrm_Pack.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"
#include "settings/Settings.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <zip.h>

using Entries = QList<QPair<QString, QByteArray>>; // stored name, content

class PacksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env.reset();
        // An empty name stands for the scratch folder itself. It is gone afterwards, so tests
        // create the folders they write to.
        QDir(scratch(QString())).removeRecursively();
    }
    void installNumbersClashesAndKeepsOneRecord();
    void failedInstallationIsReportedAndNotRecorded_data();
    void failedInstallationIsReportedAndNotRecorded();
    void unsafeEntriesAreSkippedAndNamed();
    void installFromTheMenuRebuildsTheTree();
    void welcomePackStartupRule_data();
    void welcomePackStartupRule();
    void firstStartReplacesCardsAndSkipsSilently();
    void newCardFromOwnPicture();
    void newCardNeedsASelectedFolder();
    void newCardFromAPngIsAJpegCard();
    void hintPanelFollowsThePalette_data();
    void hintPanelFollowsThePalette();

private:
    // The library root: packs unpack below it, and the copy of an installed pack lies directly in
    // it.
    QString root() const { return m_env.programFolder() + QStringLiteral("/Cards And Stationery"); }
    // Files outside the program folder: downloads, the user's pictures.
    QString scratch(const QString& relative) const
    {
        return m_env.path(QStringLiteral("scratch/") + relative);
    }
    void makePack(const QString& path, const QString& comment, const Entries& entries,
        const QString& password = PackInstaller::PackPassword());
    void clickInstall(Tfrm_Pack& dialog) const;
    std::unique_ptr<Tfrm_VLMMain> startWindow();
    static QByteArray bytes(const QString& path);
    static QByteArray card(const QByteArray& artist);
    static QStringList filesUnder(const QString& folder);
    static QStringList entryNames(const QString& archive);
    static QStringList listRow(const QTreeWidget* list, int row);
    static QList<qsizetype> headers(const QByteArray& archive, const char* signature);
    static void damageEntryData(const QString& pack, int entry);
    static void declareSizes(const QString& pack, quint32 size);
    static void markAsLink(const QString& pack, const QString& entry);
    static QStringList everythingUnder(const QString& folder);

    TestEnvironment m_env;
};

void PacksTest::makePack(
    const QString& path, const QString& comment, const Entries& entries, const QString& password)
{
    // PackBuilder takes file paths, so each content first goes into a temporary file, which must
    // last until WritePack is done. The files are named by index because entry names such as
    // "../../escape.vlm" must not be used as paths here.
    QTemporaryDir sources;
    QList<PackBuilder::Entry> packEntries;
    for (int i = 0; i < entries.size(); ++i) {
        const QString source = sources.filePath(QString::number(i));
        WriteFile(source, entries[i].second);
        packEntries.append({ entries[i].first, source });
    }
    QDir().mkpath(QFileInfo(path).path());
    // WritePack reports through a text; an empty one means the pack was written.
    QCOMPARE(PackBuilder::WritePack(path, comment, password, packEntries), QString());
}

void PacksTest::clickInstall(Tfrm_Pack& dialog) const
{
    // click() runs the handler before it returns, so callers can check the results straight after.
    // The button is found by object name, which therefore has to stay.
    dialog.findChild<QPushButton*>(QStringLiteral("btn_InstallPack"))->click();
}

std::unique_ptr<Tfrm_VLMMain> PacksTest::startWindow()
{
    auto window = std::make_unique<Tfrm_VLMMain>();
    // The spy is attached before show(), so a signal sent while the window is being shown is not
    // missed.
    QSignalSpy finished(window.get(), &Tfrm_VLMMain::startupFinished);
    window->show();
    // Waiting after the signal has already come would sit out the full three seconds for another
    // one.
    if (finished.isEmpty())
        finished.wait(3000);
    return window;
}

QByteArray PacksTest::bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real card, told apart from others by its artist.
QByteArray PacksTest::card(const QByteArray& artist)
{
    // The picture is encoded once and shared by the cards; the artist in the INI is what makes
    // their contents differ.
    static const QByteArray picture = JpegBytes(SolidPicture(8, 8));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Card.vlm"));
    MakeCardFromBytes(path, picture, "[Main]\r\nArtist=" + artist + "\r\n");
    // The bytes are read before dir goes out of scope and takes the card file with it.
    return bytes(path);
}

QStringList PacksTest::filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted to compare with fixed lists. Folders
    // do not appear here; everythingUnder lists those too.
    files.sort();
    return files;
}

QStringList PacksTest::entryNames(const QString& archive)
{
    QStringList names;
    ZipComponent zip;
    zip.ZipFilename = archive;
    // The listing hands over one name at a time through this callback, and names is complete once
    // ListZipContents returns.
    zip.OnListingFile = [&names](const QString& name) { names << name; };
    zip.ListZipContents();
    return names;
}

QStringList PacksTest::listRow(const QTreeWidget* list, int row)
{
    QStringList texts;
    // The row must exist, since topLevelItem gives null for one that does not.
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

// Offsets of every header with that signature, in file order.
QList<qsizetype> PacksTest::headers(const QByteArray& archive, const char* signature)
{
    // The signature is four bytes and must hold no zero byte, because it is passed as a C string.
    // The search goes on behind each hit.
    QList<qsizetype> found;
    for (qsizetype at = archive.indexOf(signature); at >= 0;
         at = archive.indexOf(signature, at + 4))
        found << at;
    return found;
}

// Flips a byte in the middle of one entry's (encrypted, compressed) data.
void PacksTest::damageEntryData(const QString& pack, int entry)
{
    QByteArray archive = bytes(pack);
    // Local headers are counted from 0. A pack with fewer entries gives -1, which the next check
    // catches.
    const qsizetype local = headers(archive, "PK\x03\x04").value(entry, -1);
    QVERIFY(local >= 0);
    // In the ZIP format a local header has 30 fixed bytes, with the lengths of the name and of the
    // extra field at offsets 26 and 28. The 16-byte name "Autumn/Leaf4.vlm" with no extra field
    // would put the data at local + 46.
    const qsizetype data = local + 30 + qFromLittleEndian<quint16>(archive.constData() + local + 26)
        + qFromLittleEndian<quint16>(archive.constData() + local + 28);
    // The entry must hold more than 40 stored bytes, or the change would land in whatever follows
    // it. XOR with a value other than zero is sure to alter the byte.
    archive[data + 40] = char(archive[data + 40] ^ 0x5A);
    WriteFile(pack, archive);
}

// Makes the central directory declare every entry `size` bytes long.
void PacksTest::declareSizes(const QString& pack, quint32 size)
{
    QByteArray archive = bytes(pack);
    // Offset 24 of a central directory header holds the uncompressed size in four little-endian
    // bytes. The data and the local headers stay as they were, so just the declaration is wrong.
    for (const qsizetype central : headers(archive, "PK\x01\x02"))
        qToLittleEndian<quint32>(size, archive.data() + central + 24);
    WriteFile(pack, archive);
}

// Turns an entry into a symbolic link, as a Unix zip tool stores one.
void PacksTest::markAsLink(const QString& pack, const QString& entry)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(pack).constData(), 0, &code);
    QVERIFY(zip);
    const zip_int64_t index = zip_name_locate(zip, entry.toUtf8().constData(), 0);
    QVERIFY(index >= 0);
    // The Unix file mode sits in the upper 16 bits of the external attributes, and the system must
    // be Unix for it to be read that way. Octal 0120000 marks a symbolic link and 0777 its
    // permissions; the entry's content then acts as the link target.
    QCOMPARE(zip_file_set_external_attributes(
                 zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16),
        0);
    // libzip writes the change to the file on closing.
    QCOMPARE(zip_close(zip), 0);
}

// Files and folders, hidden ones too.
QStringList PacksTest::everythingUnder(const QString& folder)
{
    QStringList all;
    // Listing folders exposes an empty one left behind, which filesUnder would not show. The
    // System flag adds broken links and special files.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(folder).relativeFilePath(it.next());
    all.sort();
    return all;
}

void PacksTest::installNumbersClashesAndKeepsOneRecord()
{
    ScriptedPrompts prompts;
    const QString pack = scratch(QStringLiteral("downloads/Spring.vlp"));
    // Made once: a card made again later may carry another zip time stamp.
    const QByteArray tulip = card("tulip");
    makePack(pack, QStringLiteral("Spring Pack"),
        { { QStringLiteral("Spring/Tulip.vlm"), tulip },
            { QStringLiteral("Spring/Daisy.vlm"), card("daisy") },
            { QStringLiteral("Spring/README"), "no dot: not an image" } });
    // Stands for a card the user already has under a name from the pack. It must survive, and the
    // pack's card moves to "Tulip(1).vlm".
    WriteFile(root() + QStringLiteral("/Spring/Tulip.vlm"), "mine");
    // Copies in the library root without a "Yes" record are not listed.
    WriteFile(root() + QStringLiteral("/Stray.vlp"), "x");
    WriteFile(root() + QStringLiteral("/Refused.vlp"), "x");
    // Has a record like an installed pack, but "No" must keep it out of the list just as a missing
    // record does.
    Settings::WritePackValue(
        QStringLiteral("Refused.vlp"), QStringLiteral("Installed"), QStringLiteral("No"));

    Tfrm_Pack dialog;
    QSignalSpy changed(&dialog, &Tfrm_Pack::libraryChanged);
    clickInstall(dialog); // the file dialog is cancelled
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(dialog.packList()->topLevelItemCount(), 0);

    // One name for each of the two installations below.
    prompts.fileNames << pack << pack;
    clickInstall(dialog);
    // The list shows the installation date in the locale's short format, so the expected text is
    // made the same way.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QCOMPARE(prompts.texts(),
        QStringList { QStringLiteral("The select Greeting Card Pack has been installed.") });
    QCOMPARE(prompts.messages[0].style, MessageButtons::Ok | MessageIcon::Information);
    // The user's file is unchanged, the pack's card sits beside it, and the pack itself is copied
    // to the library root. The count in the list is 2 because README is not an image.
    QCOMPARE(bytes(root() + QStringLiteral("/Spring/Tulip.vlm")), QByteArray("mine"));
    QCOMPARE(bytes(root() + QStringLiteral("/Spring/Tulip(1).vlm")), tulip);
    QCOMPARE(bytes(root() + QStringLiteral("/Spring.vlp")), bytes(pack));
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("Spring.vlp"), QStringLiteral("Installed")),
        QStringLiteral("Yes"));
    QCOMPARE(dialog.packList()->topLevelItemCount(), 1);
    QCOMPARE(listRow(dialog.packList(), 0),
        (QStringList { QStringLiteral("Spring Pack"), QStringLiteral("Spring.vlp"), today,
            QStringLiteral("2") }));
    QCOMPARE(changed.count(), 1);

    clickInstall(dialog); // again: every card that exists gets the next free number
    // Daisy met no clash the first time and now becomes "Daisy(1)". For Tulip both the plain name
    // and (1) are taken, so it becomes "Tulip(2)". README is not numbered.
    QCOMPARE(filesUnder(root() + QStringLiteral("/Spring")),
        (QStringList { QStringLiteral("Daisy(1).vlm"), QStringLiteral("Daisy.vlm"),
            QStringLiteral("README"), QStringLiteral("Tulip(1).vlm"),
            QStringLiteral("Tulip(2).vlm"), QStringLiteral("Tulip.vlm") }));
    // Installing the same file name again updates its record instead of adding a second row.
    QCOMPARE(dialog.packList()->topLevelItemCount(), 1);
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("Spring.vlp"), QStringLiteral("Number")),
        QStringLiteral("2"));

    // A pack lying in the library root already, without a display name.
    makePack(root() + QStringLiteral("/Plain.vlp"), QString(),
        { { QStringLiteral("Plain/Card.vlm"), card("plain") } });
    dialog.InstallPack(root() + QStringLiteral("/Plain.vlp"));
    QCOMPARE(dialog.packList()->topLevelItemCount(), 2);
    // The rows are joined and searched because their order is not part of the test. An empty
    // display name makes the Plain row begin with the separator.
    QStringList rows { listRow(dialog.packList(), 0).join(QLatin1Char('|')),
        listRow(dialog.packList(), 1).join(QLatin1Char('|')) };
    QVERIFY2(rows.contains(QStringLiteral("|Plain.vlp|") + today + QStringLiteral("|1")),
        qPrintable(rows.join(QLatin1Char('\n'))));
}

void PacksTest::failedInstallationIsReportedAndNotRecorded_data()
{
    // The kind selects how the test spoils the pack or the target folder; the reason is a text the
    // message must contain, often the name of the failing entry.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // part of the message
    QTest::newRow("not a ZIP") << QStringLiteral("garbage") << QStringLiteral("not a ZIP archive");
    QTest::newRow("wrong password")
        << QStringLiteral("password") << QStringLiteral("Autumn/Leaf.vlm");
    QTest::newRow("unreadable") << QStringLiteral("folder") << QStringLiteral("Autumn.vlp");
    QTest::newRow("cannot write") << QStringLiteral("blocked")
                                  << QStringLiteral("could not be created");
    // Fails after three intact entries, so cards already unpacked have to be taken back. The rows
    // for the third card test the same at an earlier point.
    QTest::newRow("fourth entry damaged")
        << QStringLiteral("damaged") << QStringLiteral("Autumn/Leaf4.vlm");
    QTest::newRow("third card no archive")
        << QStringLiteral("not a card") << QStringLiteral("Autumn/Leaf3.vlm");
    QTest::newRow("third card's picture does not decode")
        << QStringLiteral("undecodable") << QStringLiteral("Autumn/Leaf3.vlm");
    QTest::newRow("declares cards larger than any card")
        << QStringLiteral("large cards") << QStringLiteral("Autumn/Leaf.vlm");
    QTest::newRow("declares more than any pack holds")
        << QStringLiteral("huge") << QStringLiteral("that large");
}

void PacksTest::failedInstallationIsReportedAndNotRecorded()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScriptedPrompts prompts;
    const QString pack = scratch(QStringLiteral("downloads/Autumn.vlp"));
    const Entries entries { { QStringLiteral("Autumn/Leaf.vlm"), card("leaf") } };
    // Leaf.vlm followed by Leaf2 to Leaf5, so the card at index i is number i + 1.
    Entries many = entries;
    for (int n = 2; n <= 5; ++n)
        many.append(
            { QStringLiteral("Autumn/Leaf%1.vlm").arg(n), card("leaf " + QByteArray::number(n)) });
    // A failed installation must not overwrite or remove this copy.
    WriteFile(root() + QStringLiteral("/Autumn.vlp"), "an earlier copy");
    if (kind == QLatin1String("garbage"))
        WriteFile(pack, "this is no archive at all");
    else if (kind == QLatin1String("password"))
        makePack(pack, QStringLiteral("Autumn"), entries, QStringLiteral("not the pack password"));
    else if (kind == QLatin1String("folder"))
        QDir().mkpath(pack);
    else if (kind == QLatin1String("damaged")) {
        makePack(pack, QStringLiteral("Autumn"), many);
        // Index 3 is Leaf4.vlm, the entry the message has to name.
        damageEntryData(pack, 3);
    } else if (kind == QLatin1String("not a card") || kind == QLatin1String("undecodable")) {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("Leaf3.vlm"));
        // A well-formed card archive whose picture is not an image. The "not a card" case stores
        // plain text instead, which is no archive at all.
        MakeCardFromBytes(bad, "no JPEG", "[Main]\r\n");
        many[2].second = kind == QLatin1String("undecodable") ? bytes(bad) : QByteArray("leaf");
        makePack(pack, QStringLiteral("Autumn"), many);
    } else if (kind == QLatin1String("huge")) {
        makePack(pack, QStringLiteral("Autumn"), many);
        // Five entries of 4,294,967,280 bytes each declare over 21 billion bytes, and the message
        // must speak of the total, not of one card.
        declareSizes(pack, 0xFFFFFFF0u);
    } else if (kind == QLatin1String("large cards")) {
        makePack(pack, QStringLiteral("Autumn"), many);
        // One byte over the limit, the smallest size that must be refused. The first card already
        // breaks it, so the message names Leaf.vlm.
        declareSizes(pack, quint32(CardBounds::MaxFileBytes + 1));
    } else {
        makePack(pack, QStringLiteral("Autumn"), entries);
        WriteFile(root() + QStringLiteral("/Autumn"), "a file where the folder should go");
    }

    // Taken after the pack and obstacles are in place and before installing, so a difference later
    // is the installer's doing.
    const QStringList before = everythingUnder(root());
    const QByteArray earlierCopy = bytes(root() + QStringLiteral("/Autumn.vlp"));

    Tfrm_Pack dialog;
    dialog.InstallPack(pack);
    QCOMPARE(prompts.messages.size(), 1);
    const QString message = prompts.messages[0].text;
    QVERIFY2(message.startsWith(QStringLiteral("The Greeting Card Pack could not be installed.")),
        qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // A message ending in a colon would announce a reason and give none.
    QVERIFY2(!message.trimmed().endsWith(QLatin1Char(':')), qPrintable(message));
    // Whole or not at all: no card, no staging folder, the earlier copy of the pack kept.
    QCOMPARE(everythingUnder(root()), before);
    QCOMPARE(bytes(root() + QStringLiteral("/Autumn.vlp")), earlierCopy);
    QCOMPARE(prompts.messages[0].style.icon, MessageIcon::Error);
    // No record at all is expected, not one that says "No".
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("Autumn.vlp"), QStringLiteral("Installed")),
        QString());
    QCOMPARE(dialog.packList()->topLevelItemCount(), 0);
    QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/Autumn/Leaf.vlm")));
}

void PacksTest::unsafeEntriesAreSkippedAndNamed()
{
    ScriptedPrompts prompts;
    const QString pack = scratch(QStringLiteral("downloads/Tricky.vlp"));
    // Different ways out of the library: parent folders, the same with backslashes, a climb that
    // starts in a legitimate folder, an absolute path and a drive letter.
    const QStringList unsafe { QStringLiteral("../../escape.vlm"),
        QStringLiteral("..\\..\\escape2.vlm"), QStringLiteral("Good/../../../escape3.vlm"),
        scratch(QStringLiteral("absolute.vlm")), QStringLiteral("C:/drive.vlm") };
    const QByteArray good = card("good");
    Entries entries { { QStringLiteral("Good/Card.vlm"), good } };
    for (const QString& name : unsafe)
        entries.append({ name, "escaped" });
    // The content becomes the link's target once markAsLink has changed the entry's type.
    entries.append({ QStringLiteral("Good/Link.vlm"), "/etc/passwd" });
    makePack(pack, QStringLiteral("Tricky"), entries);
    // Works on the finished archive, so it has to come after makePack.
    markAsLink(pack, QStringLiteral("Good/Link.vlm"));
    // Lists the whole environment, not just the library, so an entry that lands elsewhere in it
    // shows up too.
    const QStringList before = filesUnder(m_env.path(QString()));

    Tfrm_Pack dialog;
    dialog.InstallPack(pack);
    QCOMPARE(bytes(root() + QStringLiteral("/Good/Card.vlm")), good);
    QStringList after = filesUnder(m_env.path(QString()));
    // The one acceptable card and the copy of the pack are the expected new files. Taking them out
    // must leave the earlier list.
    for (const QString& expected : { QStringLiteral("program/Cards And Stationery/Good/Card.vlm"),
             QStringLiteral("program/Cards And Stationery/Tricky.vlp") })
        QVERIFY(after.removeOne(expected));
    // Recording the installation writes the settings file, which is no escaped entry.
    after.removeAll(QStringLiteral("config/Tarsel/Velloma.ini"));
    QCOMPARE(after, before);
    QCOMPARE(prompts.messages.size(), 1);
    const QString message = prompts.messages[0].text;
    // Skipped entries do not make the installation fail: the usual success text comes first and
    // their names follow in the same message.
    QVERIFY(
        message.startsWith(QStringLiteral("The select Greeting Card Pack has been installed.")));
    for (const QString& name : unsafe + QStringList { QStringLiteral("Good/Link.vlm") })
        QVERIFY2(message.contains(name), qPrintable(message));
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("Tricky.vlp"), QStringLiteral("Installed")),
        QStringLiteral("Yes"));
    // Only the card that was written counts, not the six skipped entries.
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("Tricky.vlp"), QStringLiteral("Number")),
        QStringLiteral("1"));
}

void PacksTest::installFromTheMenuRebuildsTheTree()
{
    ScriptedPrompts prompts;
    Settings::WritePackValue(
        Tfrm_DefaultPack::PackFileName, QStringLiteral("Installed"), QStringLiteral("Yes"));
    auto window = startWindow();
    const QString card = scratch(QStringLiteral("sources/New.vlm"));
    MakeCard(card, SolidPicture(60, 40), "[Main]\r\nArtist=Ann\r\n");
    const QString pack = scratch(QStringLiteral("downloads/Fresh.vlp"));
    makePack(pack, QStringLiteral("Fresh"), { { QStringLiteral("Fresh/New.vlm"), bytes(card) } });
    prompts.fileNames << pack;

    bool dialogSeen = false;
    // The dialog blocks trigger() with its own event loop. The timer is set beforehand and fires
    // inside that loop, where it can press the button and close the dialog.
    QTimer::singleShot(0, this, [&dialogSeen] {
        auto* dialog = qobject_cast<Tfrm_Pack*>(QApplication::activeModalWidget());
        dialogSeen = dialog != nullptr;
        if (dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("btn_InstallPack"))->click();
            // Ends the dialog's event loop, so trigger() can return and the test go on.
            dialog->reject();
        }
    });
    QTimer::singleShot(5000, this, [] { // never leave the test hanging in the dialog
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    window->commands()->action(QStringLiteral("mnu_InstallPack"))->trigger();
    QVERIFY(dialogSeen);
    // Fetched after the installation because rebuilding the tree can replace items obtained
    // earlier.
    const QTreeWidgetItem* rootNode = window->library()->tree()->topLevelItem(0);
    QStringList folders;
    for (int i = 0; i < rootNode->childCount(); ++i)
        folders << rootNode->child(i)->text(0);
    QCOMPARE(folders, QStringList { QStringLiteral("Fresh") });
}

void PacksTest::welcomePackStartupRule_data()
{
    // The rows separate two questions: whether the welcome dialog appears, and whether a record is
    // left. An empty recordAfter means that the next start tries again.
    QTest::addColumn<QString>("record"); // " Installed" value before the start
    QTest::addColumn<QString>("pack"); // the welcome pack beside the program
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("recordAfter");
    QTest::newRow("first start") << QString() << QStringLiteral("good") << true
                                 << QStringLiteral("Yes");
    // A record that says "No" stops the installation as well, although a good pack is present.
    QTest::newRow("record says No")
        << QStringLiteral("No") << QStringLiteral("good") << false << QStringLiteral("No");
    QTest::newRow("pack missing") << QString() << QString() << true << QString();
    QTest::newRow("pack broken") << QString() << QStringLiteral("broken") << true << QString();
    // One bad card spoils the whole pack, so nothing is recorded even though the other card is
    // fine.
    QTest::newRow("a card broken")
        << QString() << QStringLiteral("card broken") << true << QString();
}

void PacksTest::welcomePackStartupRule()
{
    QFETCH(QString, record);
    QFETCH(QString, pack);
    QFETCH(bool, shown);
    QFETCH(QString, recordAfter);
    ScriptedPrompts prompts;
    const QString welcome = m_env.programFolder() + QStringLiteral("/vlmwelc.vlp");
    if (pack == QLatin1String("good") || pack == QLatin1String("card broken"))
        makePack(welcome, QStringLiteral("Welcome"),
            { { QStringLiteral("Cat/A.vlm"), card("a") },
                { QStringLiteral("Cat/B.vlm"), pack == QLatin1String("good") ? card("b") : "b" },
                { QStringLiteral("Cat/NOTES"), "n" } });
    else if (pack == QLatin1String("broken"))
        WriteFile(welcome, "broken");
    // An empty value stands for no record, so none is written.
    if (!record.isEmpty())
        Settings::WritePackValue(
            Tfrm_DefaultPack::PackFileName, QStringLiteral("Installed"), record);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Tfrm_DefaultPack::InstallIfFirstStart(nullptr), shown);
    // When shown, the dialog must stay up for about half a second, so it does not just flash by.
    // 450 leaves some slack for the timer.
    QVERIFY(!shown || clock.elapsed() >= 450);
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("vlmwelc.vlp"), QStringLiteral("Installed")),
        recordAfter);
    // In the "card broken" row A.vlm itself is good, but it must not stay behind without the rest
    // of the pack.
    QCOMPARE(QFileInfo::exists(root() + QStringLiteral("/Cat/A.vlm")),
        recordAfter == QLatin1String("Yes"));
    if (recordAfter == QLatin1String("Yes")) {
        // The record has a fixed display name here, although the pack's own comment is "Welcome".
        // The number is 2 because NOTES is not an image.
        QCOMPARE(Settings::ReadPackValue(QStringLiteral("vlmwelc.vlp"), QStringLiteral("Name")),
            QStringLiteral("VLM Welcome Pack"));
        QCOMPARE(Settings::ReadPackValue(QStringLiteral("vlmwelc.vlp"), QStringLiteral("Number")),
            QStringLiteral("2"));
        QCOMPARE(bytes(root() + QStringLiteral("/vlmwelc.vlp")), bytes(welcome));
    }
    // Startup keeps quiet even when the pack is missing or broken.
    QVERIFY(prompts.messages.isEmpty());
}

void PacksTest::firstStartReplacesCardsAndSkipsSilently()
{
    ScriptedPrompts prompts;
    const QString card = scratch(QStringLiteral("sources/Hello.vlm"));
    MakeCard(card, SolidPicture(60, 40), "[Main]\r\nArtist=Ann\r\n");
    makePack(m_env.programFolder() + QStringLiteral("/vlmwelc.vlp"),
        QStringLiteral("VLM Welcome Pack"),
        { { QStringLiteral("Welcome/Hello.vlm"), bytes(card) },
            { QStringLiteral("../escape.vlm"), "escaped" } });
    // At the first start an existing card is replaced; installing through Tfrm_Pack would have
    // added "Hello(1).vlm" beside it.
    WriteFile(
        root() + QStringLiteral("/Welcome/Hello.vlm"), "installed before, record deleted since");

    // No record was written before this, so the welcome pack is installed while the window starts.
    auto window = startWindow();
    QCOMPARE(bytes(root() + QStringLiteral("/Welcome/Hello.vlm")), bytes(card));
    QCOMPARE(filesUnder(root() + QStringLiteral("/Welcome")),
        QStringList { QStringLiteral("Hello.vlm") });
    // One level above the library root is the program folder, where "../escape.vlm" would have
    // landed.
    QVERIFY(!QFileInfo::exists(m_env.programFolder() + QStringLiteral("/escape.vlm")));
    // The listing is counted, the unsafe entry too, though it was never written.
    QCOMPARE(Settings::ReadPackValue(QStringLiteral("vlmwelc.vlp"), QStringLiteral("Number")),
        QStringLiteral("2"));
    QVERIFY(prompts.messages.isEmpty());
    // The tree must already show the new folder, so the pack has to be installed before the tree
    // is filled.
    QCOMPARE(
        window->library()->tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Welcome"));
}

void PacksTest::newCardFromOwnPicture()
{
    ScriptedPrompts prompts;
    Settings::WritePackValue(
        Tfrm_DefaultPack::PackFileName, QStringLiteral("Installed"), QStringLiteral("Yes"));
    QDir().mkpath(root() + QStringLiteral("/Mine"));
    MakeCard(root() + QStringLiteral("/Mine/Apple.vlm"), SolidPicture(50, 50), "[Main]\r\n");
    // Two pictures with the same base name but different folders and formats, so both lead to
    // "Sunset.vlm".
    const QString jpeg = scratch(QStringLiteral("elsewhere/Sunset.jpg"));
    const QString bmp = scratch(QStringLiteral("other/Sunset.bmp"));
    QDir().mkpath(QFileInfo(jpeg).path());
    QDir().mkpath(QFileInfo(bmp).path());
    QVERIFY(PictureIO::Save(SolidPicture(120, 80, Qt::red), jpeg));
    QVERIFY(PictureIO::Save(SolidPicture(90, 60, Qt::blue), bmp));
    auto window = startWindow();
    QTreeWidget* tree = window->library()->tree();
    // Setting the current item does not stand in for a click, so the click handler is called as
    // well to choose the folder for the new card.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    window->library()->TreeView1Click();
    const QString card = root() + QStringLiteral("/Mine/Sunset.vlm");

    Tfrm_New first(window->navigator(), window.get());
    prompts.fileNames << jpeg;
    first.findChild<QPushButton*>(QStringLiteral("btn_Browse"))->click();
    // The dialog is never run with exec(); its result alone tells whether it accepted.
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QCOMPARE(entryNames(card), QStringList { QStringLiteral("Sunset.jpg") });
    // The JPEG goes into the card byte for byte and is not encoded again.
    QCOMPARE(EntryOf(card, QStringLiteral("Sunset.jpg")), bytes(jpeg));
    QVERIFY(QFileInfo::exists(jpeg));
    const QList<QTreeWidgetItem*> selected = window->library()->list()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0]->text(CardListItem::Filename), QStringLiteral("Sunset.vlm"));
    QCOMPARE(window->library()->list()->indexOfTopLevelItem(selected[0]), 2); // after "Apple.vlm"
    // The new card is opened at once, not merely listed.
    QCOMPARE(window->state().OpenCard.CardFile, card);
    QCOMPARE(ReadCardInfo(card).Artist, QString());

    // The BMP maps to the same card: No keeps it and the dialog open, Yes replaces it.
    Tfrm_New second(window->navigator(), window.get());
    // One file and one answer for each of the two clicks below.
    prompts.fileNames << bmp << bmp;
    prompts.answers << DialogAnswer::No << DialogAnswer::Yes;
    second.btn_BrowseClick();
    // Rejected is also the result a dialog starts with, so this shows that "No" did not accept it.
    QCOMPARE(second.result(), int(QDialog::Rejected));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Overwrite existing Greeting Card?"));
    QCOMPARE(prompts.messages[0].style, MessageButtons::YesNo | MessageIcon::Question);
    QCOMPARE(entryNames(card), QStringList { QStringLiteral("Sunset.jpg") });
    second.btn_BrowseClick();
    QCOMPARE(second.result(), int(QDialog::Accepted));
    // Clicking another card writes the new card back: it gains no INI before its first edit.
    window->navigator().OpenEntry(QStringLiteral("Apple.vlm"));
    QCOMPARE(window->state().OpenCard.CardFile, root() + QStringLiteral("/Mine/Apple.vlm"));
    QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/Mine/Sunset.ini")));
    QVERIFY(window->opener()->WriteBackOpenCard());
    // The old JPEG entry must be gone: replacing makes a new card and does not add the BMP to the
    // existing one.
    QCOMPARE(entryNames(card), QStringList { QStringLiteral("Sunset.bmp") });
    // The replaced card keeps a single row in the list.
    QCOMPARE(
        window->library()->list()->findItems(QStringLiteral("Sunset.vlm"), Qt::MatchExactly).size(),
        1);

    // Yes with a picture that cannot be read: the old card stays, whole, and nothing is left.
    const QByteArray kept = bytes(card);
    Tfrm_New third(window->navigator(), window.get());
    prompts.fileNames << scratch(QStringLiteral("gone/Sunset.gif"));
    prompts.answers << DialogAnswer::Yes;
    // The file does not exist, so reading it fails after the user has already agreed to overwrite.
    QVERIFY_THROWS_EXCEPTION(VellomaError, third.btn_BrowseClick());
    QCOMPARE(bytes(card), kept);
    // Hidden entries are listed as well, so a temporary file or a half-made card would be noticed.
    QCOMPARE(QDir(root() + QStringLiteral("/Mine"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("Apple.vlm"), QStringLiteral("Sunset.vlm") }));
}

void PacksTest::newCardFromAPngIsAJpegCard()
{
    ScriptedPrompts prompts;
    Settings::WritePackValue(
        Tfrm_DefaultPack::PackFileName, QStringLiteral("Installed"), QStringLiteral("Yes"));
    QDir().mkpath(root() + QStringLiteral("/Mine"));
    const QString png = scratch(QStringLiteral("phone/Beach.png"));
    QDir().mkpath(QFileInfo(png).path());
    QVERIFY(SolidPicture(70, 30, Qt::green).save(png));
    auto window = startWindow();
    QTreeWidget* tree = window->library()->tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    window->library()->TreeView1Click();
    Tfrm_New dialog(window->navigator(), window.get());
    prompts.fileNames << png;
    dialog.btn_BrowseClick();

    const QString card = root() + QStringLiteral("/Mine/Beach.vlm");
    // The entry's name changes its ending along with the format, and the PNG itself is not stored.
    QCOMPARE(entryNames(card), QStringList { QStringLiteral("Beach.jpg") });
    const QImage picture = PictureIO::LoadFromData(
        EntryOf(card, QStringLiteral("Beach.jpg")), QStringLiteral("Beach.jpg"));
    // Decoding the entry as a JPEG and comparing the size is enough here; the colours are not
    // exact after encoding.
    QCOMPARE(picture.size(), QSize(70, 30));
}

void PacksTest::newCardNeedsASelectedFolder()
{
    ScriptedPrompts prompts;
    Settings::WritePackValue(
        Tfrm_DefaultPack::PackFileName, QStringLiteral("Installed"), QStringLiteral("Yes"));
    QDir().mkpath(root() + QStringLiteral("/Mine"));
    const QString jpeg = scratch(QStringLiteral("Sunset.jpg"));
    // init() removed the scratch folder, and saving a picture does not create it.
    QDir().mkpath(scratch(QString()));
    QVERIFY(PictureIO::Save(SolidPicture(20, 20), jpeg));
    auto window = startWindow();
    // Startup may leave a folder selected, so the selection is cleared explicitly.
    window->library()->tree()->clearSelection();
    Tfrm_New dialog(window->navigator(), window.get());
    QVERIFY(!dialog.MakeCard(jpeg));
    // Refusing must happen before anything is written: the library still holds the empty folder
    // and no file.
    QCOMPARE(filesUnder(root()), QStringList());
}

void PacksTest::hintPanelFollowsThePalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("link");
    QTest::newRow("dark") << QColor(0x2b, 0x2b, 0x2b) << QColor(0xee, 0xee, 0xee)
                          << QColor(0x8a, 0xb4, 0xf8);
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(0x10, 0x10, 0x10)
                           << QColor(0x00, 0x00, 0xee);
}

void PacksTest::hintPanelFollowsThePalette()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(QColor, link);
    // The palette belongs to the whole application, so the desktop's own is kept and put back at
    // the end.
    const QPalette desktop = QApplication::palette();
    QPalette palette(text, window);
    palette.setColor(QPalette::Base, window.darker(110));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Link, link);
    QApplication::setPalette(palette);
    {
        // Created after the palette is set, and destroyed at the end of this block before the old
        // one returns.
        Tfrm_Pack dialog;
        const auto* panel = dialog.findChild<QWidget*>(QStringLiteral("pnl_Hint"));
        QVERIFY(panel);
        // Asks for the role the panel really paints with, so the check holds whichever role that
        // is.
        const QColor behind = panel->palette().color(panel->backgroundRole());
        // A dark palette gets a dark panel, a light one a light panel.
        QCOMPARE(behind.lightnessF() < 0.5, window.lightnessF() < 0.5);
        // Green weighs most and blue least, much as the eye sees them. The grey 0x2b gives 0.17
        // and 0xee gives 0.93, a gap of 0.76, while pure blue at 0xee counts for just 0.07.
        const auto luminance = [](const QColor& colour) {
            return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
        };
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            const QColor ink = label->palette().color(label->foregroundRole());
            // The absolute value accepts light text on dark as well as dark on light, as long as
            // the two are 0.4 apart.
            QVERIFY2(qAbs(luminance(ink) - luminance(behind)) >= 0.4, qPrintable(label->text()));
        }
    }
    QApplication::setPalette(desktop);
}

int main(int argc, char** argv)
{
    // The application must exist before any widget or palette is used, and it outlives the test
    // object declared after it.
    VellomaApplication app(argc, argv);
    PacksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_packs_ui.moc"
