/*
 * Runs the thumbnailer as a separate process on cards built for the purpose and judges it by exit
 * code, error text and what it leaves on disk. Good cards must give a PNG of the expected size and
 * colour. Bad cards, bad sizes and an output that cannot be written must give a positive exit code
 * and a message. Cards and output lie in separate folders of one temporary directory, so the
 * output folder can be emptied and listed without touching the cards.
 */
#include "card/CardPicture.h"
#include "common/CardFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The file managers' thumbnailer, run as they run it: a card in, a PNG out, and nothing at all
// written for a card it refuses.
class ThumbnailerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesThePictureFittedToTheSize_data();
    void writesThePictureFittedToTheSize();
    void refusesAndWritesNothing_data();
    void refusesAndWritesNothing();
    void failsWhenTheOutputCannotBeWritten();

private:
    // The exit code stays -1 when the program does not start, crashes or runs too long. It then
    // passes neither as success, which is 0, nor as a refusal, which must be above 0.
    struct Run {
        int exitCode = -1;
        QByteArray errors;
    };
    Run run(const QStringList& arguments) const;
    QString card(const QString& name) const
    {
        return m_dir.filePath(QStringLiteral("cards/") + name);
    }
    QString output() const { return m_dir.filePath(QStringLiteral("out/thumb.png")); }
    QTemporaryDir m_dir;
};

static QByteArray Encoded(const QImage& picture, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return buffer.data();
}

ThumbnailerTest::Run ThumbnailerTest::run(const QStringList& arguments) const
{
    // Made anew before each run, since refusesAndWritesNothing removes the folder and the tool
    // should not fail for want of it.
    QDir().mkpath(QFileInfo(output()).path());
    QProcess process;
    // The program's path comes from the environment, so the variable has to be set for these tests
    // to run.
    process.start(qEnvironmentVariable("VELLOMA_THUMBNAILER"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), process.readAllStandardError() };
}

void ThumbnailerTest::writesThePictureFittedToTheSize_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("expected");
    const QImage wide = SolidPicture(1600, 1200, Qt::darkRed);
    // The longer side is brought to the size and the other follows: 1200 * 256 / 1600 = 192.
    QTest::newRow("large JPEG") << JpegBytes(wide) << ".jpg" << 256 << QSize(256, 192);
    QTest::newRow("normal JPEG") << JpegBytes(wide) << ".jpeg" << 128 << QSize(128, 96);
    // Here the height is the longer side, so the width becomes 300 * 128 / 600 = 64.
    QTest::newRow("tall BMP") << Encoded(SolidPicture(300, 600, Qt::darkRed), "bmp") << ".bmp"
                              << 128 << QSize(64, 128);
    QTest::newRow("small picture is not enlarged")
        << JpegBytes(SolidPicture(100, 50, Qt::darkRed)) << ".jpg" << 256 << QSize(100, 50);
}

void ThumbnailerTest::writesThePictureFittedToTheSize()
{
    QFETCH(QByteArray, picture);
    QFETCH(QString, extension);
    QFETCH(int, size);
    QFETCH(QSize, expected);
    const QString path = card(QStringLiteral("Good.vlm"));
    MakeCardFromBytes(path, picture, QByteArray("[Main]\r\nArtist=Ann\r\n"), extension);
    // A thumbnail left by the row before must not be taken for the result of this one.
    QFile::remove(output());

    const Run result = run({ QStringLiteral("-s"), QString::number(size), path, output() });
    QVERIFY2(result.exitCode == 0, result.errors.constData());
    QImageReader reader(output());
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage thumbnail = reader.read();
    QCOMPARE(thumbnail.size(), expected);
    const QColor centre = thumbnail.pixelColor(expected.width() / 2, expected.height() / 2);
    // Dark red is 128,0,0. The limits leave room for the small colour shifts of JPEG and of
    // scaling.
    QVERIFY2(centre.red() > 100 && centre.green() < 40, qPrintable(centre.name()));
}

// Besides listing the rows, this builds their cards on disk. It runs once before the first row,
// and the cards stay in the shared directory for all of them.
void ThumbnailerTest::refusesAndWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    const QByteArray picture = JpegBytes(SolidPicture(64, 48));
    const QByteArray ini("[Main]\r\n");
    const QStringList size { QStringLiteral("-s"), QStringLiteral("128") };

    WriteFile(card(QStringLiteral("notzip.vlm")), "this is no archive");
    QTest::newRow("not a ZIP archive") << "notzip.vlm" << size;
    // The ini text is passed where the picture belongs, with an ini extension, so the archive is
    // sound but holds no picture.
    MakeCardFromBytes(
        card(QStringLiteral("inionly.vlm")), ini, QByteArray(), QStringLiteral(".ini"));
    QTest::newRow("no picture entry") << "inionly.vlm" << size;
    MakeCardFromBytes(card(QStringLiteral("garbage.vlm")), "not a picture at all", ini);
    QTest::newRow("picture entry that is no picture") << "garbage.vlm" << size;
    // The PNG itself is a good picture, so it is refused for its kind and not for damage.
    MakeCardFromBytes(card(QStringLiteral("png.vlm")), Encoded(SolidPicture(64, 48), "png"), ini,
        QStringLiteral(".png"));
    QTest::newRow("picture of a kind cards do not hold") << "png.vlm" << size;
    // The data still begins as a JPEG does but stops halfway, so a look at its first bytes is not
    // enough to refuse it.
    MakeCardFromBytes(card(QStringLiteral("cut.vlm")), picture.left(picture.size() / 2), ini);
    QTest::newRow("picture cut short") << "cut.vlm" << size;

    ArchiveEntries many;
    // Counting up to and including MaxEntries gives one entry more than allowed, even before the
    // picture is added. The picture is good and comes last, so the number of entries is what is
    // wrong.
    for (int i = 0; i <= CardPicture::MaxEntries; ++i)
        many.append({ QStringLiteral("extra%1.txt").arg(i), QByteArray("x") });
    many.append({ QStringLiteral("many.jpg"), picture });
    MakeArchive(card(QStringLiteral("many.vlm")), many);
    QTest::newRow("too many entries") << "many.vlm" << size;

    // Zeros deflate to almost nothing: a small file that would inflate past the bound.
    MakeArchive(card(QStringLiteral("bomb.vlm")),
        { { QStringLiteral("bomb.jpg"), QByteArray(CardPicture::MaxPictureBytes + 1, '\0') } },
        true);
    QTest::newRow("picture inflating past the bound") << "bomb.vlm" << size;

    QFile huge(card(QStringLiteral("huge.vlm")));
    // resize gives the file its length, one byte over the bound, without its contents having to be
    // built in memory.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(CardPicture::MaxCardBytes + 1));
    QTest::newRow("file larger than any card") << "huge.vlm" << size;

    // A good card, so that in the next three rows the size argument alone is the reason to refuse.
    MakeCardFromBytes(card(QStringLiteral("fine.vlm")), picture, ini);
    QTest::newRow("size zero") << "fine.vlm"
                               << QStringList { QStringLiteral("-s"), QStringLiteral("0") };
    QTest::newRow("size not a number")
        << "fine.vlm" << QStringList { QStringLiteral("-s"), QStringLiteral("big") };
    QTest::newRow("size past the largest thumbnail")
        << "fine.vlm" << QStringList { QStringLiteral("-s"), QStringLiteral("100000") };
    QTest::newRow("missing card") << "absent.vlm" << size;
}

void ThumbnailerTest::refusesAndWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    // The folder goes with all it holds and run makes it again empty, so whatever is found
    // afterwards was written by the tool.
    QDir(QFileInfo(output()).path()).removeRecursively();

    const Run result = run(options + QStringList { card(name), output() });
    QVERIFY(result.exitCode > 0);
    QVERIFY(!result.errors.trimmed().isEmpty());
    // Hidden files are listed too, so a temporary file left behind would also fail the test.
    QCOMPARE(QDir(QFileInfo(output()).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

void ThumbnailerTest::failsWhenTheOutputCannotBeWritten()
{
    const QString path = card(QStringLiteral("Fine.vlm"));
    MakeCardFromBytes(path, JpegBytes(SolidPicture(64, 48)), QByteArray("[Main]\r\n"));
    // run creates the folder of the usual output but not this one, so the card is good and only
    // the writing can fail.
    const QString unwritable = m_dir.filePath(QStringLiteral("no such folder/thumb.png"));
    const Run result = run({ QStringLiteral("-s"), QStringLiteral("128"), path, unwritable });
    QVERIFY(result.exitCode > 0);
    QVERIFY(!result.errors.trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(ThumbnailerTest)
#include "tst_thumbnailer.moc"
