/*
 * Checks how PictureIO fits, loads, measures and saves pictures, using pictures drawn in memory
 * whose right pixels are known. The helpers encode them through Qt or assemble GIF and BMP bytes
 * by hand, which also allows headers that declare absurd sizes without the data to match. Most
 * tests write such bytes into a shared temporary folder, read them back through PictureIO and
 * compare size and pixels. Lossless formats must match exactly, while JPEG may differ by a few
 * levels. Refusals must come with a reason and, for bad files, quickly.
 */
#include "common/CardFixtures.h"
#include "platform/PictureIO.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using PictureIO::FitIn;
// Lets FitIn be stored in a test data column and fetched again. The macro has to stand at global
// scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(PictureIO::FitIn)

namespace {

// In the order of quadrantIndex: top left, top right, bottom left, bottom right. gifBytes uses the
// same four as the start of its colour table, so an index means the same colour in both.
const QRgb QuadrantColours[]
    = { qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 0) };

// Colour index by quadrant, so a picture read upside down or mirrored shows.
int quadrantIndex(QSize size, int x, int y)
{
    // For a 32x24 picture the halves begin at x 16 and y 12: (20, 5) gives 1 + 0 = 1, and (20, 12)
    // gives 1 + 2 = 3.
    return (x >= size.width() / 2 ? 1 : 0) + (y >= size.height() / 2 ? 2 : 0);
}

QImage quadrants(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, QuadrantColours[quadrantIndex(size, x, y)]);
    return image;
}

// Fine grey detail: JPEG below quality 100 visibly changes it.
QImage greyDetail(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Wraps into 0 to 255 so that neighbours differ sharply: (1, 1) gives 37 + 91 + 11 =
            // 139, and (2, 3) gives 74 + 273 + 66 = 413, which wraps to 157. The three channels
            // are equal, so JPEG's coarser storage of colour plays no part in the loss.
            const int grey = (x * 37 + y * 91 + (x * y) % 13 * 11) & 255;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

// The largest difference in a single channel, not a sum: (10, 20, 30) against (12, 20, 25) gives
// 5. It walks the size of the first picture only, so the second must be at least as large; alpha
// is not compared.
int maxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({ worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                qAbs(qBlue(p) - qBlue(q)) });
        }
    return worst;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG loss within the small tolerance the tests allow.
    image.save(&buffer, format, 100);
    return bytes;
}

// Low byte first, as GIF and BMP store numbers: 300 becomes 2C 01.
void appendLe16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// Also right for negative values, which the top-down BMP needs: -60000 is FFFF15A0 in two's
// complement and comes out as A0 15 FF FF.
void appendLe32(QByteArray& bytes, qint32 value)
{
    appendLe16(bytes, value & 0xFFFF);
    appendLe16(bytes, (value >> 16) & 0xFFFF);
}

// A quadrant picture as a GIF: 128-colour table and 8-bit LZW codes, with a clear code often
// enough that the code width never grows.
QByteArray gifBytes(QSize screen, QSize frame)
{
    QByteArray bytes("GIF89a");
    appendLe16(bytes, screen.width());
    appendLe16(bytes, screen.height());
    // The top bit announces a colour table and the low three bits, 6, give its length as 2 to the
    // power 7, that is 128 entries. The loop below must therefore write exactly 128 colours, with
    // black filling up after the first four.
    bytes.append(char(0x86)).append('\0').append('\0');
    for (int i = 0; i < 128; ++i) {
        const QRgb colour = i < 4 ? QuadrantColours[i] : qRgb(0, 0, 0);
        bytes.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    }
    bytes.append(char(0x2C));
    appendLe32(bytes, 0);
    appendLe16(bytes, frame.width());
    appendLe16(bytes, frame.height());
    // No colour table of its own and no interlacing, then the 7 bits that a colour index needs.
    // From that 7 follow the clear code 128, the end code 129 and a first code width of 8 bits.
    bytes.append('\0').append(char(7));
    // A frame too large to write out gets no pixel data: its header alone must be refused.
    const qint64 pixels = qint64(frame.width()) * frame.height();
    const int written = pixels > 1000000 ? 0 : int(pixels);
    QByteArray codes;
    for (int i = 0; i < written; ++i) {
        // A decoder adds one table entry for each code after the first since a clear. A hundred
        // pixels add 99, numbered 130 to 228, which stays below 256, so each code remains one
        // whole byte.
        if (i % 100 == 0)
            codes.append(char(128));
        codes.append(char(quadrantIndex(frame, i % frame.width(), i / frame.width())));
    }
    codes.append(char(129));
    // GIF data comes in blocks led by a length byte, hence at most 255 each. A 64x64 frame has
    // 4096 pixels, 41 clear codes and one end code: 4138 bytes in 17 blocks, the last of 58.
    for (int i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        bytes.append(char(block.size())).append(block);
    }
    // An empty block ends the pixel data, and the last byte ends the file.
    return bytes.append('\0').append(char(0x3B));
}

// A 24-bit BMP declaring the given size, its pixel data cut off after a megabyte.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes("BM");
    appendLe32(bytes, 0);
    appendLe32(bytes, 0);
    // Where the pixels start: 14 bytes of file header and 40 of picture header. The fields written
    // below must add up to that.
    appendLe32(bytes, 54);
    // A negative height is allowed here: in a BMP it means that the rows run from the top down.
    for (qint32 field : { 40, width, height })
        appendLe32(bytes, field);
    appendLe16(bytes, 1);
    appendLe16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        appendLe32(bytes, 0);
    // BMP rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes and takes 32,
    // while 300 needs 900 and takes just that.
    const qint64 rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    // A small picture comes out complete, as 300x200 does with 180,000 bytes; only larger ones
    // lose their end. qAbs keeps a top-down height from giving a negative length.
    return bytes.append(QByteArray(qMin<qint64>(rowBytes * qAbs(height), 1 << 20), '\x7F'));
}

// A JPEG carrying another complete JPEG as an APP1 thumbnail ahead of its own data.
QByteArray jpegWithThumbnail()
{
    const QByteArray thumbnail
        = QByteArray("Exif", 5).append('\0').append(encoded(quadrants(QSize(8, 8)), "jpeg"));
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes and is stored high byte first, unlike the
    // numbers in GIF and BMP. It has 16 bits, so the thumbnail must stay small.
    segment.append(char((thumbnail.size() + 2) >> 8)).append(char((thumbnail.size() + 2) & 0xFF));
    segment.append(thumbnail);
    // Position 2 is right behind the start marker of the outer JPEG, so a reader meets the
    // thumbnail's markers before those of the real picture.
    return encoded(greyDetail(QSize(128, 128)), "jpeg").insert(2, segment);
}

QByteArray firstPart(const QByteArray& bytes, double share)
{
    // Rounds down: half of 101 bytes is 50.
    return bytes.left(qsizetype(bytes.size() * share));
}

} // namespace

class TestPictureIO : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }

private Q_SLOTS:
    // The tighter side sets the scale and the other is rounded to the nearest pixel: 300x200 in a
    // box of 100 gives 66.7, so 67, and 300x100 in 100x50 gives 33.3, so 33. An empty control
    // gives an empty size, whereas a picture that merely scales below one pixel keeps one.
    void fittedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<FitIn>("fit");
        QTest::addColumn<QSize>("expected");
        const QSize box(100, 100);
        QTest::newRow("always wide rounds up")
            << QSize(300, 200) << box << FitIn::Always << QSize(100, 67);
        QTest::newRow("always tall rounds up")
            << QSize(200, 300) << box << FitIn::Always << QSize(67, 100);
        QTest::newRow("always rounds down")
            << QSize(300, 100) << QSize(100, 50) << FitIn::Always << QSize(100, 33);
        QTest::newRow("always enlarges")
            << QSize(50, 25) << QSize(200, 200) << FitIn::Always << QSize(200, 100);
        QTest::newRow("same ratio")
            << QSize(400, 200) << QSize(100, 50) << FitIn::Always << QSize(100, 50);
        QTest::newRow("ifLarger smaller kept")
            << QSize(50, 25) << box << FitIn::IfLarger << QSize(50, 25);
        // The boundary: a picture exactly as large as the control does not count as larger.
        QTest::newRow("ifLarger equal kept")
            << QSize(100, 100) << box << FitIn::IfLarger << QSize(100, 100);
        QTest::newRow("ifLarger only taller")
            << QSize(80, 300) << box << FitIn::IfLarger << QSize(27, 100);
        QTest::newRow("ifLarger only wider")
            << QSize(150, 10) << box << FitIn::IfLarger << QSize(100, 7);
        QTest::newRow("never keeps large")
            << QSize(300, 200) << box << FitIn::Never << QSize(300, 200);
        QTest::newRow("thin line stays visible")
            << QSize(1000, 1) << box << FitIn::Always << QSize(100, 1);
        QTest::newRow("empty picture") << QSize(0, 0) << box << FitIn::Always << QSize(0, 0);
        QTest::newRow("empty control")
            << QSize(300, 200) << QSize(0, 0) << FitIn::IfLarger << QSize(0, 0);
        QTest::newRow("zero-high control")
            << QSize(300, 200) << QSize(100, 0) << FitIn::Always << QSize(0, 0);
    }
    void fittedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, control);
        QFETCH(FitIn, fit);
        QFETCH(QSize, expected);
        QCOMPARE(PictureIO::FittedSize(picture, control, fit), expected);
    }

    // Extensions are written in mixed case on purpose, as case must not matter. Tolerance is the
    // greatest channel difference allowed, 0 for the lossless formats and 4 for JPEG.
    void loadsByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<int>("tolerance");
        const QImage detail = greyDetail(QSize(40, 30));
        const QByteArray bmp = encoded(detail, "bmp");
        const QByteArray jpeg = encoded(detail, "jpeg");
        const QSize gifSize(32, 24);
        QTest::newRow(".Bmp") << "a.Bmp" << bmp << detail << 0;
        QTest::newRow(".dib") << "a.dib" << bmp << detail << 0;
        QTest::newRow(".gif") << "a.gif" << gifBytes(gifSize, gifSize) << quadrants(gifSize) << 0;
        QTest::newRow(".JPG") << "a.JPG" << jpeg << detail << 4;
        QTest::newRow(".jif") << "a.jif" << jpeg << detail << 4;
        QTest::newRow(".jpeg") << "a.jpeg" << jpeg << detail << 4;
        QTest::newRow("jpeg with thumbnail")
            << "t.jpg" << jpegWithThumbnail() << greyDetail(QSize(128, 128)) << 4;
        QTest::newRow("jpeg with bytes after the end")
            << "e.jpg" << QByteArray(jpeg).append("trailing", 8) << detail << 4;
    }
    void loadsByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        QFETCH(int, tolerance);
        const QString path = write(name, bytes);
        QVERIFY(PictureIO::IsReadableExtension(path));
        // Filled beforehand, so that the check for an empty error proves that a successful load
        // clears the text.
        QString error = QStringLiteral("stale");
        const QImage image = PictureIO::Load(path, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QVERIFY(error.isEmpty());
        // Comes before the pixel comparison, which relies on both pictures having the same size.
        QCOMPARE(image.size(), expected.size());
        QCOMPARE(PictureIO::ImageSize(path), image.size());
        QVERIFY(maxDifference(image, expected) <= tolerance);
        // The name serves here only to tell the format; the bytes come from memory and must give
        // exactly the picture read from disk.
        QCOMPARE(PictureIO::LoadFromData(bytes, name), image);
    }

    // Every row must fail fast with a reason: not a picture, the wrong decoder, cut short, or
    // declaring a size that would need gigabytes.
    void rejectsBadFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray text("Dear Aunt Maud, thank you for the scarf.");
        const QByteArray bmp = encoded(quadrants(QSize(64, 64)), "bmp");
        // Large enough that half of it ends inside the compressed data, past the headers.
        const QByteArray jpeg = encoded(greyDetail(QSize(128, 128)), "jpeg");
        const QByteArray gif = gifBytes(QSize(64, 64), QSize(64, 64));
        QTest::newRow("text as jpeg") << "t.jpg" << text;
        QTest::newRow("text as gif") << "t.gif" << text;
        QTest::newRow("empty bmp") << "e.bmp" << QByteArray();
        // In this row and the next two the bytes are a sound picture of another kind. The
        // extension picks the decoder, and a mismatch is refused instead of being guessed right
        // from the contents.
        QTest::newRow("bmp named jpg") << "b.jpg" << bmp;
        QTest::newRow("jpeg named bmp") << "j.bmp" << jpeg;
        QTest::newRow("gif named jpeg") << "g.jpeg" << gif;
        QTest::newRow("truncated bmp") << "h.bmp" << firstPart(bmp, 0.5);
        QTest::newRow("truncated jpeg") << "h.jpg" << firstPart(jpeg, 0.5);
        // The thumbnail is whole and has its own end marker, while the outer picture is cut.
        // Finding some end marker in the file is therefore no proof that the picture is complete.
        QTest::newRow("truncated jpeg after thumbnail")
            << "h.jpg" << firstPart(jpegWithThumbnail(), 0.8);
        // The header and colour table take 397 of some 4,500 bytes, so the cut falls among the
        // pixel codes.
        QTest::newRow("truncated gif") << "h.gif" << firstPart(gif, 0.7);
        // At three bytes a pixel this would need 10.8 gigabytes. The next row declares the same
        // area with a negative height, which must not slip under a limit as a small number.
        QTest::newRow("bmp 60000 square") << "big.bmp" << bmpHeader(60000, 60000);
        QTest::newRow("bmp 60000 top-down") << "big.bmp" << bmpHeader(60000, -60000);
        // 256 million pixels, against the 36 million that loadsLargePicture must still accept.
        QTest::newRow("bmp too many pixels") << "big.bmp" << bmpHeader(16000, 16000);
        // Only two rows high, so the area is small and the side limit has to do the refusing.
        QTest::newRow("bmp too wide, complete")
            << "wide.bmp" << bmpHeader(PictureIO::MaxSide + 1, 2);
        QTest::newRow("gif 65535 square")
            << "big.gif" << gifBytes(QSize(65535, 65535), QSize(65535, 65535));
        // The decoder learns the screen size only while decoding.
        QTest::newRow("gif 12000 screen, small frame")
            << "big.gif" << gifBytes(QSize(12000, 12000), QSize(4, 4));
    }
    void rejectsBadFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        QElapsedTimer timer;
        timer.start();
        QString error;
        QVERIFY(PictureIO::Load(path, &error).isNull());
        QVERIFY(!error.isEmpty());
        // Emptied so that LoadFromData has to supply a reason itself and cannot pass on the one
        // from Load.
        error.clear();
        QVERIFY(PictureIO::LoadFromData(bytes, name, &error).isNull());
        QVERIFY(!error.isEmpty());
        // Covers both attempts together. The limit is generous for slow machines, yet short enough
        // to show a decoder working through a huge declared size.
        QVERIFY2(timer.elapsed() < 3000, "a bad file must be refused without decoding it");
    }

    // Beyond Qt's default allocation limit yet within MaxPixels: a large photo still loads.
    void loadsLargePicture()
    {
        // 36 million pixels of four bytes each are 144 million bytes once decoded, while the
        // single colour keeps the JPEG itself small.
        QImage picture(6000, 6000, QImage::Format_RGB32);
        picture.fill(QuadrantColours[0]);
        const QString path = write(QStringLiteral("large.jpg"), encoded(picture, "jpeg"));
        QString error;
        const QImage image = PictureIO::Load(path, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), picture.size());
    }

    void imageSizeReadsHeaderOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("expected");
        const QByteArray jpeg = encoded(greyDetail(QSize(128, 96)), "jpeg");
        // Load refuses a JPEG cut in half, but its size stands in the header, which is still
        // there. A size that Load would refuse as too large comes back as an invalid QSize, not as
        // the declared numbers.
        QTest::newRow("truncated jpeg") << "s.jpg" << firstPart(jpeg, 0.5) << QSize(128, 96);
        QTest::newRow("bmp") << "s.bmp" << bmpHeader(300, 200) << QSize(300, 200);
        QTest::newRow("absurd bmp") << "s.bmp" << bmpHeader(60000, 60000) << QSize();
        QTest::newRow("not a picture") << "s.gif" << QByteArray("GIF? no") << QSize();
        QTest::newRow("unknown extension")
            << "s.xcf" << encoded(quadrants(QSize(8, 8)), "png") << QSize();
    }
    void imageSizeReadsHeaderOnly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, expected);
        QCOMPARE(PictureIO::ImageSize(write(name, bytes)), expected);
    }

    // Taken only by a load of the very bytes in the same format; a decode's failure comes with it.
    void decodedAheadOnlyForTheSameBytes()
    {
        const QSize size(16, 16);
        const QByteArray card = encoded(quadrants(size), "bmp");
        const QByteArray other = encoded(greyDetail(size), "bmp");
        // With equal lengths, a comparison by size alone could not tell the two cards apart, so
        // the next check truly depends on the contents.
        QCOMPARE(other.size(), card.size());
        PictureIO::DecodeAhead(card, QStringLiteral("card.bmp"), PictureIO::DecodeAheadTicket());
        QCOMPARE(maxDifference(
                     PictureIO::Load(write(QStringLiteral("other.bmp"), other)), greyDetail(size)),
            0);
        // The same bytes under another format must fail as they would without decoding ahead, not
        // be answered with the BMP result.
        QVERIFY(PictureIO::Load(write(QStringLiteral("card.gif"), card)).isNull());
        // .dib and .bmp are one format, so the different name does not stand in the way of the
        // picture decoded ahead.
        const QString cardPath = write(QStringLiteral("card.dib"), card);
        QCOMPARE(maxDifference(PictureIO::Load(cardPath), quadrants(size)), 0);
        QCOMPARE(maxDifference(PictureIO::Load(cardPath), quadrants(size)), 0); // decoded again

        const QByteArray cut = firstPart(encoded(greyDetail(size), "jpeg"), 0.5);
        const QString cutPath = write(QStringLiteral("cut.jpg"), cut);
        QString expected, error;
        // Taken before anything is decoded ahead, so this is the reason an ordinary load gives;
        // the load after DecodeAhead must report the same words.
        QVERIFY(PictureIO::Load(cutPath, &expected).isNull());
        PictureIO::DecodeAhead(cut, QStringLiteral("cut.jpg"), PictureIO::DecodeAheadTicket());
        QVERIFY(PictureIO::Load(cutPath, &error).isNull());
        QCOMPARE(error, expected);
        QVERIFY(!error.isEmpty());

        PictureIO::DecodeAhead(other, QStringLiteral("other.bmp"), PictureIO::DecodeAheadTicket());
        // Forgetting may cost a second decode but must not change the result of the load that
        // follows.
        PictureIO::ForgetDecodedAhead();
        QCOMPARE(maxDifference(
                     PictureIO::Load(write(QStringLiteral("again.bmp"), other)), greyDetail(size)),
            0);
    }

    void unknownExtensionAndMissingFile()
    {
        const QByteArray png = encoded(quadrants(QSize(8, 8)), "png");
        // A PNG is a photo, not a kind a card may hold; an unknown extension is neither.
        const QString pngPath = write(QStringLiteral("p.png"), png);
        QVERIFY(!PictureIO::IsReadableExtension(pngPath));
        QVERIFY(PictureIO::IsPhotoExtension(pngPath));
        QCOMPARE(PictureIO::Load(pngPath).size(), QSize(8, 8));
        const QString unknown = write(QStringLiteral("p.xcf"), png);
        QVERIFY(!PictureIO::IsPhotoExtension(unknown));
        // A name without a dot has no format, and the answer is empty, not a default.
        QVERIFY(PictureIO::FormatFor(QStringLiteral("noextension")).isEmpty());
        QString error;
        QVERIFY(PictureIO::Load(unknown, &error).isNull());
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(PictureIO::LoadFromData(png, QStringLiteral("p.xcf"), &error).isNull());
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(PictureIO::Load(m_dir.filePath(QStringLiteral("missing.bmp")), &error).isNull());
        QVERIFY(!error.isEmpty());
    }

    // The magic bytes show that the extension chose the format actually written, which a
    // successful reload alone would show less directly.
    void saveAndReload_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("bmp") << "s.bmp" << QByteArray("BM") << 0;
        QTest::newRow("dib") << "s.DIB" << QByteArray("BM") << 0;
        // Fine detail survives within a few levels only at quality 100.
        QTest::newRow("jpg") << "s.jpg" << QByteArray("\xFF\xD8\xFF") << 4;
        QTest::newRow("jif") << "s.jif" << QByteArray("\xFF\xD8\xFF") << 4;
        QTest::newRow("JPEG") << "s.JPEG" << QByteArray("\xFF\xD8\xFF") << 4;
    }
    void saveAndReload()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QFETCH(int, tolerance);
        const QImage picture = greyDetail(QSize(64, 48));
        // A folder of its own, because the test lists the files in it and m_dir holds those of
        // other tests.
        const QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Each writer in turn over the same file: the second replaces what the first wrote.
        for (const auto& save : { PictureIO::Save, PictureIO::SaveScratch }) {
            // The file is first filled with the picture upside down, so a writer that left the old
            // contents in place would fail the pixel comparison.
            QVERIFY(PictureIO::Save(picture.mirrored(), path));
            QVERIFY(save(picture, path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(magic.size()), magic);
            const QImage reloaded = PictureIO::Load(path);
            QCOMPARE(reloaded.size(), picture.size());
            QVERIFY(maxDifference(reloaded, picture) <= tolerance);
            // Just the one file: neither writer may leave a temporary file beside its target.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { name });
            QVERIFY(QFile::remove(path));
        }
    }

    void saveFailures()
    {
        const QImage picture = quadrants(QSize(8, 8));
        const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/x.bmp"));
        QVERIFY(!PictureIO::Save(picture, missingFolder));
        QVERIFY(!QFile::exists(missingFolder));
        // GIF and PNG can be loaded but not saved, so an extension that Load accepts is not enough
        // for Save.
        QVERIFY(!PictureIO::Save(picture, m_dir.filePath(QStringLiteral("x.gif"))));
        QVERIFY(!PictureIO::Save(picture, m_dir.filePath(QStringLiteral("x.png"))));

        const QString existing = write(QStringLiteral("keep.bmp"), encoded(picture, "bmp"));
        // Saving an empty picture must fail before the existing file is touched; the reload below
        // shows that it still holds the old card.
        QVERIFY(!PictureIO::Save(QImage(), existing));
        // A BMP may load in another pixel format than it was drawn in, so it is converted first to
        // compare the pixels and not the storage.
        QCOMPARE(PictureIO::Load(existing).convertToFormat(picture.format()), picture);
    }

    void scratchSaveFailures()
    {
        const QImage picture = quadrants(QSize(8, 8));
        const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/x.jpg"));
        QVERIFY(!PictureIO::SaveScratch(picture, missingFolder));
        QVERIFY(!PictureIO::SaveScratch(picture, m_dir.filePath(QStringLiteral("x.png"))));
        QVERIFY(!PictureIO::SaveScratch(QImage(), m_dir.filePath(QStringLiteral("x.bmp"))));
        // A folder in the way: nothing is left behind beside it.
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.bmp")));
        QVERIFY(!PictureIO::SaveScratch(picture, dir.filePath(QStringLiteral("taken.bmp"))));
        // Lists files only, so the folder taken.bmp itself does not count, and an empty list means
        // that no half-written file was left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPictureIO)
#include "tst_pictureio.moc"
