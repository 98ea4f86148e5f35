/*
 * Fills CardLayers by hand, passes them to CardRenderer::Render and checks the resulting pixels,
 * without a main window or card file. Card() supplies a white card with the band off, and each
 * test adds the texts, photos, band or background it is about. Expected positions come from
 * LineSize, which measures with the same TextFont that Text puts on the card, so the two must stay
 * in step. Where whole areas are compared, the expected picture is a gradient or is painted afresh
 * with QPainter.
 */
#include "BuildConfig.h"
#include "editor/TextWrap.h"
#include "output/CardRenderer.h"

#include <QPainter>
#include <QtTest>

namespace {

const QColor Paper(255, 255, 255);
const QColor Ink(0, 0, 255);

// The bounding box of the pixels in area that are not the paper colour.
QRect InkIn(const QImage& image, QRect area)
{
    QRect found;
    // Anything but pure white counts, blended glyph edges included, so this box can be wider than
    // one found by matching the ink colour. Clipping lets the area reach past the picture.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != Paper)
                found |= QRect(x, y, 1, 1);
    return found;
}

bool HasColor(const QImage& image, QRect area, const QColor& color)
{
    // The area is not clipped, so it must lie inside the image. An empty area gives false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// A photo whose every pixel tells where it came from.
QImage Gradient(int width, int height)
{
    // Pixel (37, 12) becomes (37, 12, 200). Keep both sides at 256 or less: qRgb keeps the low
    // eight bits, so larger coordinates would repeat.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 200));
    return image;
}

CardLayers Card(QSize size = QSize(400, 240))
{
    CardLayers card;
    card.size = size;
    card.background = QImage(size, QImage::Format_RGB32);
    card.background.fill(Paper);
    // With the band off the picture has exactly the card's size; tests that need the band turn it
    // on.
    card.promotionBand = false;
    card.webHost = QStringLiteral(VELLOMA_WEB_HOST);
    return card;
}

QFont TextFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the glyphs independent of the resolution of screen or image.
    font.setPixelSize(20);
    return font;
}

CardText Text(const QStringList& lines, QPoint position, int width, int alignment)
{
    // The lines arrive already broken. The width serves alignment and does not wrap them: ten H in
    // a box 40 wide stay on one line.
    CardText text;
    text.lines = lines;
    text.font = TextFont();
    text.color = Ink;
    text.position = position;
    text.width = width;
    text.alignment = alignment;
    return text;
}

// Width and height of a line as the renderer's picture measures them.
QSize LineSize(const QString& line)
{
    // One pixel is enough, since the metrics depend on the kind of device and its resolution, not
    // on its area.
    QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(TextFont(), &device);
    return QSize(metrics.horizontalAdvance(line), metrics.height());
}

} // namespace

class RendererTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineLeft_data();
    void lineLeft();
    void textPlacedByAlignment_data();
    void textPlacedByAlignment();
    void linesStepDownPastTheirBox();
    void photoCopiedUnscaledAndCutAtFrame_data();
    void photoCopiedUnscaledAndCutAtFrame();
    void photoCoversText();
    void bandBelowTheCard();
    void noBandKeepsTheCardSize();
    void uncoveredCardIsBlack_data();
    void uncoveredCardIsBlack();
};

void RendererTest::lineLeft_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("x");
    // Box at 100, 40 wide.
    QTest::newRow("left") << 0 << 30 << 100;
    // 100 + 40 - 30 = 110.
    QTest::newRow("right") << 1 << 30 << 110;
    // (40 - 31) / 2 is 4 in whole numbers, hence 104.
    QTest::newRow("centred") << 2 << 31 << 104;
    // (40 - 61) / 2 is -10 and the line starts at 90. Rounding down would give -11 and 89.
    QTest::newRow("centred overflow truncates toward zero") << 2 << 61 << 90;
    // 100 + 40 - 61 = 79: the line ends at the box's right edge and sticks out on the left.
    QTest::newRow("right overflow") << 1 << 61 << 79;
    QTest::newRow("unknown value is left") << 3 << 30 << 100;
    QTest::newRow("negative value is left") << -1 << 30 << 100;
}

void RendererTest::lineLeft()
{
    QFETCH(int, alignment);
    QFETCH(int, lineWidth);
    QFETCH(int, x);
    QCOMPARE(LineLeft(100, 40, lineWidth, AlignmentOf(alignment)), x);
}

void RendererTest::textPlacedByAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<QString>("line");
    QTest::newRow("left") << 0 << 240 << QStringLiteral("HHHH");
    QTest::newRow("right") << 1 << 240 << QStringLiteral("HHHH");
    QTest::newRow("centred") << 2 << 240 << QStringLiteral("HHHH");
    // The line is wider than its box, so the shift turns negative and the text begins left of the
    // box.
    QTest::newRow("centred wider than the box") << 2 << 40 << QStringLiteral("HHHHHHHHHH");
    QTest::newRow("other value") << 9 << 240 << QStringLiteral("HHHH");
}

void RendererTest::textPlacedByAlignment()
{
    QFETCH(int, alignment);
    QFETCH(int, boxWidth);
    QFETCH(QString, line);
    const QPoint at(120, 60);
    CardLayers card = Card();
    card.texts << Text({ line }, at, boxWidth, alignment);
    const QImage picture = CardRenderer::Render(card);

    const QSize size = LineSize(line);
    const int shift = alignment == 1 ? boxWidth - size.width()
        : alignment == 2             ? (boxWidth - size.width()) / 2
                                     : 0;
    // Searches the whole picture, so stray ink anywhere stretches the box and fails the checks.
    const QRect ink = InkIn(picture, picture.rect());
    // The glyphs' side bearings keep the ink a pixel or two inside the line's advance.
    QVERIFY2(ink.left() >= at.x() + shift && ink.left() <= at.x() + shift + 3,
        qPrintable(QString::number(ink.left())));
    QVERIFY(ink.right() <= at.x() + shift + size.width()
        && ink.right() >= at.x() + shift + size.width() - 4);
    QVERIFY(ink.top() >= at.y() && ink.bottom() < at.y() + size.height());
    QVERIFY(HasColor(picture, ink, Ink)); // drawn in the text's colour
}

void RendererTest::linesStepDownPastTheirBox()
{
    // Line i is drawn at top + i * line height, whatever the box's height; the band starts
    // white below text that runs off the card.
    CardLayers card = Card(QSize(300, 100));
    // The band lengthens the picture below the card, which gives text running off the card
    // somewhere it could wrongly appear.
    card.promotionBand = true;
    card.texts << Text(
        { QStringLiteral("HH"), QString(), QStringLiteral("HH"), QStringLiteral("HH") },
        QPoint(10, 10), 200, 0);
    const QImage picture = CardRenderer::Render(card);
    const int h = LineSize(QStringLiteral("HH")).height();
    for (int i : { 0, 2 }) {
        const QRect ink = InkIn(picture, QRect(0, 10 + i * h, 300, h));
        QVERIFY2(ink.isValid() && ink.top() > 10 + i * h && ink.bottom() < 10 + (i + 1) * h,
            qPrintable(QString::number(i)));
    }
    QVERIFY(!InkIn(picture, QRect(0, 10 + h, 300, h)).isValid()); // the empty line
    // Checks the test's own premise: the font must be at least 23 pixels high for the last line to
    // cross row 100.
    QVERIFY(10 + 4 * h > 100); // the last line runs off the card
    // At a height of 23 the last line covers rows 79 to 101, so its upper part must show on the
    // card.
    QVERIFY(InkIn(picture, QRect(0, 80, 300, 20)).isValid());
    // The band's own text starts three pixels down, so ink in its first three rows could only be
    // the card's.
    QVERIFY(!InkIn(picture, QRect(0, 100, 300, 3)).isValid());
}

void RendererTest::photoCopiedUnscaledAndCutAtFrame_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QPoint>("offset");
    // Frame at 50,40, 100 by 60.
    QTest::newRow("at the corner") << QSize(120, 80) << QPoint(0, 0);
    QTest::newRow("panned left 40") << QSize(120, 80) << QPoint(-40, 0);
    QTest::newRow("moved right 10") << QSize(120, 80) << QPoint(10, 0);
    // The photo spans rows 15 to 94, so the frame starts at photo row 25. Frame rows 95 to 99 and
    // the first seven columns stay paper.
    QTest::newRow("panned up, moved right") << QSize(120, 80) << QPoint(7, -25);
    QTest::newRow("moved down and right") << QSize(120, 80) << QPoint(15, 12);
    QTest::newRow("smaller than the frame") << QSize(30, 20) << QPoint(5, 5);
    // The photo would cover x -100 to 19, wholly left of the frame, so nothing of it may show.
    QTest::newRow("panned past its own edge") << QSize(120, 80) << QPoint(-150, 0);
}

void RendererTest::photoCopiedUnscaledAndCutAtFrame()
{
    QFETCH(QSize, photo);
    QFETCH(QPoint, offset);
    const QRect frame(50, 40, 100, 60);
    CardLayers card = Card();
    card.photos << CardPhoto { Gradient(photo.width(), photo.height()), frame, offset };
    const QImage picture = CardRenderer::Render(card);

    QCOMPARE(picture.size(), card.size);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // In the row panned left 40, card pixel (50, 40) maps to photo pixel (40, 0).
            const QPoint source = QPoint(x, y) - frame.topLeft() - offset;
            // A pixel shows the photo only where the frame and the moved photo overlap; everywhere
            // else, inside the frame too, it must be paper.
            const bool photoHere
                = frame.contains(x, y) && QRect(QPoint(0, 0), photo).contains(source);
            const QColor expected = photoHere ? QColor(source.x(), source.y(), 200) : Paper;
            if (picture.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void RendererTest::photoCoversText()
{
    const QRect frame(100, 50, 150, 60);
    CardLayers card = Card();
    // The line starts at x 20 and runs into the frame at 100, so part of it is covered and part
    // stays visible.
    card.texts << Text({ QStringLiteral("HHHHHHHHHHHHHHHHHHHH") }, QPoint(20, 60), 300, 0);
    card.photos << CardPhoto { Gradient(200, 100), frame, QPoint(0, 0) };
    const QImage picture = CardRenderer::Render(card);
    QVERIFY(InkIn(picture, QRect(20, 60, 80, 30)).isValid()); // the text left of the frame
    // The photo is larger than the frame and fills it, so a single text pixel showing through
    // would break the equality.
    QCOMPARE(picture.copy(frame), Gradient(200, 100).copy(0, 0, 150, 60));
}

void RendererTest::bandBelowTheCard()
{
    CardLayers card = Card(QSize(420, 120));
    card.promotionBand = true;
    const QImage picture = CardRenderer::Render(card);
    // 120 rows of card and 34 of band.
    QCOMPARE(picture.size(), QSize(420, 154));
    QCOMPARE(picture.copy(0, 0, 420, 120), card.background);

    // Two lines at the left edge: black from 3 pixels down, maroon one line height lower.
    QImage band(420, 34, QImage::Format_RGB32);
    band.fill(Qt::white);
    QPainter painter(&band);
    // The same font request on the same kind of image gives the same glyphs, whichever font the
    // system substitutes for Arial.
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to put the top of the line at row 3.
    painter.drawText(QPoint(0, 3 + metrics.ascent()),
        QStringLiteral("This custom greeting card was created with Velloma!"));
    painter.setPen(QColor(128, 0, 0));
    painter.drawText(QPoint(0, 3 + metrics.height() + metrics.ascent()),
        QStringLiteral(" Go " VELLOMA_WEB_HOST " to download a free trial copy."));
    // Painting must be finished before the image is compared.
    painter.end();
    QCOMPARE(picture.copy(0, 120, 420, 34), band);
}

void RendererTest::noBandKeepsTheCardSize()
{
    CardLayers card = Card(QSize(420, 120));
    // A colour other than white, so a picture merely filled with paper would not pass.
    card.background.fill(QColor(10, 20, 30));
    const QImage picture = CardRenderer::Render(card);
    QCOMPARE(picture.size(), QSize(420, 120));
    QCOMPARE(picture, card.background);
}

void RendererTest::uncoveredCardIsBlack_data()
{
    QTest::addColumn<QImage>("background");
    // Leaves columns 300 to 419 open, while its rows from 120 on are cut off.
    QImage small(300, 200, QImage::Format_RGB32);
    small.fill(QColor(10, 20, 30));
    QTest::newRow("smaller than the card") << small;
    // Half transparent, it blends with the black beneath: 200 comes out near 100.
    QImage seeThrough(420, 120, QImage::Format_ARGB32);
    seeThrough.fill(QColor(200, 100, 50, 128));
    QTest::newRow("half transparent") << seeThrough;
    QImage highDensity(600, 200, QImage::Format_RGB32);
    highDensity.fill(QColor(10, 20, 30));
    // At ratio 2 the 600 by 200 pixels cover 300 by 100 on the card, leaving the right and bottom
    // black.
    highDensity.setDevicePixelRatio(2);
    QTest::newRow("drawn at half its pixels") << highDensity;
}

// What the background leaves open shows black, as on a fresh bitmap of the card.
void RendererTest::uncoveredCardIsBlack()
{
    QFETCH(QImage, background);
    CardLayers card = Card(QSize(420, 120));
    card.background = background;
    QImage expected(420, 120, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // The temporary painter is destroyed at the end of this statement, so the drawing is complete
    // before the comparison.
    QPainter(&expected).drawImage(0, 0, background);
    QCOMPARE(CardRenderer::Render(card), expected);
}

// Creates the application object that fonts and text painting need.
QTEST_MAIN(RendererTest)
#include "tst_renderer.moc"
