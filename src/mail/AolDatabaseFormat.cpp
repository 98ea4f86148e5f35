#include "mail/AolDatabaseFormat.h"

#include <QIODevice>
#include <QtEndian>

namespace AolDb {
namespace {

constexpr quint16 ResyncWord = 0xFFFF;
constexpr quint32 FillerWord = 0xFFFFFFFF;

// Little-endian reads that fail on a short read and never go past the end of the device.
class LeReader {
public:
    explicit LeReader(QIODevice& device)
        : m_device(device)
    {
    }

    template <typename T> bool read(T& value)
    {
        uchar bytes[sizeof(T)];
        if (m_device.read(reinterpret_cast<char*>(bytes), sizeof(T)) != qint64(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(bytes);
        return true;
    }
    bool seek(qint64 position)
    {
        return position >= 0 && position <= m_device.size() && m_device.seek(position);
    }
    bool skip(qint64 count) { return seek(m_device.pos() + count); }
    qint64 pos() const { return m_device.pos(); }
    // Exactly count bytes, allocated only when the device holds them.
    std::optional<QByteArray> bytes(quint32 count)
    {
        if (qint64(count) > m_device.size() - m_device.pos())
            return std::nullopt;
        QByteArray data(qsizetype(count), '\0');
        if (count > 0 && m_device.read(data.data(), count) != qint64(count))
            return std::nullopt;
        return data;
    }

private:
    QIODevice& m_device;
};

bool HasSignature(QIODevice& device, const char (&expected)[9])
{
    const qint64 kept = device.pos();
    bool matches = device.seek(0);
    const QByteArray head = matches ? device.read(9) : QByteArray();
    matches = head.size() == 9 && head.toLower() == QByteArray(expected, 9).toLower();
    device.seek(kept);
    return matches;
}

// Reads on from the current position to a 0xFFFF word; the first following word that is not
// 0xFFFF is the new count when it is at most 100, else the search goes on. Nothing at the end.
std::optional<quint16> Resynchronise(LeReader& in)
{
    quint16 word = 0;
    for (;;) {
        do {
            if (!in.read(word))
                return std::nullopt;
        } while (word != ResyncWord);
        do {
            if (!in.read(word))
                return std::nullopt;
        } while (word == ResyncWord);
        if (word <= MaxBlockCount)
            return word;
    }
}

// The next block's count, resynchronising over corrupt counts and empty blocks.
std::optional<quint16> NextCount(LeReader& in, quint16 count)
{
    if (count > MaxBlockCount)
        count = 0;
    while (count == 0) {
        const auto found = Resynchronise(in);
        if (!found)
            return std::nullopt;
        count = *found;
    }
    return count;
}

// Reads a block's id list; the index of the wanted id (-1: absent), or nothing when the
// list ends early on a 0xFFFFFFFF id or a short read (then reading stopped there).
std::optional<int> ReadIdList(LeReader& in, quint16 count, quint32 wanted, bool& endedEarly)
{
    int match = -1;
    endedEarly = false;
    for (int i = 0; i < count; ++i) {
        quint32 id = 0;
        if (!in.read(id))
            return std::nullopt;
        if (id == FillerWord) {
            endedEarly = true;
            return std::nullopt;
        }
        if (id == wanted && match < 0)
            match = i;
    }
    return match;
}

// Skips the filler before the position list and returns its first position.
std::optional<quint32> FirstPosition(LeReader& in)
{
    bool seenFiller = false;
    quint32 word = 0;
    for (;;) {
        if (!in.read(word))
            return std::nullopt;
        if (word == FillerWord)
            seenFiller = true;
        else if (word != 0 || seenFiller)
            return word;
    }
}

// Skips the filler after a position list; the reader then stands at the next count.
bool SkipTrailingFiller(LeReader& in)
{
    quint32 word = FillerWord;
    while (word == FillerWord) {
        if (!in.read(word))
            return false;
    }
    return in.skip(-qint64(sizeof word));
}

} // namespace

bool HasRecordFileSignature(QIODevice& idx)
{
    return HasSignature(idx, "AOLDB-25");
}

std::optional<QByteArray> ReadRecordAt(QIODevice& idx, qint64 position, quint32 id)
{
    if (!HasRecordFileSignature(idx))
        return std::nullopt;
    LeReader in(idx);
    quint32 tag = 0, recordId = 0, length = 0;
    quint16 flags = 0;
    if (!in.seek(position) || !in.read(tag) || !in.read(recordId) || !in.read(length))
        return std::nullopt;
    if (tag != RecordTag || recordId != id || !in.read(flags) || (flags & UnreadableFlags))
        return std::nullopt;
    if (!in.skip(12))
        return std::nullopt;
    return in.bytes(length);
}

std::optional<ScannedRecord> ScanForRecord(QIODevice& idx, quint32 id)
{
    if (!HasRecordFileSignature(idx))
        return std::nullopt;
    LeReader in(idx);
    if (!in.seek(FirstRecordOffset))
        return std::nullopt;
    for (;;) {
        quint32 tag = 0, recordId = 0, length = 0;
        if (!in.read(tag) || !in.read(recordId) || !in.read(length) || tag != RecordTag)
            return std::nullopt;
        if (recordId != id) {
            if (!in.skip(14 + qint64(length)))
                return std::nullopt;
            continue;
        }
        quint16 flags = 0;
        if (!in.read(flags))
            return std::nullopt;
        if (flags & UnreadableFlags) {
            if (!in.skip(12 + qint64(length)))
                return std::nullopt;
            continue;
        }
        quint32 ignored = 0, position = 0;
        if (!in.read(ignored) || !in.read(ignored) || !in.read(position))
            return std::nullopt;
        auto data = in.bytes(length);
        if (!data)
            return std::nullopt;
        return ScannedRecord { *data, position };
    }
}

std::optional<quint32> LookUpIndex(QIODevice& ind, quint32 id)
{
    if (!HasSignature(ind, "AOLINDEX"))
        return std::nullopt;
    LeReader in(ind);
    quint16 count = 0;
    if (!in.seek(FirstIndexBlockOffset) || !in.read(count))
        return std::nullopt;
    // Every block ends further into the file than it began, so the walk ends at the file's end.
    for (;;) {
        const auto usable = NextCount(in, count);
        if (!usable)
            return std::nullopt;
        count = *usable;
        const qint64 idListStart = in.pos();
        bool endedEarly = false;
        const auto match = ReadIdList(in, count, id, endedEarly);
        if (endedEarly) {
            count = 0;
            if (!in.seek(idListStart))
                return std::nullopt;
            continue;
        }
        if (!match)
            return std::nullopt;
        auto position = FirstPosition(in);
        for (int i = 1; position && i <= *match; ++i) {
            quint32 next = 0;
            position = in.read(next) ? std::optional<quint32>(next) : std::nullopt;
        }
        if (!position)
            return std::nullopt;
        if (*match >= 0)
            return position;
        if (!in.skip(4 * qint64(count - 1)) || !SkipTrailingFiller(in) || !in.read(count))
            return std::nullopt;
    }
}

} // namespace AolDb
