#include "ui/ImageList.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The image list numbers of the text formatting and insert buttons.
constexpr int Bold = 0, Italic = 1, Underline = 2, AlignLeft = 3, AlignCentre = 4, AlignRight = 5,
              TextColour = 6, SpellCheck = 10, InsertPicture = 18, InsertTextBox = 19, Undo = 22,
              Redo = 23;

// A square of one colour stands in for a theme's icon.
void WriteThemeIcon(const QString& folder, const QString& name, const QColor& colour)
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.fillRect(QRect(3, 3, 10, 10), colour);
    painter.end();
    QVERIFY(icon.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A theme whose bold icon is a mid grey glyph and whose insert-text and spelling icons look
// alike, as some desktop themes draw them.
void InstallTheme(const QString& root)
{
    const QString actions = root + QStringLiteral("/greyish/16x16/actions");
    QVERIFY(QDir().mkpath(actions));
    QFile index(root + QStringLiteral("/greyish/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=greyish\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    WriteThemeIcon(actions, QStringLiteral("format-text-bold"), QColor(0x80, 0x80, 0x80));
    WriteThemeIcon(actions, QStringLiteral("insert-text"), QColor(0x30, 0x30, 0x30));
    WriteThemeIcon(actions, QStringLiteral("tools-check-spelling"), QColor(0x30, 0x30, 0x30));
    QIcon::setThemeSearchPaths({ root });
    QIcon::setThemeName(QStringLiteral("greyish"));
}

QPalette Palette(const QColor& window, const QColor& text)
{
    QPalette palette(text, window); // button text and window colours
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Button, window);
    return palette;
}

qreal Lightness(QRgb pixel)
{
    return (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
}

// The share of the icon's drawn pixels that stand out from the tool bar behind them.
qreal ShareStandingOut(const QIcon& icon, const QColor& background)
{
    constexpr qreal Contrast = 0.4;
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal behind = Lightness(background.rgb());
    int drawn = 0, standing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            ++drawn;
            standing += qAbs(Lightness(pixel) - behind) >= Contrast;
        }
    }
    return drawn ? qreal(standing) / drawn : 0;
}

} // namespace

// The tool bar's pictures keep their contrast in light and dark palettes.
class ImageListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void iconsStandOut_data();
    void iconsStandOut();
    void textBoxAndSpellCheckDiffer();

private:
    QTemporaryDir m_themes;
    QPalette m_desktopPalette;
};

void ImageListTest::initTestCase()
{
    QVERIFY(m_themes.isValid());
    InstallTheme(m_themes.path());
    m_desktopPalette = QApplication::palette();
}

void ImageListTest::cleanup()
{
    QApplication::setPalette(m_desktopPalette);
}

void ImageListTest::iconsStandOut_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<qreal>("share"); // of the drawn pixels that must stand out
    const struct {
        const char* name;
        int number;
        qreal share;
    } icons[] = { { "bold (grey theme icon)", Bold, 0.9 }, { "italic", Italic, 0.9 },
        { "underline", Underline, 0.9 }, { "align left", AlignLeft, 0.9 },
        { "align centre", AlignCentre, 0.9 }, { "align right", AlignRight, 0.9 },
        // Pictures keep their colours: their outline or lettering must show.
        { "insert picture", InsertPicture, 0.15 }, { "insert text box", InsertTextBox, 0.15 },
        // Lettering: the ink follows the palette, bright coloured parts keep their colour.
        { "text colour", TextColour, 0.5 }, { "spell check (dark theme icon)", SpellCheck, 0.9 },
        { "undo", Undo, 0.5 }, { "redo", Redo, 0.5 } };
    for (const auto& icon : icons) {
        QTest::addRow("%s, dark", icon.name)
            << icon.number << QColor(0x2b, 0x2b, 0x2b) << QColor(0xee, 0xee, 0xee) << icon.share;
        QTest::addRow("%s, light", icon.name)
            << icon.number << QColor(0xef, 0xef, 0xef) << QColor(0x10, 0x10, 0x10) << icon.share;
    }
}

void ImageListTest::iconsStandOut()
{
    QFETCH(int, number);
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(qreal, share);
    QApplication::setPalette(Palette(window, text));
    const qreal standing = ShareStandingOut(ImageListIcon(number), window);
    QVERIFY2(standing >= share, qPrintable(QString::number(standing)));
}

void ImageListTest::textBoxAndSpellCheckDiffer()
{
    const QImage textBox = ImageListIcon(InsertTextBox).pixmap(16, 16).toImage();
    const QImage spelling = ImageListIcon(SpellCheck).pixmap(16, 16).toImage();
    QVERIFY(!textBox.isNull());
    QVERIFY(textBox.convertToFormat(QImage::Format_ARGB32)
        != spelling.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(ImageListTest)
#include "tst_imagelist_ui.moc"
