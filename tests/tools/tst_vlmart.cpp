/*
 * Tests the art tool's parts in process, by parsing descriptions, drawing them and encoding GIFs,
 * and then the whole tool as a separate program working on a source tree. Most drawing tests go
 * through one helper that parses a text and renders it, then look at single pixels well inside
 * each shape. Bad descriptions are checked by the wording of the error, which has to lead the
 * writer of a description to the right line.
 */
#include "art/ArtCanvas.h"
#include "art/ArtValues.h"
#include "art/GifWriter.h"
#include "common/CardFixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The art tool: its description language, its drawing, its GIF writer, and the card tree it
// makes for the pack builder.
class VlmartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesWordsOptionsAndComments();
    void drawsShapesInTheViewsCoordinates();
    void valuesAndPartsAreSharedBetweenDescriptions();
    void errorsNameTheLine_data();
    void errorsNameTheLine();
    void gifReadsBackCloseToThePicture();
    void cardsTreeHoldsPicturesAndInisOnly();

private:
    // Parsing reports its errors through a string, while the tests of bad descriptions expect an
    // exception. Throwing ArtError here lets them catch errors of parsing and of drawing alike. A
    // default size draws the picture at the size the description gives.
    static QImage render(const QString& text, QSize size = QSize(), const QString& file = QString())
    {
        ArtScript script;
        script.file = file;
        QString error;
        if (!ParseArtScript(text, script, &error))
            throw ArtError { error };
        return ArtCanvas::Render(script, size);
    }
};

void VlmartTest::parsesWordsOptionsAndComments()
{
    ArtScript script;
    QVERIFY(ParseArtScript(
        QStringLiteral("# a comment\n"
                       "text \"Happy Birthday\" 10 20 font=\"Liberation Serif\" color=#ff0000@0.5\n"
                       "   \n"
                       "fill #123456\n"
                       "text \"a=b\" 1 2\n"),
        script, nullptr));
    // Of the five lines, the comment and the line of blanks give no command.
    QCOMPARE(script.commands.size(), 3);
    const ArtCommand& text = script.commands.at(0);
    QCOMPARE(text.op, QStringLiteral("text"));
    QCOMPARE(text.args,
        (QStringList {
            QStringLiteral("Happy Birthday"), QStringLiteral("10"), QStringLiteral("20") }));
    QCOMPARE(text.option(QStringLiteral("font")), QStringLiteral("Liberation Serif"));
    QCOMPARE(text.line, 2);
    QCOMPARE(script.commands.at(1).args,
        QStringList { QStringLiteral("#123456") }); // a colour, not a comment
    QCOMPARE(script.commands.at(2).args.first(), QStringLiteral("a=b")); // quoted text is no option
    // Half of 255 is 127.5, which is rounded up to 128.
    QCOMPARE(ArtValues::Color(QStringLiteral("#ff0000@0.5")).alpha(), 128);
    QString error;
    ArtScript broken;
    QVERIFY(!ParseArtScript(QStringLiteral("fill #fff\ntext \"open 1 2\n"), broken, &error));
    QVERIFY2(error.contains(QLatin1String("line 2")), qPrintable(error));
}

void VlmartTest::drawsShapesInTheViewsCoordinates()
{
    // Later commands paint over earlier ones: blue everywhere, red over the right half, then a
    // green triangle in the left half with its tip at 10,10 and its base along the bottom edge.
    const QString description = QStringLiteral("size 40 20\n"
                                               "fill #0000ff\n"
                                               "rect 20 0 20 20 fill=#ff0000\n"
                                               "path \"M 0 20 L 10 10 L 20 20 Z\" fill=#00ff00\n");
    const QImage natural = render(description);
    QCOMPARE(natural.size(), QSize(40, 20));
    QCOMPARE(QColor(natural.pixel(5, 2)), QColor(Qt::blue));
    QCOMPARE(QColor(natural.pixel(30, 10)), QColor(Qt::red));
    QCOMPARE(QColor(natural.pixel(10, 18)), QColor(Qt::green));
    // Drawn larger, the same places keep their colours.
    const QImage doubled = render(description, QSize(80, 40));
    // At twice the size, 30,10 is found at 60,20 and 10,18 at 20,36.
    QCOMPARE(QColor(doubled.pixel(60, 20)), QColor(Qt::red));
    QCOMPARE(QColor(doubled.pixel(20, 36)), QColor(Qt::green));
}

void VlmartTest::valuesAndPartsAreSharedBetweenDescriptions()
{
    QTemporaryDir dir;
    // The part takes its colour from the description that uses it. Its own size is 1 by 1, yet its
    // rectangle has to cover 10 by 10 of the caller's picture.
    WriteFile(dir.filePath(QStringLiteral("parts/half.art")),
        "size 1 1\nrect 0 0 10 10 fill=${colour}\n");
    // card.art is never written. Its path is given because "parts/half.art" is looked up from the
    // folder it would lie in.
    const QImage picture = render(
        QStringLiteral("size 20 10\nfill #ffffff\nset colour #00ff00\nuse \"parts/half.art\"\n"),
        QSize(), dir.filePath(QStringLiteral("card.art")));
    QCOMPARE(QColor(picture.pixel(5, 5)), QColor(Qt::green));
    QCOMPARE(QColor(picture.pixel(15, 5)), QColor(Qt::white)); // the part's own size is not used
}

void VlmartTest::errorsNameTheLine_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("error");
    QTest::newRow("size first") << QStringLiteral("fill #fff\n")
                                << QStringLiteral("starts with \"size W H\"");
    QTest::newRow("unknown command") << QStringLiteral("size 4 4\n\nsparkles 1 1 1\n")
                                     << QStringLiteral("line 3 (sparkles): unknown command");
    QTest::newRow("bad colour") << QStringLiteral("size 4 4\nfill #zzz\n")
                                << QStringLiteral("line 2 (fill): \"#zzz\" is not a colour");
    // Arguments are counted from 1: a rectangle needs four numbers and gets three.
    QTest::newRow("missing argument")
        << QStringLiteral("size 4 4\nrect 1 2 3\n") << QStringLiteral("argument 4 is missing");
    QTest::newRow("push without pop")
        << QStringLiteral("size 4 4\npush\n") << QStringLiteral("a push has no pop");
    // The line to lacks its second coordinate, and the missing number is reported like one that
    // cannot be read.
    QTest::newRow("bad path") << QStringLiteral("size 4 4\npath \"M 0 0 L 1\"\n")
                              << QStringLiteral("is not a number");
}

void VlmartTest::errorsNameTheLine()
{
    QFETCH(QString, description);
    QFETCH(QString, error);
    try {
        render(description);
        // Reached when rendering went through without an exception, which is a failure for each of
        // these rows.
        QFAIL("no error");
    } catch (const ArtError& problem) {
        QVERIFY2(problem.text.contains(error), qPrintable(problem.text));
    }
}

void VlmartTest::gifReadsBackCloseToThePicture()
{
    // A smooth two-way gradient needs far more than 256 colours.
    QImage picture(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 3, 255 - x));
    QByteArray gif = EncodeGif(picture);
    QBuffer buffer(&gif);
    QImageReader reader(&buffer, "gif");
    // GIF pixels are palette entries, so the picture is converted to the format of the original
    // before comparing. A failed read stays null and is caught by the next check.
    const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), picture.size());
    double error = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = back.pixel(x, y);
            error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b));
        }
    // The sum is divided by 3 * 120 * 80 = 28800 channel values, so on average a channel may be
    // off by less than 8 of 255.
    QVERIFY2(
        error / (3.0 * picture.width() * picture.height()) < 8, qPrintable(QString::number(error)));
    // A null picture gives no bytes at all instead of a broken file.
    QVERIFY(EncodeGif(QImage()).isEmpty());
}

void VlmartTest::cardsTreeHoldsPicturesAndInisOnly()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    WriteFile(source + QStringLiteral("/Birthday/Cake.vlm/Cake.art"), "size 30 20\nfill #ff8800\n");
    WriteFile(source + QStringLiteral("/Birthday/Cake.vlm/Cake.ini"), "[Main]\r\nArtist=Ann\r\n");
    // Neither the shared parts nor the hidden folder may turn up as cards in the output.
    WriteFile(source + QStringLiteral("/parts/frame.art"), "size 1 1\n");
    WriteFile(source + QStringLiteral("/.hidden/Old.vlm/Old.art"), "size 1 1\n");
    const QString output = dir.filePath(QStringLiteral("out"));
    // The exact list of files compared below does not include this one, so the tool has to clear
    // out what an earlier run left.
    WriteFile(output + QStringLiteral("/Stale.vlm/Stale.jpg"), "left from an earlier build");
    QProcess tool;
    tool.start(qEnvironmentVariable("VLMART"), { QStringLiteral("cards"), source, output });
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    QStringList made;
    for (QDirIterator it(output, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        made << QDir(output).relativeFilePath(it.next());
    // The iterator gives the files in no set order, so they are sorted before the comparison.
    made.sort();
    QCOMPARE(made,
        (QStringList { QStringLiteral("Birthday/Cake.vlm/Cake.ini"),
            QStringLiteral("Birthday/Cake.vlm/Cake.jpg") }));
    const QImage picture(output + QStringLiteral("/Birthday/Cake.vlm/Cake.jpg"));
    QCOMPARE(picture.size(), QSize(30, 20));
    // The fill has a red of 255, and JPEG may change it slightly.
    QVERIFY(qAbs(QColor(picture.pixel(15, 10)).red() - 255) < 6);

    // The same card is broken on its second line and the tool is run again. Now it must exit with
    // 1 and name both the file and the line, since a tree can hold many descriptions.
    WriteFile(source + QStringLiteral("/Birthday/Cake.vlm/Cake.art"), "size 30 20\nfill #nope\n");
    tool.start(qEnvironmentVariable("VLMART"), { QStringLiteral("cards"), source, output });
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(tool.readAllStandardError())
                .contains(QLatin1String("Cake.art: line 2")));
}

QTEST_MAIN(VlmartTest)
#include "tst_vlmart.moc"
