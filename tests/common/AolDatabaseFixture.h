#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Builds the AOL client's database files ("main.idx" and "main.ind") byte by byte.
namespace AolDbFixture {

QByteArray U16(quint16 value);
QByteArray U32(quint32 value);

// One record: header (tag, id, length, flags, two unread words, position field) and data.
QByteArray Record(quint32 id, const QByteArray& data, quint16 flags = 0, quint32 positionField = 0,
    quint32 tag = 0x32443252);
// Signature, zero byte and filler up to the first record at offset 25.
QByteArray RecordFileHeader(const QByteArray& signature = "AOLDB-25");
// Signature, zero byte and filler up to the first block at offset 16.
QByteArray IndexFileHeader(const QByteArray& signature = "AOLINDEX");
// Count, ids, a 0xFFFFFFFF filler word, positions and a trailing filler word.
QByteArray IndexBlock(const QList<quint32>& ids, const QList<quint32>& positions);

// A record file whose records carry their true offsets as position fields, with an index.
class Database {
public:
    // Returns the record's offset in "main.idx".
    quint32 add(quint32 id, const QByteArray& data, quint16 flags = 0);
    QByteArray idx() const { return RecordFileHeader() + m_records; }
    // One block listing every record added.
    QByteArray ind() const;
    // Writes folder/idb/main.idx and main.ind (the index only when withIndex).
    void write(const QString& folder, bool withIndex = true) const;

private:
    QByteArray m_records;
    QList<quint32> m_ids;
    QList<quint32> m_positions;
};

// A database holding the build number major.minor and the version text.
Database ClientDatabase(quint8 buildMajor, quint8 buildMinor, const QByteArray& version);

bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace AolDbFixture
