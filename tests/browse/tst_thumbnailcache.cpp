/*
 * Asks the loader for a card's thumbnail and inspects the PNG it leaves in the cache folder, or
 * plants other content there and asks again. Colour tells the sources apart: the card's picture is
 * red and the planted ones are green, so a green result was read from the cache and a red one made
 * from the card. init() clears the cache and writes the card anew, so a test's first load has to
 * make the thumbnail, and with it the folders that later steps write into.
 */
#include "browse/ThumbGrid.h"
#include "browse/ThumbnailCache.h"
#include "browse/ThumbnailLoader.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

#include <sys/stat.h>

// The thumbnail window's pictures kept in the desktop's thumbnail cache: written as file
// managers expect them, used while the card is unchanged, made again when it changes.
class ThumbnailCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writesTheStandardsFileWithItsKeys();
    void smallPicturesGoToTheNormalCache();
    void reusesTheThumbnailOfAnUnchangedCard();
    void makesItAgainWhenTheCardChanges();
    void ignoresACacheFileThatDoesNotFit_data();
    void ignoresACacheFileThatDoesNotFit();

private:
    QImage thumbnailOf(const QString& card) const;
    QString cacheFile(const QString& flavour) const;
    static QImage withKeys(QImage image, const QString& uri, const QString& modified);
    TestEnvironment m_env;
    QString m_card;
    QString m_uri;
};

static const QColor CardColour(200, 20, 20);

// Looks at the centre pixel only and allows for JPEG loss and scaling: red may lie from 189 to 211
// and green must be under 40. Pure green fails both checks, and a null image fails on red.
static bool IsCardColour(const QImage& image)
{
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return qAbs(centre.red() - CardColour.red()) < 12 && centre.green() < 40;
}

// Returns the permission bits alone, or -1 when the path cannot be read, which matches no expected
// mode.
static int Mode(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Whole seconds since the epoch as decimal text, the form in which the cache file holds the card's
// time.
static QString ModifiedText(const QString& file)
{
    return QString::number(QFileInfo(file).lastModified().toSecsSinceEpoch());
}

void ThumbnailCacheTest::init()
{
    QDir(m_env.path(QStringLiteral("cache"))).removeRecursively();
    // A space in both names: the URI carries it escaped, as file managers write it.
    m_card = m_env.path(QStringLiteral("My Cards/Happy Day.vlm"));
    // Only the two names given here are written escaped. The environment's own path is taken as it
    // is, so it must contain nothing that needs escaping.
    m_uri = QStringLiteral("file://") + m_env.path(QStringLiteral("My%20Cards/Happy%20Day.vlm"));
    // The 4:3 picture fixes the sizes expected below: 108 by 81, 256 by 192, 128 by 96 and 80 by
    // 60.
    MakeCardFromBytes(m_card, JpegBytes(SolidPicture(1600, 1200, CardColour)), QByteArray());
}

// A load error goes to the log as a warning, so a failed comparison has its reason beside it.
QImage ThumbnailCacheTest::thumbnailOf(const QString& card) const
{
    QString error;
    const QImage image = ThumbnailLoader::LoadCardThumbnail(card, ThumbGrid::PictureSize, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return image;
}

// The file is named by the MD5 of the URI, in hex, so a URI escaped differently would lead to
// another name and the file would not be found.
QString ThumbnailCacheTest::cacheFile(const QString& flavour) const
{
    const QByteArray md5
        = QCryptographicHash::hash(m_uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return m_env.path(
        QStringLiteral("cache/thumbnails/%1/%2.png").arg(flavour, QString::fromLatin1(md5)));
}

// Takes the image by value, so the caller's copy keeps its texts. A planted file needs both keys
// right to count as the card's thumbnail.
QImage ThumbnailCacheTest::withKeys(QImage image, const QString& uri, const QString& modified)
{
    image.setText(QStringLiteral("Thumb::URI"), uri);
    image.setText(QStringLiteral("Thumb::MTime"), modified);
    return image;
}

void ThumbnailCacheTest::writesTheStandardsFileWithItsKeys()
{
    const QImage shown = thumbnailOf(m_card);
    QCOMPARE(shown.size(), QSize(108, 81)); // fitted into the cell, as before
    QVERIFY(IsCardColour(shown));

    // The cell is wider than a normal thumbnail, so the large one is kept.
    const QString cached = cacheFile(QStringLiteral("large"));
    QCOMPARE(QImageReader(cached).format(), QByteArray("png"));
    const QImage stored(cached);
    QCOMPARE(stored.text(QStringLiteral("Thumb::URI")), m_uri);
    QCOMPARE(stored.text(QStringLiteral("Thumb::MTime")), ModifiedText(m_card));
    // This is the size of the card file in bytes, not of the picture.
    QCOMPARE(stored.text(QStringLiteral("Thumb::Size")), QString::number(QFileInfo(m_card).size()));
    QCOMPARE(stored.size(), QSize(256, 192));
    // The file and the folders above it are open to their owner only.
    QCOMPARE(Mode(cached), 0600);
    QCOMPARE(Mode(m_env.path(QStringLiteral("cache/thumbnails"))), 0700);
    QCOMPARE(Mode(m_env.path(QStringLiteral("cache/thumbnails/large"))), 0700);
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    QCOMPARE(QDir(QFileInfo(cached).path()).entryList(QDir::Files | QDir::Hidden), // no leftovers
        QStringList { QFileInfo(cached).fileName() });
}

void ThumbnailCacheTest::smallPicturesGoToTheNormalCache()
{
    // A cell of 100 by 60 needs no more than the 128-pixel thumbnail. Height limits the fit: 60
    // high gives 80 wide, and the stored picture is 128 by 96.
    const ThumbnailCache cache(QSize(100, 60));
    QCOMPARE(cache.size(), 128);
    QString error;
    QVERIFY(
        ThumbnailLoader::LoadCardThumbnail(m_card, QSize(100, 60), &error).size() == QSize(80, 60));
    QCOMPARE(QImageReader(cacheFile(QStringLiteral("normal"))).size(), QSize(128, 96));
    QVERIFY(!QFileInfo::exists(cacheFile(QStringLiteral("large"))));
}

void ThumbnailCacheTest::reusesTheThumbnailOfAnUnchangedCard()
{
    // This load also creates the large folder; save() below would fail without it.
    QVERIFY(IsCardColour(thumbnailOf(m_card)));
    // Another picture under the card's keys: what comes back is read from the cache.
    QImage stored = withKeys(SolidPicture(256, 192, Qt::green), m_uri, ModifiedText(m_card));
    QVERIFY(stored.save(cacheFile(QStringLiteral("large")), "png"));
    const QImage shown = thumbnailOf(m_card);
    QCOMPARE(shown.size(), QSize(108, 81));
    QCOMPARE(shown.pixelColor(50, 40), QColor(Qt::green));
}

void ThumbnailCacheTest::makesItAgainWhenTheCardChanges()
{
    QVERIFY(IsCardColour(thumbnailOf(m_card)));
    const QString cached = cacheFile(QStringLiteral("large"));
    QVERIFY(withKeys(SolidPicture(256, 192, Qt::green), m_uri, ModifiedText(m_card))
                .save(cached, "png"));
    // Only the card's time changes, not its content. It moves an hour back, so the cached time
    // must be compared for equality; a check for a newer card would keep the green picture.
    QFile card(m_card);
    QVERIFY(card.open(QIODevice::ReadWrite));
    QVERIFY(card.setFileTime(
        QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    card.close();

    QVERIFY(IsCardColour(thumbnailOf(m_card)));
    QCOMPARE(QImage(cached).text(QStringLiteral("Thumb::MTime")), ModifiedText(m_card));
}

void ThumbnailCacheTest::ignoresACacheFileThatDoesNotFit_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QSize>("size");
    // A row without a valid size is written to the cache as its raw content; the others get a
    // green PNG of that size. An empty uri stands for the card's own.
    QTest::newRow("not a PNG") << QByteArray("garbage in the cache") << QString() << QSize();
    QTest::newRow("PNG cut short") << QByteArray() << QString() << QSize(256, 192);
    QTest::newRow("another file's thumbnail")
        << QByteArray() << QStringLiteral("file:///elsewhere.vlm") << QSize(256, 192);
    QTest::newRow("larger than a thumbnail") << QByteArray() << QString() << QSize(2000, 2000);
    QTest::newRow("empty file") << QByteArray("") << QString() << QSize();
}

void ThumbnailCacheTest::ignoresACacheFileThatDoesNotFit()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, uri);
    QFETCH(QSize, size);
    QVERIFY(IsCardColour(thumbnailOf(m_card)));
    const QString cached = cacheFile(QStringLiteral("large"));
    if (size.isValid()) {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        const QImage green = withKeys(SolidPicture(size.width(), size.height(), Qt::green),
            uri.isEmpty() ? m_uri : uri, ModifiedText(m_card));
        QVERIFY(QImageWriter(&buffer, "png").write(green));
        // Half of the bytes keep the PNG's signature and header but not the whole picture, so
        // recognising the format is not enough.
        if (QTest::currentDataTag() == QByteArray("PNG cut short"))
            content.truncate(content.size() / 2);
    }
    WriteFile(cached, content);

    const QImage shown = thumbnailOf(m_card);
    QCOMPARE(shown.size(), QSize(108, 81));
    QVERIFY(IsCardColour(shown));
    // Rejecting the file is not enough: the load also has to put a good thumbnail in its place.
    const QImage remade(cached);
    QCOMPARE(remade.text(QStringLiteral("Thumb::URI")), m_uri);
    QVERIFY(IsCardColour(remade));
}

// Images and files need no window system, so a plain core application is enough.
QTEST_GUILESS_MAIN(ThumbnailCacheTest)
#include "tst_thumbnailcache.moc"
