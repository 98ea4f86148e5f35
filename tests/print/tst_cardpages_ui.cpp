/*
 * Checks the card print layout at two levels: as plain geometry, by comparing computed panels with
 * tables of rectangles and angles, and as a finished PDF. For the PDF, a two-coloured card is
 * painted into a temporary directory, and the poppler command line tools then read it back as page
 * data, text, image list and a small bitmap. The red and blue halves of the card let a test find
 * the front panel on the bitmap and tell which way up it is.
 */
#include "output/CardRenderer.h"
#include "print/CardPages.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Red and blue are swapped between the two, so they lie 340 apart in the sum CentreOf uses, far
// outside its limit of 40.
const QColor Top(200, 30, 30);
const QColor Bottom(30, 30, 200);

// A 540 by 394 card, red above blue, with one line of text.
CardLayers TwoToneCard()
{
    CardLayers card;
    card.size = QSize(540, 394);
    card.background = QImage(card.size, QImage::Format_RGB32);
    // The whole picture is filled with blue first, then rows 0 to 196 are overwritten with red, so
    // each band is exactly 197 rows high.
    card.background.fill(Bottom);
    for (int y = 0; y < card.size.height() / 2; ++y)
        for (int x = 0; x < card.size.width(); ++x)
            card.background.setPixelColor(x, y, Top);
    CardText text;
    text.lines = QStringList { QStringLiteral("Happy Birthday Anna") };
    text.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    text.color = Qt::white;
    text.position = QPoint(40, 40);
    text.width = 400;
    card.texts << text;
    card.promotionBand = false;
    return card;
}

// Gives the program's standard output, or an empty string when it does not start, takes over 30
// seconds or exits with an error. The callers' searches for expected text then fail on the empty
// string.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Looks for pdftoppm alone and takes it as the sign that the other poppler tools are there too.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Where the colour is found most in the picture, as a fraction of its size.
QPointF CentreOf(const QImage& page, const QColor& colour)
{
    // The result is the mean position of all matching pixels, not a single spot, so scattered
    // matches would pull it away from the band.
    QPointF sum;
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The tolerance takes in pixels slightly changed by scaling but leaves out the white
            // text and white paper, which are 280 away from red or blue.
            if (std::abs(c.red() - colour.red()) + std::abs(c.blue() - colour.blue()) < 40
                && c.green() < 70) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    // Dividing by the page size makes the result independent of the resolution. A colour that is
    // not found gives -1,-1, which lies outside the page.
    return count ? QPointF(sum.x() / count / page.width(), sum.y() / count / page.height())
                 : QPointF(-1, -1);
}

} // namespace

class CardPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panels_data();
    void panels();
    void emptyPanelsAreLeftOut();
    void pdfPages_data();
    void pdfPages();

private:
    QString writePdf(
        const PrintOptions& options, const QPageSize& paper, QPageLayout::Orientation orientation);
    // Shared by all rows: each one writes card.pdf and page.png over those of the row before.
    QTemporaryDir m_dir;
};

void CardPagesTest::panels_data()
{
    using Panels = QList<Panel>;
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<Panels>("expected");
    const QSizeF upright(200, 300), onItsSide(300, 200);
    // A panel is given as role, page counted from 0, rectangle on the sheet, and rotation in
    // degrees.
    QTest::newRow("flat") << int(FoldLayout::Flat) << onItsSide
                          << Panels { { PanelRole::Front, 0, QRectF(0, 0, 300, 200), 0 } };
    // The fold runs across the sheet at 150, half of 300. The back lies above the front and is
    // turned by 180, so it reads upright once the sheet is folded.
    QTest::newRow("half-fold, upright sheet")
        << int(FoldLayout::HalfFold) << upright
        << Panels { { PanelRole::Front, 0, QRectF(0, 150, 200, 150), 0 },
               { PanelRole::Back, 0, QRectF(0, 0, 200, 150), 180 },
               { PanelRole::Inside, 1, QRectF(0, 0, 200, 150), 180 } };
    // Here the halves are 150 wide and 200 high, taller than they are wide, so the contents are
    // turned by a quarter: 90 on the left, 270 on the right.
    QTest::newRow("half-fold, sheet on its side")
        << int(FoldLayout::HalfFold) << onItsSide
        << Panels { { PanelRole::Front, 0, QRectF(0, 0, 150, 200), 90 },
               { PanelRole::Back, 0, QRectF(150, 0, 150, 200), 270 },
               { PanelRole::Inside, 1, QRectF(150, 0, 150, 200), 270 } };
    // All three panels share page 0, each 100 by 150. The upper right quarter stays empty.
    QTest::newRow("quarter-fold, upright sheet")
        << int(FoldLayout::QuarterFold) << upright
        << Panels { { PanelRole::Front, 0, QRectF(100, 150, 100, 150), 0 },
               { PanelRole::Back, 0, QRectF(0, 150, 100, 150), 0 },
               { PanelRole::Inside, 0, QRectF(0, 0, 100, 150), 180 } };
}

void CardPagesTest::panels()
{
    QFETCH(int, layout);
    QFETCH(QSizeF, sheet);
    QFETCH(QList<Panel>, expected);
    // Compares the whole lists, so the order of the panels counts as well as their values.
    QCOMPARE(PanelsOf(FoldLayout(layout), sheet), expected);
}

void CardPagesTest::emptyPanelsAreLeftOut()
{
    PrintOptions options;
    options.layout = FoldLayout::HalfFold;
    // A message of nothing but white space must count as no message. With it goes the second page,
    // since the inside panel is the one placed there.
    options.insideMessage = QStringLiteral("  \n ");
    const QList<Panel> panels = PrintedPanels(options, QSizeF(200, 300));
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.first().role, PanelRole::Front);
    QCOMPARE(PageCount(panels), 1);
}

QString CardPagesTest::writePdf(
    const PrintOptions& options, const QPageSize& paper, QPageLayout::Orientation orientation)
{
    const QString path = m_dir.filePath(QStringLiteral("card.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(300);
    // Without margins the painted area is the whole page, which lets pdfPages compare positions as
    // plain fractions of the page.
    writer.setPageLayout(QPageLayout(paper, orientation, QMarginsF()));
    if (!PaintCardPages(writer, TwoToneCard(), options))
        return QString();
    return path;
}

void CardPagesTest::pdfPages_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QPointF>("frontCentre"); // fraction of the page
    QTest::addColumn<bool>("upright"); // red above blue
    QTest::newRow("flat, A4 on its side")
        << int(FoldLayout::Flat) << int(QPageSize::A4) << true << 1 << QPointF(0.5, 0.5) << true;
    // The front fills the lower half, from 0.5 to 1 of the height, so its centre is at 0.75.
    QTest::newRow("half-fold, Letter") << int(FoldLayout::HalfFold) << int(QPageSize::Letter)
                                       << false << 2 << QPointF(0.5, 0.75) << true;
    QTest::newRow("quarter-fold, A4") << int(FoldLayout::QuarterFold) << int(QPageSize::A4) << false
                                      << 1 << QPointF(0.75, 0.75) << true;
}

void CardPagesTest::pdfPages()
{
    if (!HavePoppler())
        QSKIP("pdftoppm, pdftotext and pdfimages (poppler-utils) are needed to read the PDF");
    QFETCH(int, layout);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(int, pages);
    QFETCH(QPointF, frontCentre);
    QFETCH(bool, upright);
    PrintOptions options;
    options.layout = FoldLayout(layout);
    // Message and line are set for each layout, so that the flat row proves they are left out
    // there and not merely missing from the options.
    options.insideMessage = QStringLiteral("With love from all of us");
    options.madeWithLine = true;
    const QString pdf = writePdf(options, QPageSize(QPageSize::PageSizeId(paper)),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QVERIFY(!pdf.isEmpty());

    const QString info = Run(QStringLiteral("pdfinfo"), { pdf });
    // The line end after the number keeps an expected 1 from matching 10 or more pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
        qPrintable(info));
    const QString paperName
        = paper == QPageSize::A4 ? QStringLiteral("(A4)") : QStringLiteral("(letter)");
    QVERIFY2(info.contains(paperName), qPrintable(info));
    // Text stays text; the picture keeps its own pixels.
    const QString text = Run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY2(text.contains(QStringLiteral("Happy Birthday Anna")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("With love from all of us")),
        options.layout != FoldLayout::Flat);
    QCOMPARE(text.contains(MadeWithLine()), options.layout != FoldLayout::Flat);
    // The gap matches the columns of the pdfimages table. Finding 540 by 394 shows that the
    // picture was embedded at its own size, not resampled to the printer's resolution.
    QVERIFY(Run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf })
                .contains(QStringLiteral("540   394")));

    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is named page.png, without a page number. The result of Run is
    // not needed, as a failure shows up as a null image below.
    Run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix });
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    const QPointF red = CentreOf(page, Top), blue = CentreOf(page, Bottom);
    // The bands are equally high, so the midpoint between their centres is the centre of the card.
    // The white text shifts the red centre slightly, which the 0.03 allows for.
    const QPointF centre = (red + blue) / 2;
    QVERIFY2(std::abs(centre.x() - frontCentre.x()) < 0.03
            && std::abs(centre.y() - frontCentre.y()) < 0.03,
        qPrintable(QStringLiteral("front centred at %1,%2").arg(centre.x()).arg(centre.y())));
    // The midpoint is the same for a card turned upside down, so the direction needs its own
    // check. y grows downwards, so red above blue means a smaller y.
    QCOMPARE(red.y() < blue.y(), upright);
}

QTEST_MAIN(CardPagesTest)
#include "tst_cardpages_ui.moc"
