#include "platform/PlainZipEntry.h"

#include "base/EightBitText.h"
#include "platform/ReadOnlyFile.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr qint64 EndRecordBytes = 22;
constexpr qint64 CentralHeaderBytes = 46;
constexpr qint64 LocalHeaderBytes = 30;
constexpr qint64 Zip64LocatorBytes = 20;
// libzip looks for the end record this far from the end: the longest comment, the record and a
// ZIP64 locator before it. Reading all of it lets us see every record libzip could pick.
constexpr qint64 TailBytes = 0xFFFF + EndRecordBytes + Zip64LocatorBytes;
// A card holds two entries; more than this is no plain card.
constexpr int MaxEntries = 64;
// Read past the entry's data in case its local extra field is longer than the central one.
constexpr qint64 LocalSlack = 64;

constexpr quint32 CentralMagic = 0x02014b50;
constexpr quint32 LocalMagic = 0x04034b50;
constexpr quint32 Zip64LocatorMagic = 0x07064b50;
constexpr quint16 EncryptedFlag = 0x0001;
constexpr quint16 Utf8NameFlag = 0x0800;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
constexpr quint16 Zip64Field = 0x0001;
constexpr quint16 UnicodeNameField = 0x7075; // libzip reads the name from it
constexpr quint32 NoCount32 = 0xFFFFFFFF;

// Little-endian fields of a buffer; every read is checked against its end.
class Bytes {
public:
    explicit Bytes(QByteArrayView view)
        : m_view(view)
    {
    }
    bool has(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= m_view.size() && length <= m_view.size() - at;
    }
    quint16 u16(qint64 at) const { return has(at, 2) ? qFromLittleEndian<quint16>(ptr(at)) : 0; }
    quint32 u32(qint64 at) const { return has(at, 4) ? qFromLittleEndian<quint32>(ptr(at)) : 0; }
    QByteArrayView slice(qint64 at, qint64 length) const
    {
        return has(at, length) ? m_view.sliced(at, length) : QByteArrayView();
    }
    qint64 size() const { return m_view.size(); }
    QByteArrayView view() const { return m_view; }

private:
    const uchar* ptr(qint64 at) const { return reinterpret_cast<const uchar*>(m_view.data()) + at; }
    QByteArrayView m_view;
};

struct CentralEntry {
    QByteArrayView name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    qint64 packed = 0;
    qint64 unpacked = 0;
    qint64 localOffset = 0;
    qint64 extraLength = 0;
};

// The one end record in the tail, or -1 when there is none or more than one candidate.
qint64 findEndRecord(const Bytes& tail)
{
    constexpr std::string_view magic("PK\x05\x06", 4); // the end record's signature
    if (tail.size() < EndRecordBytes)
        return -1;
    // Candidates start early enough for a whole record to follow.
    const std::string_view candidates(
        tail.view().data(), size_t(tail.size() - EndRecordBytes) + magic.size());
    const size_t found = candidates.find(magic);
    if (found == std::string_view::npos
        || candidates.find(magic, found + 1) != std::string_view::npos)
        return -1;
    return qint64(found);
}

// Well-formed extra fields, none of which changes how libzip reads the entry.
bool hasPlainExtraFields(QByteArrayView extra)
{
    const Bytes fields(extra);
    qint64 at = 0;
    while (at < fields.size()) {
        const quint16 id = fields.u16(at);
        const qint64 length = fields.u16(at + 2);
        if (!fields.has(at, 4 + length) || id == Zip64Field || id == UnicodeNameField)
            return false;
        at += 4 + length;
    }
    return true;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(QString(decoder.decode(bytes)));
    return !decoder.hasError();
}

// One central header at at; its size through next. Nullopt on anything but a plain entry.
std::optional<CentralEntry> readCentralEntry(const Bytes& tail, qint64 at, qint64& next)
{
    if (!tail.has(at, CentralHeaderBytes) || tail.u32(at) != CentralMagic)
        return std::nullopt;
    const qint64 nameLength = tail.u16(at + 28);
    const qint64 extraLength = tail.u16(at + 30);
    const qint64 commentLength = tail.u16(at + 32);
    CentralEntry entry;
    entry.name = tail.slice(at + CentralHeaderBytes, nameLength);
    const QByteArrayView extra = tail.slice(at + CentralHeaderBytes + nameLength, extraLength);
    next = at + CentralHeaderBytes + nameLength + extraLength + commentLength;
    if (!tail.has(at, next - at) || !hasPlainExtraFields(extra))
        return std::nullopt;
    entry.flags = tail.u16(at + 8);
    entry.method = tail.u16(at + 10);
    entry.crc = tail.u32(at + 16);
    entry.packed = tail.u32(at + 20);
    entry.unpacked = tail.u32(at + 24);
    entry.localOffset = tail.u32(at + 42);
    entry.extraLength = extraLength;
    const bool zip64 = entry.packed == NoCount32 || entry.unpacked == NoCount32
        || entry.localOffset == NoCount32 || tail.u16(at + 34) != 0;
    // libzip refuses some archives over an entry other than the one asked for (an AES entry
    // without its field, a name flagged UTF-8 that is not), so every entry must be plain.
    const bool plainMethod
        = !(entry.flags & EncryptedFlag) && (entry.method == Stored || entry.method == Deflated);
    // ZipComponent reads names as C strings: one with a zero byte would match by its start.
    const bool plainName
        = !entry.name.contains('\0') && (!(entry.flags & Utf8NameFlag) || isValidUtf8(entry.name));
    if (zip64 || !plainMethod || !plainName)
        return std::nullopt;
    return entry;
}

// Every entry of the central directory, which must end right at the end record.
std::optional<QList<CentralEntry>> readDirectory(const Bytes& tail, qint64 tailOffset)
{
    const qint64 end = findEndRecord(tail);
    if (end < Zip64LocatorBytes || tail.u32(end - Zip64LocatorBytes) == Zip64LocatorMagic)
        return std::nullopt;
    const quint16 count = tail.u16(end + 10);
    const qint64 directorySize = tail.u32(end + 12);
    const qint64 directoryStart = qint64(tail.u32(end + 16)) - tailOffset;
    const bool oneDisk = tail.u16(end + 4) == 0 && tail.u16(end + 6) == 0;
    const bool zip64 = directorySize == NoCount32 || tail.u32(end + 16) == NoCount32;
    const bool plain = oneDisk && !zip64 && tail.u16(end + 8) == count && count > 0
        && count <= MaxEntries && end + EndRecordBytes + tail.u16(end + 20) == tail.size()
        && directoryStart >= 0 && directoryStart + directorySize == end;
    if (!plain)
        return std::nullopt;
    QList<CentralEntry> entries;
    qint64 at = directoryStart;
    for (int i = 0; i < count; ++i) {
        const std::optional<CentralEntry> entry = readCentralEntry(tail, at, at);
        if (!entry || at > end)
            return std::nullopt;
        entries.append(*entry);
    }
    if (at != end)
        return std::nullopt;
    return entries;
}

bool isDirectoryName(const QString& name)
{
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

const CentralEntry* findEntry(const QList<CentralEntry>& entries, const QString& name)
{
    for (const CentralEntry& entry : entries) {
        const QString stored = DecodeEightBitText(entry.name);
        if (stored == name)
            return isDirectoryName(stored) ? nullptr : &entry;
    }
    return nullptr;
}

bool isReadable(const CentralEntry& entry, qint64 maxBytes)
{
    if (entry.unpacked > maxBytes)
        return false;
    if (entry.method == Stored)
        return entry.packed == entry.unpacked;
    // A deflate stream longer than zlib's bound for its output is no plain entry.
    return entry.packed <= qint64(compressBound(uLong(entry.unpacked)));
}

// The local header and data of the entry, from the tail when it holds them.
std::optional<QByteArray> readLocal(const ReadOnlyFile& file, const QByteArray& tail,
    qint64 tailOffset, qint64 offset, qint64 length)
{
    length = std::min(length, file.size() - offset);
    if (offset >= tailOffset)
        return tail.mid(offset - tailOffset, length); // already read
    return file.read(offset, length);
}

// The entry's packed data; its local header must name it as the central one does.
std::optional<QByteArray> readPackedData(
    const ReadOnlyFile& file, const QByteArray& tail, qint64 tailOffset, const CentralEntry& entry)
{
    const qint64 offset = entry.localOffset;
    const qint64 guess = LocalHeaderBytes + entry.name.size() + entry.extraLength + entry.packed;
    if (offset >= file.size())
        return std::nullopt;
    std::optional<QByteArray> local = readLocal(file, tail, tailOffset, offset, guess + LocalSlack);
    if (!local)
        return std::nullopt;
    const Bytes header(*local);
    const qint64 nameLength = header.u16(26);
    const qint64 dataStart = LocalHeaderBytes + nameLength + header.u16(28);
    if (!header.has(0, LocalHeaderBytes) || header.u32(0) != LocalMagic
        || header.slice(LocalHeaderBytes, nameLength) != entry.name)
        return std::nullopt;
    if (!header.has(dataStart, entry.packed)) {
        if (offset + dataStart + entry.packed > file.size())
            return std::nullopt;
        local = readLocal(file, tail, tailOffset, offset + dataStart, entry.packed);
        return local && local->size() == entry.packed ? local : std::nullopt;
    }
    return local->mid(dataStart, entry.packed);
}

// Inflates exactly the declared size; a stream that ends early, runs on, or leaves input over
// is not handled.
std::optional<QByteArray> inflateExactly(const QByteArray& packed, qint64 unpacked)
{
    QByteArray out(unpacked, Qt::Uninitialized);
    char none = 0;
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(unpacked > 0 ? out.data() : &none);
    stream.avail_out = uInt(unpacked);
    const int status = inflate(&stream, Z_FINISH);
    const bool exact = status == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0;
    inflateEnd(&stream);
    return exact ? std::optional<QByteArray>(out) : std::nullopt;
}

std::optional<QByteArray> unpack(const QByteArray& packed, const CentralEntry& entry)
{
    std::optional<QByteArray> data = entry.method == Stored
        ? std::optional<QByteArray>(packed)
        : inflateExactly(packed, entry.unpacked);
    if (!data
        || crc32(0, reinterpret_cast<const Bytef*>(data->constData()), uInt(data->size()))
            != entry.crc)
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QByteArray> ReadPlainZipEntry(const QString& archive, const QString& name,
    qint64 maxBytes, std::optional<FileIdentity>* openedAs)
{
    const ReadOnlyFile file(archive);
    if (openedAs)
        *openedAs = file.identity();
    if (file.size() < EndRecordBytes)
        return std::nullopt;
    const qint64 tailLength = std::min(file.size(), TailBytes);
    const qint64 tailOffset = file.size() - tailLength;
    const std::optional<QByteArray> tail = file.read(tailOffset, tailLength);
    if (!tail)
        return std::nullopt;
    const std::optional<QList<CentralEntry>> entries = readDirectory(Bytes(*tail), tailOffset);
    const CentralEntry* entry = entries ? findEntry(*entries, name) : nullptr;
    if (!entry || !isReadable(*entry, maxBytes))
        return std::nullopt;
    const std::optional<QByteArray> packed = readPackedData(file, *tail, tailOffset, *entry);
    return packed ? unpack(*packed, *entry) : std::nullopt;
}
