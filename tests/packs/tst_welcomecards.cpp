/*
 * Unpacks the whole welcome pack once, then judges the cards from what landed on disk. The set-up
 * lists the archive, reads and extracts each entry into a temporary folder and records its name,
 * picture path and settings path. The two tests only read those records, so they depend on the
 * set-up having run first. One checks how many cards and folders there are; the other measures
 * each visible text box against its picture for size, font, fit and colour contrast.
 */
#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "editor/TextWrap.h"
#include "packs/PackInstaller.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The welcome pack the build made: enough cards in enough folders, and every card ready to
// send: an artist, keywords and a message that shows whole, readable on its picture.
class WelcomeCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void holdsEnoughCardsInEnoughFolders();
    void everyCardHasArtistKeywordsAndAReadableMessage();

private:
    // The name is the entry's path inside the archive, used for folders and failure messages; the
    // picture and ini are paths in the temporary folder.
    struct Card {
        QString name;
        QString picture;
        QString ini;
    };
    // Deleted with its contents when the test object goes, so the paths kept in m_cards stay valid
    // through all the tests.
    QTemporaryDir m_dir;
    QList<Card> m_cards;
    QSet<QString> m_folders;
};

namespace {

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear before weighting; green counts most and blue least.
double Luminance(const QColor& color)
{
    auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
// Taking the larger luminance first makes the order of the arguments irrelevant.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of the picture within the box.
QColor MeanColour(const QImage& picture, const QRect& box)
{
    double sum[3] = { 0, 0, 0 };
    int count = 0;
    // QRect's bottom() and right() are the last pixels inside, so a box at left 10 and 200 wide
    // ends at 209 and both loops include their end. The box must lie within the picture and hold
    // at least one pixel, or the reads and the division below fail.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
            ++count;
        }
    return QColor(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
}

} // namespace

void WelcomeCardsTest::initTestCase()
{
    const QString pack = qEnvironmentVariable("VELLOMA_WELCOME_PACK");
    QStringList names;
    ZipComponent list;
    list.ZipFilename = pack;
    // Collects the names first; the entries are read afterwards, each through its own component
    // with the password set.
    list.OnListingFile = [&names](const QString& name) { names << name; };
    list.ListZipContents();
    for (const QString& name : names) {
        // The part before the first slash: "Birthday/x" gives "Birthday". The set keeps one of
        // each.
        m_folders << name.section(QLatin1Char('/'), 0, 0);
        ZipComponent zip;
        zip.ZipFilename = pack;
        zip.EncryptionPassword = PackInstaller::PackPassword();
        QByteArray data;
        zip.ReadEntry(name, data);
        // The count so far, 0, 1, 2 and on, names a folder for each card, so equal file names from
        // different pack folders cannot overwrite each other.
        const QString folder = m_dir.filePath(QString::number(m_cards.size()));
        QDir().mkpath(folder);
        const QString card = folder + QLatin1Char('/') + QFileInfo(name).fileName();
        WriteFile(card, data);
        const QString picture = ExtractCard(card, folder).pictureFile;
        m_cards << Card { name, picture, WithExtension(card, QStringLiteral(".ini")) };
    }
}

void WelcomeCardsTest::holdsEnoughCardsInEnoughFolders()
{
    QVERIFY2(m_cards.size() >= 24, qPrintable(QString::number(m_cards.size())));
    QVERIFY2(
        m_folders.size() >= 5, qPrintable(QStringList(m_folders.values()).join(QLatin1Char(','))));
    // A count alone would accept five folders of any name, so these are asked for by name.
    for (const char* folder :
        { "Birthday", "Thank You", "Holidays", "Love and Friendship", "Stationery" })
        QVERIFY2(m_folders.contains(QLatin1String(folder)), folder);
}

void WelcomeCardsTest::everyCardHasArtistKeywordsAndAReadableMessage()
{
    for (const Card& card : m_cards) {
        const char* name = qPrintable(card.name);
        const QImage picture = PictureIO::Load(card.picture);
        QVERIFY2(!picture.isNull(), name);
        QVERIFY2(picture.width() <= 560, name); // fits the canvas of the designed window
        QVERIFY2(QFileInfo::exists(card.ini), name);
        const CardInfo info = ReadCardInfo(card.name, card.ini);
        QVERIFY2(!info.Artist.isEmpty() && !info.Keywords.isEmpty(), name);
        int boxes = 0;
        // Numbers may have gaps: a section that is absent or not marked visible reads as "No" and
        // is skipped, and the search goes on to Textbox20.
        for (int n = 1; n <= 20; ++n) {
            const QString section = QStringLiteral("Textbox") + QString::number(n);
            if (ReadIniString(card.ini, section, QStringLiteral("Visible"), QStringLiteral("No"))
                != QLatin1String("Yes"))
                continue;
            ++boxes;
            const QRect box(ReadIniInteger(card.ini, section, QStringLiteral("Left"), 0),
                ReadIniInteger(card.ini, section, QStringLiteral("Top"), 0),
                ReadIniInteger(card.ini, section, QStringLiteral("Width"), 200),
                ReadIniInteger(card.ini, section, QStringLiteral("Height"), 100));
            // Must come before MeanColour, which reads each pixel of the box without checking its
            // range.
            QVERIFY2(picture.rect().contains(box), name);
            const QString family
                = ReadIniString(card.ini, section, QStringLiteral("Font Name"), QString());
            // Qt quietly substitutes another font for an unknown family, and the line count below
            // would then measure the wrong one.
            QVERIFY2(QFontDatabase::hasFamily(family),
                qPrintable(card.name + QLatin1Char(' ') + family));
            QFont font(family);
            font.setPointSize(ReadIniInteger(card.ini, section, QStringLiteral("Font Size"), 14));
            font.setBold(
                ReadIniYes(card.ini, section, QStringLiteral("Font Bold"), QStringLiteral("Yes")));
            font.setItalic(
                ReadIniYes(card.ini, section, QStringLiteral("Font Italic"), QStringLiteral("No")));
            const QString text = DecodeLineBreaks(
                ReadIniString(card.ini, section, QStringLiteral("Text"), QString()));
            QVERIFY2(!text.trimmed().isEmpty(), name);
            // The whole message shows: its wrapped lines fit the box's height.
            const int lines = int(WrapLines(text.trimmed(), font, box.width()).size());
            QVERIFY2(lines * QFontMetrics(font).height() <= box.height(), name);
            // Its colour stands out from the picture behind it.
            const int stored = ReadIniInteger(card.ini, section, QStringLiteral("Font Color"), 0);
            // The number holds red in its lowest byte, then green, then blue: 255 is pure red and
            // 16711680 pure blue.
            const QColor colour(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
            const double contrast = Contrast(colour, MeanColour(picture, box));
            QVERIFY2(contrast >= 3.0,
                qPrintable(card.name + QStringLiteral(": contrast %1").arg(contrast)));
        }
        QVERIFY2(boxes >= 1 && boxes <= 2, name);
    }
}

// Creates the application object before the tests run, which the font measuring needs.
QTEST_MAIN(WelcomeCardsTest)
#include "tst_welcomecards.moc"
