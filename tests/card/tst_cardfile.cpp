/*
 * Checks how card files, which are zip archives, are searched, unpacked, edited and packed again,
 * using real archives in temporary folders. A typical path runs from ExtractCard, which puts the
 * picture and its INI on disk, through OpenCardRecord, which turns the picture's path into a
 * TOpenCard, to WriteBackCard or RebuildRenamedCard. The helpers at the top build and read
 * archives with libzip directly, so results are not judged by the code under test. The tests share
 * only constants: each that needs files makes its own QTemporaryDir, so they can run in any order.
 */
#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "card/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// One archive entry as read back. The stored flag is true when the entry is uncompressed, which
// tells entries the code under test has written from the deflated ones of writeArchive.
struct StoredEntry {
    QString name;
    QByteArray data;
    bool stored = false;
};

// Deflated, so that entries written back stored can be told apart.
bool writeArchive(const QString& path, const Entries& entries)
{
    int error = 0;
    // ZIP_TRUNCATE empties an archive already at this path, so the result holds just the given
    // entries, in the given order.
    zip_t* archive
        = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, data] : entries) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it as late as
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
        const zip_int64_t index
            = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 9) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // Compressing and writing happen here, not in the loop, so this result decides whether the
    // card exists on disk.
    return zip_close(archive) == 0;
}

// Lists the entries in archive order with their unpacked bytes. An archive that can't be opened
// gives an empty list, which then fails the caller's comparison of names or sizes.
QList<StoredEntry> readArchive(const QString& path)
{
    QList<StoredEntry> entries;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        // The buffer gets the unpacked size up front, because zip_fread fills memory it is given
        // and does not grow it.
        StoredEntry entry { QString::fromUtf8(stat.name), QByteArray(qsizetype(stat.size), '\0'),
            stat.comp_method == ZIP_CM_STORE };
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        zip_fread(file, entry.data.data(), stat.size);
        zip_fclose(file);
        entries.append(entry);
    }
    // Closes without writing anything, so that looking at a card can't change it.
    zip_discard(archive);
    return entries;
}

QStringList namesOf(const QList<StoredEntry>& entries)
{
    QStringList names;
    for (const StoredEntry& entry : entries)
        names.append(entry.name);
    return names;
}

// The first entry of that name. A missing one comes back empty with stored false, so the checks on
// data and stored fail without a separate test for presence.
StoredEntry entryNamed(const QList<StoredEntry>& entries, const QString& name)
{
    for (const StoredEntry& entry : entries) {
        if (entry.name == name)
            return entry;
    }
    return {};
}

// A file that can't be opened and an empty file both give an empty array. Tests that must tell
// them apart also use QFile::exists or folderContents.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly drops what the file held before. The file is closed on return, so the code under test
// sees all the bytes.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sorted by name so that it can be compared with a fixed list. Hidden files are included, so a
// temporary file left behind under a dot name shows up too.
QStringList folderContents(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Not an image of any format: the tests compare it byte for byte, and the code under test has to
// go by entry names.
const QByteArray Picture(4000, 'p');
const QByteArray RoseIni("[Main]\r\nArtist=Ann\r\nKeywords=rose;red\r\n");

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the _data slot of the same name,
// whose rows it runs one by one. Renaming one of a pair without the other leaves QFETCH without
// its data.
class TestCardFile : public QObject {
    Q_OBJECT

private:
    // Rose.vlm: a notes entry, the picture and its INI.
    static QString roseCard(const QTemporaryDir& dir)
    {
        // Returns the path, or an empty string when the archive could not be written.
        const QString card = dir.filePath(s("Rose.vlm"));
        // The order matters: the picture is the last entry that is not an INI. With Notes.txt
        // after Rose.jpg, the notes would be taken for the picture.
        const Entries entries { { s("Notes.txt"), QByteArray(500, 'n') },
            { s("Rose.jpg"), Picture }, { s("Rose.ini"), RoseIni } };
        return writeArchive(card, entries) ? card : QString();
    }

private Q_SLOTS:
    void names_data();
    void names();
    void findPicture_data();
    void findPicture();
    void unreadableCard_data();
    void unreadableCard();
    void extractEditWriteBack();
    void pictureOnlyCard();
    void failedWriteBackKeepsEverything_data();
    void failedWriteBackKeepsEverything();
    void writeBackWithNothingToUpdate();
    void renameRebuild();
    void renameNeverOverwrites_data();
    void renameNeverOverwrites();
    void cardInfo();
    void cardInfoUnreadable_data();
    void cardInfoUnreadable();
    void lineBreaks_data();
    void lineBreaks();
};

void TestCardFile::names_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("asIni");

    QTest::newRow("plain") << s("/cards/Rose.vlm") << s("Rose") << s("/cards/Rose.ini");
    // Only the part after the last dot is the extension, so Rose.old.jpg has the base name
    // Rose.old.
    QTest::newRow("last dot") << s("/cards/Rose.old.jpg") << s("Rose.old")
                              << s("/cards/Rose.old.ini");
    // A dot in a folder name must not count. Cutting the whole path at its last dot would turn
    // /my.cards/Rose into /my.ini.
    QTest::newRow("dot only in the folder")
        << s("/my.cards/Rose") << s("Rose") << s("/my.cards/Rose.ini");
}

void TestCardFile::names()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QFETCH(QString, asIni);
    QCOMPARE(CardBaseName(path), base);
    QCOMPARE(WithExtension(path, s(".ini")), asIni);
}

void TestCardFile::findPicture_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("picture");

    QTest::newRow("picture and INI")
        << QStringList { s("Rose.jpg"), s("Rose.ini") } << s("Rose.jpg");
    // Both a.jpg and b.gif qualify, and the later one wins even though an INI stands between them.
    QTest::newRow("the last one not an INI")
        << QStringList { s("a.jpg"), s("Rose.ini"), s("b.gif") } << s("b.gif");
    // The .ini test is case-sensitive, so Rose.INI passes as a non-INI entry and, being last,
    // beats Rose.jpg.
    QTest::newRow("upper-case INI is a candidate")
        << QStringList { s("Rose.jpg"), s("Rose.INI") } << s("Rose.INI");
    QTest::newRow("stored with a folder")
        << QStringList { s("pics/Rose.bmp"), s("Rose.ini") } << s("pics/Rose.bmp");
}

void TestCardFile::findPicture()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, picture);

    QTemporaryDir dir;
    const QString card = dir.filePath(s("Card.vlm"));
    Entries content;
    // Each entry holds its own name as content, so the extracted bytes show which entry they came
    // from.
    for (const QString& name : entries)
        content.append({ name, name.toUtf8() });
    QVERIFY(writeArchive(card, content));
    QCOMPARE(FindPictureEntry(card), picture);

    // A folder apart from the card's, so that its listing shows nothing but what the extraction
    // left there.
    const QString target = dir.filePath(s("open"));
    QVERIFY(QDir().mkpath(target));
    const CardExtraction extraction = ExtractCard(card, target);
    // Finding and extracting differ here: FindPictureEntry still reports such a name, while
    // ExtractCard refuses it and must leave the target folder empty.
    if (!IsCardPictureName(picture)) {
        // A picture entry with a folder part or a name of another kind marks a damaged card.
        QCOMPARE(extraction.outcome, CardExtraction::Outcome::Damaged);
        QCOMPARE(folderContents(target), QStringList());
        return;
    }
    QCOMPARE(extraction.pictureFile, target + QLatin1Char('/') + picture);
    QCOMPARE(bytesOf(extraction.pictureFile), picture.toUtf8());
}

void TestCardFile::unreadableCard_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    // Starts with the signature of a zip entry, so a look at the first bytes is not enough to
    // reject it.
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 broken") << QStringList();
    // Empty bytes and no entries together mean that no card file is made at all.
    QTest::newRow("missing file") << QByteArray() << QStringList();
    QTest::newRow("no picture entry") << QByteArray() << QStringList { s("Rose.ini") };
}

// Three different failures must look the same to callers: no picture name, the outcome NoPicture,
// nothing written to the target folder, and a record that is not open.
void TestCardFile::unreadableCard()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    const QString card = dir.filePath(s("Rose.vlm"));
    if (!bytes.isEmpty())
        QVERIFY(writeFile(card, bytes));
    Entries content;
    for (const QString& name : entries)
        content.append({ name, RoseIni });
    if (!entries.isEmpty())
        QVERIFY(writeArchive(card, content));

    const QString target = dir.filePath(s("open"));
    QVERIFY(QDir().mkpath(target));
    QCOMPARE(FindPictureEntry(card), QString());
    QCOMPARE(ExtractCard(card, target).outcome, CardExtraction::Outcome::NoPicture);
    QCOMPARE(folderContents(target), QStringList());
    QVERIFY(!OpenCardRecord(card, QString()).isOpen());
}

// The whole round trip: extract, edit the INI, write back, then inspect the archive.
void TestCardFile::extractEditWriteBack()
{
    QTemporaryDir dir;
    const QString card = roseCard(dir);
    QVERIFY(!card.isEmpty());

    // The INI's path is not passed in. The record derives it and the work folder from the
    // picture's path.
    const TOpenCard open = OpenCardRecord(card, ExtractCard(card, dir.path()).pictureFile);
    QCOMPARE(open.WorkFolder, dir.path());
    QCOMPARE(open.PictureFile, dir.filePath(s("Rose.jpg")));
    QCOMPARE(open.IniFile, dir.filePath(s("Rose.ini")));
    QCOMPARE(bytesOf(open.PictureFile), Picture);
    QCOMPARE(ReadIniString(open.IniFile, s("Main"), s("Artist"), QString()), s("Ann"));
    // Only the picture and its INI come out; other entries stay inside.
    QCOMPARE(
        folderContents(dir.path()), (QStringList { s("Rose.ini"), s("Rose.jpg"), s("Rose.vlm") }));

    // An INI value takes up one line, so the text goes in as Dear|r|nAnn.
    WriteIniString(open.IniFile, s("Main"), s("Text"), EncodeLineBreaks(s("Dear\r\nAnn")));
    // Taken before the write-back, which deletes the working copies when it succeeds.
    const QByteArray editedIni = bytesOf(open.IniFile);
    QVERIFY(WriteBackCard(open));

    QVERIFY(!QFile::exists(open.PictureFile));
    QVERIFY(!QFile::exists(open.IniFile));
    const QList<StoredEntry> entries = readArchive(card);
    // Three entries, as before: the picture and the INI were replaced, not added a second time
    // beside the old ones.
    QCOMPARE(namesOf(entries).size(), 3);
    QCOMPARE(entryNamed(entries, s("Notes.txt")).data, QByteArray(500, 'n'));
    const StoredEntry picture = entryNamed(entries, s("Rose.jpg"));
    const StoredEntry ini = entryNamed(entries, s("Rose.ini"));
    QCOMPARE(picture.data, Picture);
    QCOMPARE(ini.data, editedIni);
    // The fixture deflated these two, so being stored proves that they were written anew.
    QVERIFY(picture.stored && ini.stored);
    // Since the last non-INI entry counts as the picture, this also proves that Notes.txt did not
    // end up behind Rose.jpg.
    QCOMPARE(FindPictureEntry(card), s("Rose.jpg"));
}

void TestCardFile::pictureOnlyCard()
{
    QTemporaryDir dir;
    const QString card = dir.filePath(s("Lily.vlm"));
    QVERIFY(writeArchive(card, { { s("Lily.gif"), Picture } }));

    const TOpenCard open = OpenCardRecord(card, ExtractCard(card, dir.path()).pictureFile);
    // The record names an INI even when the card has none. WriteIniString then creates the file,
    // and the write-back adds it as a new entry after the picture.
    QCOMPARE(open.IniFile, dir.filePath(s("Lily.ini")));
    QVERIFY(!QFile::exists(open.IniFile));
    WriteIniString(open.IniFile, s("Main"), s("Artist"), s("Bo"));
    QVERIFY(WriteBackCard(open));

    QCOMPARE(namesOf(readArchive(card)), (QStringList { s("Lily.gif"), s("Lily.ini") }));
    QCOMPARE(ReadCardInfo(card).Artist, s("Bo"));
}

void TestCardFile::failedWriteBackKeepsEverything_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::newRow("corrupt card file") << false;
    QTest::newRow("folder in place of the card") << true;
}

// A failed write-back must lose nothing: it returns false, both working copies keep their bytes,
// and the card stays as it was.
void TestCardFile::failedWriteBackKeepsEverything()
{
    QFETCH(bool, folderInPlace);

    QTemporaryDir dir;
    const QString card = dir.filePath(s("Rose.vlm"));
    const QByteArray corrupt("PK\x03\x04 this is no archive");
    QVERIFY(folderInPlace ? QDir().mkpath(card) : writeFile(card, corrupt));
    // The record is built from paths alone, since neither kind of broken card can be extracted.
    // The working copies are written by hand below.
    const TOpenCard open = OpenCardRecord(card, dir.filePath(s("Rose.jpg")));
    QVERIFY(writeFile(open.PictureFile, Picture));
    QVERIFY(writeFile(open.IniFile, RoseIni));

    QVERIFY(!WriteBackCard(open));
    QCOMPARE(bytesOf(open.PictureFile), Picture);
    QCOMPARE(bytesOf(open.IniFile), RoseIni);
    // A folder has no bytes to compare. The listing below still shows that it is there, and that
    // no temporary file was left beside it.
    if (!folderInPlace)
        QCOMPARE(bytesOf(card), corrupt);
    QCOMPARE(
        folderContents(dir.path()), (QStringList { s("Rose.ini"), s("Rose.jpg"), s("Rose.vlm") }));
}

void TestCardFile::writeBackWithNothingToUpdate()
{
    QTemporaryDir dir;
    // Neither file exists yet; the record holds just the paths.
    const TOpenCard open
        = OpenCardRecord(dir.filePath(s("Moved.vlm")), dir.filePath(s("Moved.jpg")));
    QVERIFY(writeFile(open.IniFile, RoseIni));

    // No picture working copy: nothing is touched.
    QVERIFY(WriteBackCard(open));
    QCOMPARE(bytesOf(open.IniFile), RoseIni);

    // The card file was moved away: the working copies are dropped, no card is made.
    QVERIFY(writeFile(open.PictureFile, Picture));
    QVERIFY(WriteBackCard(open));
    QCOMPARE(folderContents(dir.path()), QStringList());
}

void TestCardFile::renameRebuild()
{
    QTemporaryDir dir;
    const QString oldCard = roseCard(dir);
    TOpenCard open = OpenCardRecord(oldCard, ExtractCard(oldCard, dir.path()).pictureFile);
    QVERIFY(open.isOpen());
    WriteIniString(open.IniFile, s("Main"), s("Artist"), s("Cy"));
    // Taken under the old name, because Rose.ini is gone after the rebuild.
    const QByteArray editedIni = bytesOf(open.IniFile);
    const QString newCard = dir.filePath(s("Tulip.vlm"));
    // The caller moves the card file first. RebuildRenamedCard then gets the new path while the
    // record still has the old one.
    QVERIFY(QFile::rename(oldCard, newCard));

    QVERIFY(RebuildRenamedCard(open, newCard));
    QCOMPARE(open.CardFile, newCard);
    QCOMPARE(open.WorkFolder, dir.path());
    QCOMPARE(open.PictureFile, dir.filePath(s("Tulip.jpg")));
    QCOMPARE(open.IniFile, dir.filePath(s("Tulip.ini")));
    // The working copies were moved, not copied: nothing named Rose is left.
    QCOMPARE(folderContents(dir.path()),
        (QStringList { s("Tulip.ini"), s("Tulip.jpg"), s("Tulip.vlm") }));
    QCOMPARE(bytesOf(open.PictureFile), Picture);

    const QList<StoredEntry> entries = readArchive(newCard);
    // Unlike a write-back, a rebuild keeps just the picture and the INI, so Notes.txt is gone. The
    // names match, so indexing the two entries below is in range.
    QCOMPARE(namesOf(entries), (QStringList { s("Tulip.jpg"), s("Tulip.ini") }));
    QCOMPARE(entries[0].data, Picture);
    QCOMPARE(entries[1].data, editedIni);
    QVERIFY(entries[0].stored && entries[1].stored);
}

void TestCardFile::renameNeverOverwrites_data()
{
    QTest::addColumn<QString>("taken");
    QTest::newRow("picture name taken") << s("Tulip.jpg");
    QTest::newRow("INI name taken") << s("Tulip.ini");
}

// If either new name is taken, the rebuild must fail as a whole. With Tulip.ini taken, for
// example, Tulip.jpg is free, yet the picture must still be found as Rose.jpg.
void TestCardFile::renameNeverOverwrites()
{
    QFETCH(QString, taken);

    QTemporaryDir dir;
    const QString oldCard = roseCard(dir);
    TOpenCard open = OpenCardRecord(oldCard, ExtractCard(oldCard, dir.path()).pictureFile);
    const QString newCard = dir.filePath(s("Tulip.vlm"));
    QVERIFY(QFile::rename(oldCard, newCard));
    // Read after the move, so that the later comparison covers the rebuild alone.
    const QByteArray archive = bytesOf(newCard);
    QVERIFY(writeFile(dir.filePath(taken), "someone else's"));

    QVERIFY(!RebuildRenamedCard(open, newCard));
    QCOMPARE(bytesOf(dir.filePath(taken)), QByteArray("someone else's"));
    QCOMPARE(bytesOf(dir.filePath(s("Rose.jpg"))), Picture);
    QCOMPARE(bytesOf(dir.filePath(s("Rose.ini"))), RoseIni);
    QCOMPARE(bytesOf(newCard), archive);
    // The card follows its moved file, so a later write-back still lands in it.
    QCOMPARE(open.CardFile, newCard);
    // The working copies were not moved, so the record must go on naming them by their old names.
    QCOMPARE(open.PictureFile, dir.filePath(s("Rose.jpg")));
}

void TestCardFile::cardInfo()
{
    QTemporaryDir dir;
    const QString card = roseCard(dir);
    const QString folder = dir.filePath(s("open"));
    QVERIFY(QDir().mkpath(folder));

    const CardInfo fromArchive = ReadCardInfo(card);
    QCOMPARE(fromArchive.Artist, s("Ann"));
    QCOMPARE(fromArchive.Keywords, s("rose;red"));
    QCOMPARE(folderContents(folder), QStringList());

    const QString workingCopy = folder + s("/Rose.ini");
    // Section and key are in lower case here and lines end in a bare LF, so the lookup has to
    // ignore case and accept both line endings.
    QVERIFY(writeFile(workingCopy, "[main]\nartist=Bob\n"));
    const CardInfo fromWorkingCopy = ReadCardInfo(card, workingCopy);
    QCOMPARE(fromWorkingCopy.Artist, s("Bob"));
    // A working copy replaces the archive's INI as a whole: a key it lacks reads as empty and is
    // not filled in from the card, which has rose;red.
    QCOMPARE(fromWorkingCopy.Keywords, QString());
    QVERIFY(QFile::exists(workingCopy));
}

void TestCardFile::cardInfoUnreadable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("iniName");
    QTest::addColumn<QByteArray>("ini");

    QByteArray binary(8192, '\0');
    // A fixed pattern, the same on each run: 0, then 7919 % 251 = 138, then 15838 % 251 = 25,
    // repeating after 251 bytes.
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 251);
    // The length is given because the text contains a zero byte, at which the array would
    // otherwise end: 7 + 1 + 7 = 15.
    QTest::newRow("not a zip") << QByteArray("garbage\0garbage", 15) << QString() << QByteArray();
    QTest::newRow("no INI entry") << QByteArray() << QString() << QByteArray();
    // The INI has to bear the card's name, so Rose.vlm must ignore a well-formed Other.ini.
    QTest::newRow("INI of another name") << QByteArray() << s("Other.ini") << RoseIni;
    QTest::newRow("binary INI") << QByteArray() << s("Rose.ini") << binary;
}

void TestCardFile::cardInfoUnreadable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, iniName);
    QFETCH(QByteArray, ini);

    QTemporaryDir dir;
    const QString card = dir.filePath(s("Rose.vlm"));
    Entries entries { { s("Rose.jpg"), Picture } };
    if (!iniName.isEmpty())
        entries.append({ iniName, ini });
    // Empty bytes select the archive built above; anything else becomes the card file as it is.
    QVERIFY(bytes.isEmpty() ? writeArchive(card, entries) : writeFile(card, bytes));
    const QString folder = dir.filePath(s("open"));
    QVERIFY(QDir().mkpath(folder));

    const CardInfo info = ReadCardInfo(card);
    QCOMPARE(info.Artist, QString());
    QCOMPARE(info.Keywords, QString());
    QCOMPARE(folderContents(folder), QStringList());
}

void TestCardFile::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("CR LF") << s("Dear Ann,\r\n\r\nlove") << s("Dear Ann,|r|n|r|nlove")
                           << s("Dear Ann,\r\n\r\nlove");
    // Only the pair CR LF is encoded. A lone CR or LF passes through both ways.
    QTest::newRow("lone LF and CR kept") << s("a\nb\rc") << s("a\nb\rc") << s("a\nb\rc");
    QTest::newRow("other case kept") << s("a|R|Nb") << s("a|R|Nb") << s("a|R|Nb");
    // The encoding can't be fully undone: |r|n typed by the user is stored unchanged and comes
    // back as a real line break.
    QTest::newRow("typed marker reads as a break") << s("a|r|nb") << s("a|r|nb") << s("a\r\nb");
}

void TestCardFile::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, readBack);
    QCOMPARE(EncodeLineBreaks(text), stored);
    QCOMPARE(DecodeLineBreaks(EncodeLineBreaks(text)), readBack);
}

QTEST_GUILESS_MAIN(TestCardFile)
#include "tst_cardfile.moc"
