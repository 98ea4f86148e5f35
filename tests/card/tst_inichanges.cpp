/*
 * Runs real INI files in a temporary folder through a change, its undo and its redo. The key map
 * is read before and after WriteIniValues, IniChanges::between turns the two maps into a change
 * set, and the writes that set hands out go back into the same file. Values are compared after
 * each step, and raw bytes too where a row promises them. A second test joins two change sets and
 * checks what is left of them.
 */
#include "card/IniChanges.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Values = QMap<QString, QByteArray>;
// QTest::addColumn and QFETCH carry the list through QVariant, which needs it known as a metatype.
Q_DECLARE_METATYPE(QList<IniWrite>)

// What a change to an INI did, taken back and done again through the keys it touched.
class TestIniChanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void undoAndRedoRestoreTheKeys_data();
    void undoAndRedoRestoreTheKeys();
    void laterChangesAppend();

private:
    QString fileWith(const QByteArray& bytes);
    static QByteArray bytesOf(const QString& path);
    static Values valuesOf(const QString& path);

    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestIniChanges::fileWith(const QByteArray& bytes)
{
    // The counter goes up before it is used, giving f1.ini, f2.ini and so on, so data rows that
    // share m_dir do not meet each other's files.
    const QString path = m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot create fixture");
    return path;
}

QByteArray TestIniChanges::bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Values TestIniChanges::valuesOf(const QString& path)
{
    Values values;
    const IniKeyMap map = ReadIniKeyMap(path).value();
    // Names are lowered so that maps compare equal whatever the case in the file, while values
    // stay raw bytes and show a change of encoding too.
    for (const IniEntry& entry : map)
        values.insert(
            entry.section.toLower() + QLatin1Char('/') + entry.key.toLower(), entry.value);
    return values;
}

void TestIniChanges::undoAndRedoRestoreTheKeys_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<IniWrite>>("change");
    QTest::addColumn<bool>("sameBytes"); // undoing gives the very bytes back

    const QString text = QStringLiteral("Textbox1");
    QTest::newRow("quoted value") << QByteArray("[Textbox1]\r\nText = \"Hi there\" \r\n")
                                  << QList<IniWrite> { { text, QStringLiteral("Text"), "Bye" } }
                                  << true;
    // The last letter is written \x65 because a plain e would be read as one more hex digit of
    // \xe9.
    QTest::newRow("eight-bit value")
        << QByteArray("[Main]\r\nArtist=Ren\xe9\x65\r\n")
        << QList<IniWrite> { { QStringLiteral("Main"), QStringLiteral("Artist"), "X" } } << true;
    QTest::newRow("names in other case")
        << QByteArray("[textbox1]\r\nfont bold=No\r\n")
        << QList<IniWrite> { { text, QStringLiteral("Font Bold"), "Yes" } } << true;
    QTest::newRow("key added to its section")
        << QByteArray("[Textbox1]\r\nLeft=1\r\n\r\n[Main]\r\nArtist=A\r\n")
        << QList<IniWrite> { { text, QStringLiteral("Top"), "5" } } << true;
    // An empty optional removes the key. Undoing has to add such lines anew, so the row promises
    // their values but not the bytes of the file.
    QTest::newRow("keys removed")
        << QByteArray("[Picturebox1]\r\nVisible=Yes\r\nFilename=a.jpg\r\nImageLeft=-3\r\n")
        << QList<IniWrite> { { QStringLiteral("Picturebox1"), QStringLiteral("Visible"), "No" },
               { QStringLiteral("Picturebox1"), QStringLiteral("Filename"), std::nullopt },
               { QStringLiteral("Picturebox1"), QStringLiteral("ImageLeft"), std::nullopt } }
        << false;
    // Undoing takes the key out again but leaves the [Textbox3] line, so the bytes differ from the
    // start.
    QTest::newRow("new section") << QByteArray("[Main]\r\nArtist=A\r\n")
                                 << QList<IniWrite> { { QStringLiteral("Textbox3"),
                                        QStringLiteral("Visible"), "Yes" } }
                                 << false;
    QTest::newRow("missing file") << QByteArray()
                                  << QList<IniWrite> { { QStringLiteral("Main"),
                                         QStringLiteral("Keywords"), "a" } }
                                  << false;
}

void TestIniChanges::undoAndRedoRestoreTheKeys()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<IniWrite>, change);
    QFETCH(bool, sameBytes);
    // An empty ini stands for a file that does not exist. A single row uses none.ini, so nothing
    // has created it before.
    const QString path = ini.isEmpty() ? m_dir.filePath(QStringLiteral("none.ini")) : fileWith(ini);
    const Values before = valuesOf(path);
    // Has to be read before the write below, as the old values cannot be had from the file
    // afterwards. A missing file must give an empty map here, not a failed read.
    const std::optional<IniKeyMap> beforeMap = ReadIniKeyMap(path);
    QVERIFY(beforeMap);

    WriteIniValues(path, change);
    const Values after = valuesOf(path);
    const QByteArray afterBytes = bytesOf(path);
    const IniChanges changes = IniChanges::between(*beforeMap, ReadIniKeyMap(path).value());
    // Each write in the table really changes its key, so the counts agree: three for "keys
    // removed".
    QCOMPARE(changes.keys().size(), change.size());

    WriteIniValues(path, changes.undoWrites());
    QCOMPARE(valuesOf(path), before);
    if (sameBytes)
        QCOMPARE(bytesOf(path), ini);
    WriteIniValues(path, changes.redoWrites());
    QCOMPARE(valuesOf(path), after);
    // Redoing must give the same bytes as the first write, even in rows where undoing did not
    // restore the original ones.
    QCOMPARE(bytesOf(path), afterBytes);
}

void TestIniChanges::laterChangesAppend()
{
    const QString path = fileWith("[Main]\r\nArtist=Ann\r\nKeywords=cake\r\n");
    const IniKeyMap first = ReadIniKeyMap(path).value();
    WriteIniValues(path,
        { { QStringLiteral("Main"), QStringLiteral("Artist"), "Bo" },
            { QStringLiteral("Main"), QStringLiteral("Keywords"), "tea" } });
    const IniKeyMap second = ReadIniKeyMap(path).value();
    WriteIniValues(path,
        { { QStringLiteral("Main"), QStringLiteral("Artist"), "Cy" },
            { QStringLiteral("Main"), QStringLiteral("Keywords"), "cake" },
            { QStringLiteral("Textbox1"), QStringLiteral("Text"), "Hi" } });
    const IniKeyMap third = ReadIniKeyMap(path).value();

    IniChanges changes = IniChanges::between(first, second);
    // Artist goes Ann, Bo, Cy and joins to Ann to Cy; Keywords goes cake, tea, cake and drops out;
    // Text is new.
    changes.append(IniChanges::between(second, third));
    // Keywords went back to where they began: no longer a change.
    QCOMPARE(changes.keys().keys(),
        QStringList({ QStringLiteral("main\nartist"), QStringLiteral("textbox1\ntext") }));
    // One undo goes back over both writes to Ann. Keywords needs no write, since the second change
    // had already restored it.
    WriteIniValues(path, changes.undoWrites());
    QCOMPARE(bytesOf(path), QByteArray("[Main]\r\nArtist=Ann\r\nKeywords=cake\r\n[Textbox1]\r\n"));

    // A change and its exact reverse add up to nothing.
    IniChanges nothing = IniChanges::between(first, second);
    nothing.append(IniChanges::between(second, first));
    QVERIFY(nothing.isEmpty());
}

QTEST_GUILESS_MAIN(TestIniChanges)
#include "tst_inichanges.moc"
