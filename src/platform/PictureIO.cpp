#include "platform/PictureIO.h"

#include "platform/ScratchFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <future>
#include <mutex>
#include <optional>

namespace PictureIO {
namespace {

struct Kind {
    const char* extension;
    const char* format;
};

constexpr Kind Kinds[] = {
    { "bmp", "bmp" },
    { "dib", "bmp" },
    { "gif", "gif" },
    { "jpg", "jpeg" },
    { "jif", "jpeg" },
    { "jpeg", "jpeg" },
};

// Photos of today, each taken only where a Qt image plugin reads it.
constexpr Kind PhotoKinds[] = {
    { "png", "png" },
    { "webp", "webp" },
    { "tif", "tiff" },
    { "tiff", "tiff" },
    { "heic", "heic" },
    { "heif", "heif" },
    { "avif", "avif" },
};

template <size_t N> const Kind* KindOf(const QString& path, const Kind (&kinds)[N])
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Kind& kind : kinds) {
        if (suffix.compare(QLatin1String(kind.extension), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

bool SystemReads(const char* format)
{
    static const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    return readable.contains(QByteArray(format));
}

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PictureIO)
};

QImage fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return QImage();
}

bool isSane(QSize size)
{
    return !size.isEmpty() && size.width() <= MaxSide && size.height() <= MaxSide
        && qint64(size.width()) * size.height() <= MaxPixels;
}

quint32 byteAt(const QByteArray& data, qsizetype pos)
{
    return quint8(data.at(pos));
}
quint32 le16(const QByteArray& data, qsizetype pos)
{
    return byteAt(data, pos) | byteAt(data, pos + 1) << 8;
}
quint32 le32(const QByteArray& data, qsizetype pos)
{
    return le16(data, pos) | le16(data, pos + 2) << 16;
}
quint32 be16(const QByteArray& data, qsizetype pos)
{
    return byteAt(data, pos) << 8 | byteAt(data, pos + 1);
}

// Qt's BMP decoder fills missing rows silently, so compare the data with what the header
// promises. Compressed bitmaps have no length to check; their decoder reports the fault.
bool bmpTruncated(const QByteArray& data)
{
    if (data.size() < 30)
        return true;
    const bool core = le32(data, 14) == 12;
    if (!core && data.size() < 34)
        return true;
    const qint64 width = core ? le16(data, 18) : qint32(le32(data, 18));
    const qint64 height = core ? le16(data, 20) : qint32(le32(data, 22));
    const qint64 bits = le16(data, core ? 24 : 28);
    const quint32 compression = core ? 0 : le32(data, 30);
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    const qint64 stride = (qAbs(width) * bits + 31) / 32 * 4;
    return uncompressed && data.size() < qint64(le32(data, 10)) + stride * qAbs(height);
}

// Follows a chain of GIF sub-blocks; -1 when it runs past the end.
qsizetype skipGifSubBlocks(const QByteArray& data, qsizetype pos)
{
    while (pos < data.size()) {
        const quint32 length = byteAt(data, pos);
        if (length == 0)
            return pos + 1;
        pos += 1 + length;
    }
    return -1;
}

qsizetype gifColourTableSize(quint32 flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

// Qt's GIF decoder returns a part-drawn first frame when the data stops early, so walk the
// blocks up to the end of the first frame.
bool gifTruncated(const QByteArray& data)
{
    if (data.size() < 13)
        return true;
    qsizetype pos = 13 + gifColourTableSize(byteAt(data, 10));
    while (pos >= 0 && pos < data.size()) {
        const quint32 block = byteAt(data, pos);
        if (block == 0x21) {
            pos = skipGifSubBlocks(data, pos + 2);
        } else if (block == 0x2C) {
            if (pos + 10 > data.size())
                return true;
            pos += 10 + gifColourTableSize(byteAt(data, pos + 9)) + 1;
            return skipGifSubBlocks(data, pos) < 0;
        } else {
            return false; // trailer or unknown block: the decoder decides
        }
    }
    return true;
}

bool isJpegStandaloneMarker(quint32 marker)
{
    return marker == 0x00 || marker == 0x01 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7);
}

// libjpeg only warns at a premature end and pads the picture with grey, so look for the end
// marker by walking the segments (skipping by length keeps embedded thumbnails out of it).
bool jpegTruncated(const QByteArray& data)
{
    qsizetype pos = 2;
    while (pos + 1 < data.size()) {
        if (byteAt(data, pos) != 0xFF) {
            ++pos; // entropy-coded data
            continue;
        }
        const quint32 marker = byteAt(data, pos + 1);
        if (marker == 0xD9)
            return false;
        if (isJpegStandaloneMarker(marker))
            pos += marker == 0xFF ? 1 : 2;
        else if (pos + 3 < data.size())
            pos += 2 + be16(data, pos + 2);
        else
            return true;
    }
    return true;
}

bool isTruncated(const QByteArray& data, const QByteArray& format)
{
    if (format == "bmp")
        return bmpTruncated(data);
    if (format == "gif")
        return gifTruncated(data);
    if (format == "jpeg")
        return jpegTruncated(data);
    return false; // the other kinds' decoders report a cut file themselves
}

void prepare(QImageReader& reader, const QByteArray& format)
{
    // Room for the largest picture allowed at 32 bits a pixel, so a decoder that only learns the
    // size while decoding (the GIF screen) refuses anything bigger instead of allocating it.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)));
        return true;
    }();
    Q_UNUSED(limited)
    // The extension chooses the decoder: content of another kind is an error, not a fallback.
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
}

QImage decode(
    const QByteArray& data, const QByteArray& format, QString* error, QSize fitWithin = QSize())
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    prepare(reader, format);
    const QSize size = reader.size();
    if (size.isValid() && !isSane(size))
        return fail(error,
            Tr::tr("The picture is too large (%1 × %2 pixels).")
                .arg(size.width())
                .arg(size.height()));
    if (size.isValid() && isTruncated(data, format))
        return fail(error, Tr::tr("The picture file is incomplete."));
    // Decoders that can (JPEG) then skip most of the work for a small picture.
    if (size.isValid() && fitWithin.isValid())
        reader.setScaledSize(FittedSize(size, fitWithin, FitIn::IfLarger));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(error, Tr::tr("This is not a readable picture: %1").arg(reader.errorString()));
    return image;
}

struct Decoded {
    QImage image;
    QString error;
};

// The picture decoded ahead, from its bytes in its format, while or once it is decoded.
struct DecodedAhead {
    QByteArray data;
    QByteArray format;
    std::shared_future<Decoded> decoded;
};

std::mutex g_aheadLock;
std::optional<DecodedAhead> g_ahead;
quint64 g_aheadTickets = 0; // forgettings so far

// The picture decoded ahead from exactly data in format, taken; none when there is none such.
std::optional<Decoded> takeDecodedAhead(const QByteArray& data, const QByteArray& format)
{
    std::shared_future<Decoded> decoded;
    {
        const std::lock_guard<std::mutex> locked(g_aheadLock);
        if (!g_ahead || g_ahead->format != format || g_ahead->data != data)
            return std::nullopt;
        decoded = std::move(g_ahead->decoded);
        g_ahead.reset();
    }
    try {
        return decoded.get();
    } catch (const std::exception&) {
        return std::nullopt; // the worker ran out of memory: decoded here, with this thread's
    }
}

QImage unknownKind(const QString& name, QString* error)
{
    return fail(error, Tr::tr("Unknown kind of picture: %1").arg(QFileInfo(name).fileName()));
}

} // namespace

QByteArray FormatFor(const QString& path)
{
    if (const Kind* kind = KindOf(path, Kinds))
        return QByteArray(kind->format);
    if (const Kind* kind = KindOf(path, PhotoKinds); kind && SystemReads(kind->format))
        return QByteArray(kind->format);
    return QByteArray();
}

bool IsReadableExtension(const QString& path)
{
    return KindOf(path, Kinds) != nullptr;
}

bool IsPhotoExtension(const QString& path)
{
    return !FormatFor(path).isEmpty();
}

QString PhotoDialogFilter()
{
    QStringList patterns;
    for (const Kind& kind : Kinds)
        patterns << QStringLiteral("*.") + QLatin1String(kind.extension);
    for (const Kind& kind : PhotoKinds)
        if (SystemReads(kind.format))
            patterns << QStringLiteral("*.") + QLatin1String(kind.extension);
    return Tr::tr("All Pictures (%1);;Graphic Files (*.bmp *.jpg *.gif)")
        .arg(patterns.join(QLatin1Char(' ')));
}

QImage Load(const QString& path, QString* error)
{
    if (error)
        error->clear();
    const QByteArray format = FormatFor(path);
    if (format.isEmpty())
        return unknownKind(path, error);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, Tr::tr("Cannot open %1: %2").arg(path, file.errorString()));
    // Mapped rather than read, so an enormous file is never copied into memory.
    const qint64 length = file.size();
    const uchar* mapped = length > 0 ? file.map(0, length) : nullptr;
    if (length > 0 && !mapped)
        return fail(error, Tr::tr("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), length);
    if (std::optional<Decoded> ahead = takeDecodedAhead(data, format)) {
        if (error)
            *error = ahead->error;
        return ahead->image;
    }
    return decode(data, format, error);
}

quint64 DecodeAheadTicket()
{
    const std::lock_guard<std::mutex> locked(g_aheadLock);
    return g_aheadTickets;
}

void DecodeAhead(const QByteArray& data, const QString& nameForFormat, quint64 ticket)
{
    const QByteArray format = FormatFor(nameForFormat);
    if (format.isEmpty())
        return;
    std::promise<Decoded> decoding;
    {
        // Kept before the decode begins, so that a Load meanwhile waits for it.
        const std::lock_guard<std::mutex> locked(g_aheadLock);
        if (ticket != g_aheadTickets)
            return; // asked for before the pictures decoded ahead were forgotten
        g_ahead = DecodedAhead { data, format, decoding.get_future().share() };
    }
    try {
        Decoded decoded;
        decoded.image = decode(data, format, &decoded.error);
        decoding.set_value(std::move(decoded));
    } catch (const std::exception&) {
        decoding.set_exception(std::current_exception());
    }
}

void ForgetDecodedAhead()
{
    const std::lock_guard<std::mutex> locked(g_aheadLock);
    g_ahead.reset();
    ++g_aheadTickets;
}

QImage LoadFromData(const QByteArray& data, const QString& nameForFormat, QString* error)
{
    return LoadFromData(data, nameForFormat, QSize(), error);
}

QImage LoadFromData(
    const QByteArray& data, const QString& nameForFormat, QSize fitWithin, QString* error)
{
    if (error)
        error->clear();
    const QByteArray format = FormatFor(nameForFormat);
    if (format.isEmpty())
        return unknownKind(nameForFormat, error);
    return decode(data, format, error, fitWithin);
}

QSize ImageSize(const QString& path)
{
    const QByteArray format = FormatFor(path);
    QFile file(path);
    if (format.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&file);
    prepare(reader, format);
    const QSize size = reader.size();
    return isSane(size) ? size : QSize();
}

namespace {

// The format Save writes for the path: "bmp" or "jpeg", empty for any other kind.
QByteArray savedFormat(const QImage& image, const QString& path)
{
    const QByteArray format = FormatFor(path);
    return !image.isNull() && (format == "bmp" || format == "jpeg") ? format : QByteArray();
}

bool writeImage(const QImage& image, const QByteArray& format, QIODevice& device)
{
    QImageWriter writer(&device, format);
    if (format == "jpeg")
        writer.setQuality(100);
    return writer.write(image);
}

} // namespace

bool Save(const QImage& image, const QString& path)
{
    const QByteArray format = savedFormat(image, path);
    if (format.isEmpty())
        return false;
    // Written aside and renamed over the target, so a failure leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeImage(image, format, file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SaveScratch(const QImage& image, const QString& path)
{
    const QByteArray format = savedFormat(image, path);
    if (format.isEmpty())
        return false;
    // Encoded in memory and handed to the file in one write: the encoder's many small writes
    // to a file cost a good share of the encoding itself.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !writeImage(image, format, buffer))
        return false;
    return WriteScratchFile(
        path, [&encoded](QIODevice& device) { return device.write(encoded) == encoded.size(); });
}

QSize FittedSize(QSize picture, QSize control, FitIn fit)
{
    if (picture.isEmpty())
        return picture;
    const bool larger = picture.width() > control.width() || picture.height() > control.height();
    if (fit == FitIn::Never || (fit == FitIn::IfLarger && !larger))
        return picture;
    if (control.isEmpty())
        return QSize(0, 0);
    const double ratio = double(picture.width()) / picture.height();
    // Cross-multiplied, so the comparison of ratios needs no division.
    if (qint64(picture.width()) * control.height() >= qint64(control.width()) * picture.height())
        return QSize(control.width(), qMax(1, qRound(control.width() / ratio)));
    return QSize(qMax(1, qRound(control.height() * ratio)), control.height());
}

} // namespace PictureIO
