/*
 * Checks the INI functions against small files with exact bytes: what a read returns for odd
 * names, quotes, encodings and damaged content, and which bytes a write or delete leaves behind.
 * Most tests are tables of rows, each giving the content and the expected result, and every
 * fixture gets its own numbered file in one temporary folder. Reads go through the file, through
 * data in memory and through IniValues, which must agree. Failures are expected as VellomaError
 * with an exact text.
 */
#include "base/VellomaError.h"
#include "card/IniFile.h"
#include "platform/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    // Hands out a name without creating the file, so it also serves the tests that need a missing
    // one. The last number stays in m_files.
    QString freshPath() { return m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_files)); }

    QString fileWith(const QByteArray& bytes)
    {
        const QString path = freshPath();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot create fixture");
        return path;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty bytes as an empty file, so tests that
        // care about the difference ask QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void read_data();
    void read();
    void readsMissingFile();
    void readsChangesMadeByOthers();
    void valuesAreReadInOnePass();
    void write_data();
    void write();
    void deleteKey();
    void deleteMissingKeyWritesNothing();
    void writingWhatIsThereLeavesTheFileAlone();
    void writeFailure_data();
    void writeFailure();
    void binaryFile();
    void integer_data();
    void integer();
    void yes_data();
    void yes();
};

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString main = QStringLiteral("Main");
    const QString a = QStringLiteral("A");
    // The longest value a read may return, shared by the two rows on the cap at the end of the
    // table.
    const QString long2047(2047, QLatin1Char('x'));
    QTest::newRow("names match without case")
        << QByteArray("[Main]\r\nArtist=Ann\r\n") << QStringLiteral("mAIN")
        << QStringLiteral("ARTIST") << QStringLiteral("Ann");
    // Blanks are dropped on both sides: in the file's names, inside the brackets too, and in the
    // names the caller asks for.
    QTest::newRow("blanks around names")
        << QByteArray("  [ Main ] \r\n\t Artist  =Ann\r\n") << QStringLiteral(" Main")
        << QStringLiteral("Artist ") << QStringLiteral("Ann");
    QTest::newRow("value trimmed") << QByteArray("[Main]\r\nA=  two  words \t\r\n") << main << a
                                   << QStringLiteral("two  words");
    // The order matters: outer blanks go first, then the quotes, and there is no second trim, so
    // the blanks inside the quotes survive.
    QTest::newRow("double quotes stripped, inner blanks kept")
        << QByteArray("[Main]\r\nA= \"  x \" \r\n") << main << a << QStringLiteral("  x ");
    QTest::newRow("single quotes stripped")
        << QByteArray("[Main]\r\nA='y'\r\n") << main << a << QStringLiteral("y");
    // Quotes come off only as a matching pair, so a double quote closed by a single one is part of
    // the value.
    QTest::newRow("mixed quotes kept")
        << QByteArray("[Main]\r\nA=\"y'\r\n") << main << a << QStringLiteral("\"y'");
    QTest::newRow("opening quote only kept")
        << QByteArray("[Main]\r\nA=\"y\r\n") << main << a << QStringLiteral("\"y");
    // One character is both the first and the last here; stripping without a look at the length
    // would take it for a pair.
    QTest::newRow("lone quote kept")
        << QByteArray("[Main]\r\nA=\"\r\n") << main << a << QStringLiteral("\"");
    // An existing key with no text gives the empty text, not the default, which is kept for keys
    // that are not found.
    QTest::newRow("present but empty") << QByteArray("[Main]\r\nA=\r\n") << main << a << QString();
    QTest::newRow("missing key") << QByteArray("[Main]\r\nB=1\r\n") << main << a
                                 << QStringLiteral("default");
    QTest::newRow("missing section")
        << QByteArray("[Other]\r\nA=1\r\n") << main << a << QStringLiteral("default");
    QTest::newRow("key of the next section") << QByteArray("[Main]\r\nB=1\r\n[Other]\r\nA=2\r\n")
                                             << main << a << QStringLiteral("default");
    QTest::newRow("key before any section")
        << QByteArray("A=1\r\n[Main]\r\nB=2\r\n") << main << a << QStringLiteral("default");
    // The first line with the key wins, and bare line feeds end lines as well as CR LF does.
    QTest::newRow("first of two") << QByteArray("[Main]\nA=1\nA=2\n") << main << a
                                  << QStringLiteral("1");
    // The line is split at its first equals sign, so later ones belong to the value.
    QTest::newRow("equals sign in value")
        << QByteArray("[Main]\r\nA=x=y\r\n") << main << a << QStringLiteral("x=y");
    QTest::newRow("no line end at the end")
        << QByteArray("[Main]\r\nA=1") << main << a << QStringLiteral("1");
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF[Main]\r\nA=1\r\n") << main << a << QStringLiteral("1");
    QTest::newRow("UTF-8 value") << QByteArray("[Main]\r\nA=Caf\xC3\xA9\r\n") << main << a
                                 << QStringLiteral("Caf\u00E9");
    // A lone E9 byte is not valid UTF-8 and is read as an 8-bit character, giving the same text as
    // the two-byte form in the row above.
    QTest::newRow("8-bit value") << QByteArray("[Main]\r\nA=Caf\xE9\r\n") << main << a
                                 << QStringLiteral("Caf\u00E9");
    // In Latin-1 these bytes would be control characters, so the row tells the two code pages
    // apart. The literal is split after \x80 because the 5 would count as another hex digit.
    QTest::newRow("Windows-1252 quotes, dash and euro") << QByteArray("[Main]\r\nA=\x93It\x92s \x80"
                                                                      "5 \x96 ok\x94\r\n")
                                                        << main << a
                                                        << QStringLiteral("\u201CIt\u2019s \u20AC"
                                                                          "5 \u2013 ok\u201D");
    // Section and key names are decoded like values, and case is ignored beyond ASCII too: the
    // small u umlaut in the file matches the capital one asked for.
    QTest::newRow("Windows-1252 section and key names")
        << QByteArray("[Gr\xFC\xDF"
                      "e]\r\n\x84K\x93=1\r\n")
        << QStringLiteral("GR\u00DC\u00DF"
                          "E")
        << QStringLiteral("\u201EK\u201C") << QStringLiteral("1");
    // The three bytes are the Kelvin sign in UTF-8, whose lower case is a plain k. Comparing names
    // as ASCII bytes would miss it.
    QTest::newRow("name folding to ASCII") << QByteArray("[Main]\r\n\xE2\x84\xAA=1\r\n") << main
                                           << QStringLiteral("K") << QStringLiteral("1");
    // The search ends with the first section of that name, even when the key stands in a later one
    // that differs in case alone.
    QTest::newRow("later section of the same name ignored")
        << QByteArray("[Main]\r\nB=1\r\n[Other]\r\n[main]\r\nA=2\r\n") << main << a
        << QStringLiteral("default");
    // QByteArrayLiteral takes its length from the literal, while the plain constructor would stop
    // at the first NUL and leave an empty array. The unclosed [Main at the end must not disturb
    // the read.
    QTest::newRow("NUL bytes around")
        << QByteArrayLiteral("\x00\x01\xFF\r\n[Main]\r\nA=1\r\n\x00\x00[Main") << main << a
        << QStringLiteral("1");
    QTest::newRow("long value capped")
        << QByteArray("[Main]\r\nA=" + QByteArray(3000, 'x') + "\r\n") << main << a << long2047;
    // The value is 2049 bytes with its quotes. Cutting to 2047 first would lose the closing quote
    // and leave the opening one in the text.
    QTest::newRow("quotes stripped before the cap")
        << QByteArray("[Main]\r\nA=\"" + QByteArray(2047, 'x') + "\"\r\n") << main << a << long2047;
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString dflt = QStringLiteral("default");
    const QString fromFile = ReadIniString(fileWith(content), section, key, dflt);
    QCOMPARE(fromFile, expected);
    QCOMPARE(ReadIniStringFromData(content, section, key, dflt), expected);
    // B is asked for together with the key, so the section reader has to keep several names apart:
    // in "missing key" B is there, yet A must still give the default.
    const IniValues sectionAlone
        = IniValues::fromSection(content, section, { QStringLiteral("B"), key });
    QCOMPARE(sectionAlone.string(section, key, dflt), expected);
}

void TestIniFile::readsMissingFile()
{
    QCOMPARE(ReadIniString(
                 freshPath(), QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("d")),
        QStringLiteral("d"));
    // freshPath() has just raised m_files, so the same number builds the same name again. Reading
    // must not create the file.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("f%1.ini").arg(m_files))));
}

void TestIniFile::readsChangesMadeByOthers()
{
    const QString path = fileWith("[Main]\r\nA=1\r\n");
    QCOMPARE(ReadIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QString()),
        QStringLiteral("1"));
    QFile file(path);
    // The new content is as long as the old and follows at once, so a cache that went by size or a
    // coarse file time would still answer 1.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Main]\r\nA=2\r\n");
    // Closing flushes the buffer; without it the next read might not see the new text.
    file.close();
    QCOMPARE(ReadIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QString()),
        QStringLiteral("2"));
}

void TestIniFile::valuesAreReadInOnePass()
{
    const QString path
        = fileWith("[Textbox1]\r\nLeft=5\r\nVisible=Yes\r\n[Main]\r\nArtist=Ann\r\n");
    // The values are taken before the write below, which is what the check for Ann relies on.
    const IniValues values = IniValues::fromFile(path);
    WriteIniString(path, QStringLiteral("Main"), QStringLiteral("Artist"), QStringLiteral("Bob"));
    // Every key comes from the one read, not from the file as it is now.
    QCOMPARE(values.string(QStringLiteral("main"), QStringLiteral("artist"), QString()),
        QStringLiteral("Ann"));
    QCOMPARE(values.integer(QStringLiteral("Textbox1"), QStringLiteral("Left"), 0), 5);
    QVERIFY(
        values.yes(QStringLiteral("Textbox1"), QStringLiteral("Visible"), QStringLiteral("No")));
    QCOMPARE(values.integer(QStringLiteral("Textbox1"), QStringLiteral("Top"), 7), 7);
    QCOMPARE(IniValues::fromFile(freshPath())
                 .string(QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("d")),
        QStringLiteral("d"));
}

void TestIniFile::write_data()
{
    // Tells a missing file from an empty one, which the before bytes alone cannot do.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("creates the file")
        << false << QByteArray() << QStringLiteral("Main") << QStringLiteral("A")
        << QStringLiteral("Caf\u00E9") << QByteArray("[Main]\r\nA=Caf\xC3\xA9\r\n");
    // The line is kept up to and including its equals sign, and the rest is replaced up to its own
    // line end. So "  A = old " becomes "  A =new", still ended by a bare line feed, and the last
    // line gains no line end.
    QTest::newRow("replaces in place, other bytes kept")
        << true << QByteArray("[Main]\r\nArtist=Ren\xE9\r\n  A = old \n[Other]\r\nA=x")
        << QStringLiteral("main") << QStringLiteral(" a") << QStringLiteral("new")
        << QByteArray("[Main]\r\nArtist=Ren\xE9\r\n  A =new\n[Other]\r\nA=x");
    // New text is written as UTF-8 beside old 8-bit text, which leaves two encodings in one file.
    // Reading it back therefore works only if each value is decoded by itself.
    QTest::newRow("Windows-1252 text of other keys kept")
        << true << QByteArray("[Main]\r\nArtist=\x93Ren\xE9\x94 \x80\r\nA=old\r\n")
        << QStringLiteral("Main") << QStringLiteral("A") << QStringLiteral("\u201Cnew\u201D")
        << QByteArray("[Main]\r\nArtist=\x93Ren\xE9\x94 \x80\r\nA=\xE2\x80\x9Cnew\xE2\x80\x9D\r\n");
    // The new key goes after the last line with text, so the blank line still separates the two
    // sections.
    QTest::newRow("appends to its section before blank lines")
        << true << QByteArray("[Main]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n") << QStringLiteral("Main")
        << QStringLiteral("C") << QStringLiteral("3")
        << QByteArray("[Main]\r\nA=1\r\nC=3\r\n\r\n[Other]\r\nB=2\r\n");
    // The last line first gets the line end it lacks, or the new key would run into its value as
    // A=1B=2. Added ends are CR LF even in a file of bare line feeds.
    QTest::newRow("appends to the last section without line end")
        << true << QByteArray("[Main]\nA=1") << QStringLiteral("Main") << QStringLiteral("B")
        << QStringLiteral("2") << QByteArray("[Main]\nA=1\r\nB=2\r\n");
    QTest::newRow("appends a section")
        << true << QByteArray("x\r\n[Main]\r\nA=1") << QStringLiteral("New") << QStringLiteral("B")
        << QStringLiteral("2") << QByteArray("x\r\n[Main]\r\nA=1\r\n[New]\r\nB=2\r\n");
    // Writing the empty text keeps the key in the file; removing it is left to DeleteIniKey.
    QTest::newRow("writes the empty text")
        << true << QByteArray("[Main]\r\nA=1\r\n") << QStringLiteral("Main") << QStringLiteral("A")
        << QString() << QByteArray("[Main]\r\nA=\r\n");
}

void TestIniFile::write()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = exists ? fileWith(before) : freshPath();
    WriteIniString(path, section, key, value);
    QCOMPARE(bytesOf(path), after);
    // The default differs from every value in the table, so a key that was written but cannot be
    // found again fails here.
    QCOMPARE(ReadIniString(path, section, key, QStringLiteral("default")), value);
}

void TestIniFile::deleteKey()
{
    const QString path = fileWith("[Main]\r\nA=1\r\nB=Ren\xE9\n[Other]\r\nA=3");
    // The whole line goes with its line end. The same key in [Other] stays, and so do the 8-bit
    // byte and the missing line end.
    DeleteIniKey(path, QStringLiteral("MAIN"), QStringLiteral("a"));
    QCOMPARE(bytesOf(path), QByteArray("[Main]\r\nB=Ren\xE9\n[Other]\r\nA=3"));
    QCOMPARE(ReadIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("d")),
        QStringLiteral("d"));
}

void TestIniFile::deleteMissingKeyWritesNothing()
{
    const QString missing = freshPath();
    DeleteIniKey(missing, QStringLiteral("Main"), QStringLiteral("A"));
    QVERIFY(!QFile::exists(missing));

    // There is no line end at the end, so even a rewrite that merely tidied the file would show.
    const QByteArray content("[Main]\nB=1");
    const QString path = fileWith(content);
    DeleteIniKey(path, QStringLiteral("Main"), QStringLiteral("A"));
    QCOMPARE(bytesOf(path), content);
}

void TestIniFile::writingWhatIsThereLeavesTheFileAlone()
{
    const QString path = fileWith("[Main]\r\nA=1\r\n");
    const std::optional<FileIdentity> before = IdentityOf(path);
    // Without this, two failed lookups would compare equal and the next check would prove nothing.
    QVERIFY(before);
    WriteIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("1"));
    QVERIFY(IdentityOf(path) == before); // not replaced
    WriteIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("2"));
    QCOMPARE(bytesOf(path), QByteArray("[Main]\r\nA=2\r\n"));
    // Shows that the identity does react to a real write, so the equality above means something.
    QVERIFY(IdentityOf(path) != before);
}

void TestIniFile::writeFailure_data()
{
    QTest::addColumn<QString>("path");
    // A write creates a missing file but not the folder it should stand in.
    QTest::newRow("folder missing") << m_dir.filePath(QStringLiteral("none/card.ini"));
    const QString folder = m_dir.filePath(QStringLiteral("folder.ini"));
    // Made while the table is built, so the folder is in place when its row runs.
    QDir().mkpath(folder);
    QTest::newRow("a folder in its place") << folder;
}

void TestIniFile::writeFailure()
{
    QFETCH(QString, path);
    try {
        WriteIniString(path, QStringLiteral("Main"), QStringLiteral("A"), QStringLiteral("1"));
        // A write that returns quietly would otherwise pass, as the only comparison sits in the
        // handler.
        QFAIL("the write did not fail");
    } catch (const VellomaError& error) {
        QCOMPARE(error.text(), QStringLiteral("Unable to write to ") + path);
    }
}

void TestIniFile::binaryFile()
{
    QByteArray garbage(64 * 1024, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (char& byte : garbage)
        byte = char(generator.bounded(256));
    // Without an opening bracket no section can begin by chance, which makes the defaults below
    // certain.
    garbage.replace('[', '(');
    const QString path = fileWith(garbage);
    const QString main = QStringLiteral("Main");

    QCOMPARE(ReadIniString(path, main, QStringLiteral("Text"), QStringLiteral("d")),
        QStringLiteral("d"));
    QCOMPARE(ReadIniInteger(path, main, QStringLiteral("Left"), 5), 5);
    WriteIniString(path, main, QStringLiteral("Text"), QStringLiteral("hi"));
    QCOMPARE(ReadIniString(path, main, QStringLiteral("Text"), QString()), QStringLiteral("hi"));
    // The new section is added after the garbage, and none of the bytes before it may change.
    QVERIFY(bytesOf(path).startsWith(garbage));
}

void TestIniFile::integer_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // Empty where a number is expected. In the rows with an error the expected number is a mere
    // filler, as the read throws before it is compared.
    QTest::addColumn<QString>("error");

    QTest::newRow("number") << QByteArray("[Main]\r\nLeft= -12 \r\n") << -12 << QString();
    QTest::newRow("missing gives the default") << QByteArray("[Main]\r\n") << 7 << QString();
    // The default is for a missing key only; a key without a number after it is an error, not 7
    // and not 0.
    QTest::newRow("present but empty") << QByteArray("[Main]\r\nLeft=\r\n") << 0
                                       << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("not a number") << QByteArray("[Main]\r\nLeft=abc\r\n") << 0
                                  << QStringLiteral("'abc' is not a valid integer value");
}

void TestIniFile::integer()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QFETCH(QString, error);

    const QString path = fileWith(content);
    try {
        QCOMPARE(ReadIniInteger(path, QStringLiteral("Main"), QStringLiteral("Left"), 7), expected);
        // Reached when nothing was thrown, so a row that names an error fails here.
        QVERIFY(error.isEmpty());
    } catch (const VellomaError& raised) {
        // A row that expects a number has an empty text here, so an error it did not foresee fails
        // the comparison.
        QCOMPARE(raised.text(), error);
    }
}

void TestIniFile::yes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("Yes") << QByteArray("[Main]\r\nSend=Yes\r\n") << QString() << true;
    QTest::newRow("quoted") << QByteArray("[Main]\r\nSend=\"Yes\"\r\n") << QString() << true;
    // Only the exact spelling counts: yes in small letters means no, and since the key exists the
    // default of Yes does not step in.
    QTest::newRow("other case") << QByteArray("[Main]\r\nSend=yes\r\n") << QStringLiteral("Yes")
                                << false;
    // The empty content still makes a file, just one without the key. The default is then judged
    // in place of the value.
    QTest::newRow("missing, default Yes") << QByteArray() << QStringLiteral("Yes") << true;
    QTest::newRow("missing, default No") << QByteArray() << QStringLiteral("No") << false;
}

void TestIniFile::yes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, defaultValue);
    QFETCH(bool, expected);
    QCOMPARE(
        ReadIniYes(fileWith(content), QStringLiteral("Main"), QStringLiteral("Send"), defaultValue),
        expected);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
