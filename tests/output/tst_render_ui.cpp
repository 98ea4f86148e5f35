/*
 * Opens small cards in a real main window, renders them and checks the picture on the clipboard
 * and the file on disk. Tests put INI text together with TextBox and PictureBox, hand it to
 * openCard, which writes a card and starts the window, and then call RenderCard, directly or
 * through render. The checks go by exact colours: white paper, red text, and a photo whose pixels
 * hold their own coordinates. init() replaces the window, the environment and the photo before
 * each test row, so openCard and m_photo depend on it having run.
 */
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "editor/TextWrap.h"
#include "library/LibraryPane.h"
#include "output/RenderCard.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QColor Paper(255, 255, 255);

// Bounding box of the pixels that match ink exactly. Anti-aliased edges blended with the paper do
// not count, so the box can be a pixel or so tighter than the glyphs. With no match the result is
// a null rectangle, which callers test with isValid().
QRect InkIn(const QImage& image, QRect area, const QColor& ink)
{
    QRect found;
    // Clipping lets a caller pass an area that hangs over the picture; an area wholly outside
    // becomes empty and the loops do not run.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == ink)
                found |= QRect(x, y, 1, 1);
    return found;
}

// A text box in red DejaVu Sans, 16 pixels high lines or so.
QByteArray TextBox(int number, QRect box, int alignment, const QByteArray& text,
    const QByteArray& font = "DejaVu Sans", int size = 12)
{
    // The text goes on one INI line, so it must hold no line break. Font Color=255 comes out as
    // red, which means the number carries red in its lowest byte. Alignment is 0 for left, 1 for
    // right and 2 for centred.
    return "[Textbox" + QByteArray::number(number) + "]\r\nVisible=Yes\r\nLeft="
        + QByteArray::number(box.x()) + "\r\nTop=" + QByteArray::number(box.y()) + "\r\nWidth="
        + QByteArray::number(box.width()) + "\r\nHeight=" + QByteArray::number(box.height())
        + "\r\nFont Name=" + font + "\r\nFont Size=" + QByteArray::number(size) + "\r\n"
        + "Font Bold=No\r\nFont Color=255\r\nAlignment=" + QByteArray::number(alignment)
        + "\r\nText=" + text + "\r\n";
}

// The visible text is written as given, so a test decides its exact spelling.
QByteArray PictureBox(
    int number, const char* visible, QRect box, const QString& file, QPoint offset)
{
    QByteArray ini = "[Picturebox" + QByteArray::number(number) + "]\r\nVisible=" + visible
        + "\r\nLeft=" + QByteArray::number(box.x()) + "\r\nTop=" + QByteArray::number(box.y())
        + "\r\nWidth=" + QByteArray::number(box.width())
        + "\r\nHeight=" + QByteArray::number(box.height()) + "\r\n";
    // Without a file the box gets no Filename and no offsets, and the offset argument is ignored.
    if (!file.isEmpty())
        ini += "Filename=" + file.toUtf8() + "\r\nImageLeft=" + QByteArray::number(offset.x())
            + "\r\nImageTop=" + QByteArray::number(offset.y()) + "\r\n";
    return ini;
}

// Per pixel row of area: the first and last column holding red ink, anti-aliased edges included.
QList<QPair<int, int>> RedInkRows(const QImage& image, const QRect& area)
{
    // One entry for every row of the area, blank rows included, so that two lists from the same
    // area can be compared index by index.
    QList<QPair<int, int>> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // A row without ink keeps -1, -1.
        QPair<int, int> row(-1, -1);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White gives 0 and pure red 255. An edge pixel of (255, 127, 127) gives 128 and
            // counts, while a faint one of (255, 200, 200) gives 55 and is skipped.
            if (c.red() - c.green() < 60)
                continue;
            if (row.first < 0)
                row.first = x;
            row.second = x;
        }
        rows << row;
    }
    return rows;
}

} // namespace

// A white 400 by 300 card open in the main window.
class RenderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void outputFileFollowsPictureBoxes_data();
    void outputFileFollowsPictureBoxes();
    void textAsTheEditorBreaksIt();
    void visibleMustBeExactlyYes();
    void renderedTextMatchesTheCanvas_data();
    void renderedTextMatchesTheCanvas();
    void bandFollowsTheSetting_data();
    void bandFollowsTheSetting();

private:
    void openCard(const QByteArray& ini);
    QImage render();

    // Declared before the window, so it is destroyed after it: the window never outlives the
    // folders and settings it was opened with.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
    QString m_photo;
};

void RenderTest::init()
{
    // The old window goes first, while the environment it was opened in still stands.
    m_window.reset();
    m_env.reset();
    // Keeps rendered cards at their own 300 pixel height. A missing value would add the band, as
    // bandFollowsTheSetting shows.
    Settings::AppendPromo.value.write(QStringLiteral("No"));
    m_photo = m_env.path(QStringLiteral("photos/photo.bmp"));
    QDir().mkpath(QFileInfo(m_photo).path());
    // Pixel (37, 90) has the colour (37, 90, 200). Both sides are below 256, so no coordinate
    // wraps round, and the BMP format keeps the values exact.
    QImage photo(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x, y, 200));
    QVERIFY(PictureIO::Save(photo, m_photo));
}

void RenderTest::openCard(const QByteArray& ini)
{
    // The card's picture is stored as a BMP because JPEG could shift the white that the colour
    // checks rely on.
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    MakeCard(folder + QStringLiteral("/card.vlm"), SolidPicture(400, 300, Paper), ini,
        QStringLiteral(".bmp"));
    m_window = ShowMainWindowAtCardsFolder();
    QVERIFY(m_window->state().OpenCard.isOpen());
}

QImage RenderTest::render()
{
    // An empty path ends in a null image, so a picture left on the clipboard by an earlier render
    // is not taken for this one.
    if (m_window->RenderCard().isEmpty())
        return QImage();
    return QGuiApplication::clipboard()->image();
}

void RenderTest::outputFileFollowsPictureBoxes_data()
{
    QTest::addColumn<QByteArray>("boxes");
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<QRect>("photoFrame"); // empty: no photo drawn
    QTest::addColumn<QPoint>("offset");
    const QRect frame(200, 100, 120, 90);
    // The one row that expects temp.bmp. A visible picture box is enough to switch to temp.jpg,
    // even when it holds no photo.
    QTest::newRow("no picture boxes") << QByteArray() << true << QRect() << QPoint();
    QTest::newRow("box without photo")
        << PictureBox(1, "Yes", frame, QString(), {}) << false << QRect() << QPoint();
    // Data functions run before init() has set m_photo, so rows carry %photo% and the test puts
    // the path in. With the offset -40 the frame's left column 200 shows photo column 40 and its
    // right column 319 shows 159, the photo's last.
    QTest::newRow("only box 2, panned left 40") << PictureBox(1, "No", frame, QString(), {})
            + PictureBox(2, "Yes", frame, QStringLiteral("%photo%"), { -40, 0 })
                                                << false << frame << QPoint(-40, 0);
    QTest::newRow("moved right 10 and down 5")
        << PictureBox(1, "Yes", frame, QStringLiteral("%photo%"), { 10, 5 }) << false << frame
        << QPoint(10, 5);
}

void RenderTest::outputFileFollowsPictureBoxes()
{
    QFETCH(QByteArray, boxes);
    QFETCH(bool, bitmap);
    QFETCH(QRect, photoFrame);
    QFETCH(QPoint, offset);
    // Text beneath the frame: the photo covers it.
    openCard(TextBox(1, QRect(190, 110, 150, 40), 0, "HHHHHHHHHHHHHH")
        + boxes.replace("%photo%", m_photo.toUtf8()));
    // Set to the opposite of what is expected, so the comparison below passes only if rendering
    // really assigned it.
    OutputIsBitmap = !bitmap;
    const QString path = m_window->RenderCard();

    QCOMPARE(OutputIsBitmap, bitmap);
    QCOMPARE(path,
        m_env.programFolder()
            + (bitmap ? QStringLiteral("/temp.bmp") : QStringLiteral("/temp.jpg")));
    // Pixels are checked on the clipboard picture, since the written file may be a JPEG, whose
    // colours are not exact.
    const QImage picture = QGuiApplication::clipboard()->image();
    QCOMPARE(picture.size(), QSize(400, 300));
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    QVERIFY(clipboard->hasImage() && !clipboard->hasText() && !clipboard->hasHtml()
        && !clipboard->hasUrls());
    const QImage written = PictureIO::Load(path);
    QCOMPARE(written.size(), picture.size());
    // A BMP keeps every pixel, so file and clipboard must agree. Both are brought to one format
    // first because QImage equality fails on differing formats.
    if (bitmap)
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
            picture.convertToFormat(QImage::Format_RGB32));

    const QRect textArea(190, 110, 150, 40);
    // With no photo in the way, the red text must show.
    if (photoFrame.isEmpty()) {
        QVERIFY(InkIn(picture, textArea, Qt::red).isValid());
        return;
    }
    for (int y = photoFrame.top(); y <= photoFrame.bottom(); ++y) {
        for (int x = photoFrame.left(); x <= photoFrame.right(); ++x) {
            // Maps a card pixel back to the photo. At the offset (-40, 0), card pixel (200, 100)
            // comes from photo pixel (40, 0) and must be (40, 0, 200).
            const QPoint source = QPoint(x, y) - photoFrame.topLeft() - offset;
            // Moving the photo by (10, 5) leaves a strip of the frame open: pixel (200, 100) maps
            // to (-10, -5). Such pixels are not compared, as text or paper may show there.
            const bool covered = QRect(0, 0, 160, 120).contains(source);
            if (covered && picture.pixelColor(x, y) != QColor(source.x(), source.y(), 200))
                QFAIL(qPrintable(QStringLiteral("photo pixel %1,%2").arg(x).arg(y)));
        }
    }
    // The column just right of the frame, x 320. In the row moved right by 10 the photo still has
    // column 110 to offer there, so white proves the cut.
    QCOMPARE(picture.pixelColor(photoFrame.right() + 1, photoFrame.top() + 40),
        Paper); // cut at the frame
    // The strip from x 190 to 199 lies left of the frame, where the text must still be visible.
    QVERIFY(InkIn(picture, textArea.intersected(QRect(0, 0, 200, 300)), Qt::red).isValid());
}

void RenderTest::textAsTheEditorBreaksIt()
{
    // Right-aligned, one line tall: the rest of the text is drawn below the box.
    const QRect box(40, 50, 120, 20);
    openCard(TextBox(3, box, 1, "one two three four five six seven eight nine ten"));
    const TextBoxGroup group = m_window->canvas()->textBox(3);
    QVERIFY(group);
    group.memo->setPlainText(QStringLiteral("HHH HHH HHH HHH HHH HHH\nH")); // an edit in progress
    // The expected lines come from the memo's current text, broken at the box width with the
    // memo's own font, not from the text stored in the card.
    const QStringList lines = WrapLines(group.memo->toPlainText(), group.memo->font(), box.width());
    // Three lines or more make sure the text runs well below the 20 pixel box.
    QVERIFY(lines.size() >= 3);

    const QImage picture = render();
    const QRect ink = InkIn(picture, picture.rect(), Qt::red);
    const int lineHeight = QFontMetrics(group.memo->font()).height();
    // The ink must start in the first line and end in the last. With three lines of 19 pixels, for
    // example, its bottom must lie below 88 and above 107.
    QVERIFY(ink.top() >= box.top() && ink.top() < box.top() + lineHeight);
    QVERIFY(ink.bottom() > box.top() + (lines.size() - 1) * lineHeight);
    QVERIFY(ink.bottom() < box.top() + lines.size() * lineHeight);
    // The three pixels allow for the side bearing of the H and for blended edge columns that InkIn
    // leaves out.
    QVERIFY(ink.right() <= box.right() && ink.right() >= box.right() - 3);
    // The last line, "H", sits at the right edge.
    const QRect last = InkIn(
        picture, QRect(0, box.top() + (lines.size() - 1) * lineHeight, 400, lineHeight), Qt::red);
    // A single H is narrower than a line is high, so a longer or left-aligned last line would
    // start too far left to pass.
    QVERIFY(last.left() > box.right() - lineHeight);
}

void RenderTest::visibleMustBeExactlyYes()
{
    // The first render proves that the text shows with "Yes", so its absence after the change to
    // "yes" comes from the spelling alone.
    openCard(TextBox(1, QRect(40, 50, 200, 40), 0, "HHHH"));
    QVERIFY(InkIn(render(), QRect(0, 0, 400, 300), Qt::red).isValid());
    // The box is still on the canvas; the INI decides.
    WriteIniString(m_window->state().OpenCard.IniFile, QStringLiteral("Textbox1"),
        QStringLiteral("Visible"), QStringLiteral("yes"));
    QVERIFY(!InkIn(render(), QRect(0, 0, 400, 300), Qt::red).isValid());
}

void RenderTest::renderedTextMatchesTheCanvas_data()
{
    // The rows vary what can move a glyph: font, alignment, fallback fonts, writing direction and
    // a word too long for its line.
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::newRow("sans, left") << QByteArray("DejaVu Sans") << 16 << 0
                                << QStringLiteral("Christmas Tree");
    QTest::newRow("serif, centred") << QByteArray("Liberation Serif") << 15 << 2
                                    << QStringLiteral("Christmas Tree and a Happy New Year");
    QTest::newRow("symbols from a fallback font") << QByteArray(
        "Liberation Serif") << 16 << 0 << QStringLiteral("No\u00ebl \u2605 \u2713 \u263a");
    QTest::newRow("arabic, right, fallback font")
        << QByteArray("Liberation Serif") << 16 << 1
        << QStringLiteral(
               "\u0639\u064a\u062f \u0645\u064a\u0644\u0627\u062f \u0633\u0639\u064a\u062f");
    QTest::newRow("hebrew, centred")
        << QByteArray("Liberation Sans") << 14 << 2
        << QStringLiteral("\u05d9\u05d5\u05dd \u05d4\u05d5\u05dc\u05d3\u05ea");
    QTest::newRow("mixed direction") << QByteArray("DejaVu Sans") << 12 << 0
                                     << QStringLiteral("Happy \u0639\u064a\u062f birthday");
    QTest::newRow("mono, a long word broken")
        << QByteArray("DejaVu Sans Mono") << 12 << 2
        << QStringLiteral("Supercalifragilisticexpialidocious-and-then-some-more");
}

void RenderTest::renderedTextMatchesTheCanvas()
{
    QFETCH(QByteArray, font);
    QFETCH(int, size);
    QFETCH(int, alignment);
    QFETCH(QString, text);
    const QRect box(30, 40, 300, 150);
    openCard(TextBox(1, box, alignment, text.toUtf8(), font, size));
    const TextBoxGroup group = m_window->canvas()->textBox(1);
    QVERIFY(group);
    // Only the words: the frame and handles of the current box are the canvas's own.
    for (QWidget* member : std::initializer_list<QWidget*> {
             group.shape, group.memo, group.widthHandle, group.heightHandle })
        member->hide();
    // The words still show although the memo is hidden, so they belong to the canvas picture
    // itself and can be compared with the rendered card.
    const QImage canvas = m_window->canvas()->picture()->grab().toImage();
    const QImage rendered = render();
    // The whole card width: overflowing and right-to-left lines must land alike too.
    const QRect area(0, box.top() - 10, 400, box.height() + 20);
    const auto expected = RedInkRows(canvas, area);
    // Two pictures without any ink would compare equal, so the canvas must show some red first.
    QVERIFY(std::any_of(expected.begin(), expected.end(), [](auto row) { return row.first >= 0; }));
    // Compares the outer edges of the ink in each pixel row, not the pixels between them.
    QCOMPARE(RedInkRows(rendered, area), expected);
}

void RenderTest::bandFollowsTheSetting_data()
{
    QTest::addColumn<QString>("setting"); // null: missing
    QTest::addColumn<int>("height");
    // The band adds 34 pixels to the 300 of the card. Exactly "No" leaves it out; "no" and a
    // missing value both keep it.
    QTest::newRow("missing") << QString() << 334;
    QTest::newRow("No") << QStringLiteral("No") << 300;
    QTest::newRow("no") << QStringLiteral("no") << 334;
    QTest::newRow("Yes") << QStringLiteral("Yes") << 334;
}

void RenderTest::bandFollowsTheSetting()
{
    QFETCH(QString, setting);
    QFETCH(int, height);
    // init() has already written "No", so the missing case needs the settings file deleted.
    if (setting.isNull())
        QFile::remove(m_env.userHiveFile());
    else
        Settings::AppendPromo.value.write(setting);
    openCard(QByteArray("[Main]\r\nArtist=Ann\r\n"));
    const QImage picture = render();
    QCOMPARE(picture.size(), QSize(400, height));
    // This card has no picture boxes, so its output is the bitmap file, which must include the
    // band as well.
    QCOMPARE(PictureIO::Load(RenderedCardFile(true)).size(), picture.size());
    // Maroon somewhere in rows 300 to 333 shows that the band has its text and is not just blank
    // space.
    if (height > 300)
        QVERIFY(InkIn(picture, QRect(0, 300, 400, 34), QColor(128, 0, 0)).isValid());
}

int main(int argc, char** argv)
{
    // The application object must exist before any window. The test is declared after it and so is
    // destroyed first, along with the window it holds.
    VellomaApplication app(argc, argv);
    RenderTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_render_ui.moc"
