#pragma once
#include <QByteArray>

#include <optional>

class QIODevice;

// The AOL client's own database: the record file "main.idx" and its index "main.ind".
// Every read stays inside the file and inside the record, and allocates only what the file
// really holds.
namespace AolDb {

inline constexpr quint32 RecordTag = 0x32443252; // "R2D2"
inline constexpr quint32 BuildNumberId = 0x14000006;
inline constexpr quint32 VersionTextId = 0x14000044;
inline constexpr quint16 UnreadableFlags = 0x0700;
inline constexpr qint64 FirstRecordOffset = 25;
inline constexpr qint64 FirstIndexBlockOffset = 16;
inline constexpr int MaxBlockCount = 100;

struct ScannedRecord {
    QByteArray data;
    quint32 position; // the record's own position field
};

// Whether the record file starts with "AOLDB-25" and a zero byte (any case); the device's
// position is left where it was.
bool HasRecordFileSignature(QIODevice& idx);
// The data of the record with this id at this offset; nothing when it is not there, flagged
// or cut short.
std::optional<QByteArray> ReadRecordAt(QIODevice& idx, qint64 position, quint32 id);
// Reads the record file from its first record to the first readable record with this id.
std::optional<ScannedRecord> ScanForRecord(QIODevice& idx, quint32 id);
// Walks the index blocks for the id; its position in the record file.
std::optional<quint32> LookUpIndex(QIODevice& ind, quint32 id);

} // namespace AolDb
