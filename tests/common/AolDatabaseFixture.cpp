/*
 * Composes record and index files in memory from little-endian words, so that a test knows each
 * byte it reads back. Database::add grows the record bytes together with the parallel lists of ids
 * and offsets; idx and ind put the file headers in front when asked, and write stores the results
 * on disk.
 */
#include "common/AolDatabaseFixture.h"

#include "mail/AolDatabaseFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace AolDbFixture {

QByteArray U16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The header takes 4+4+4+2+4+4+4 = 26 bytes before the data. The length field counts the data
// alone.
QByteArray Record(
    quint32 id, const QByteArray& data, quint16 flags, quint32 positionField, quint32 tag)
{
    return U32(tag) + U32(id) + U32(quint32(data.size())) + U16(flags) + U32(0) + U32(0)
        + U32(positionField) + data;
}

QByteArray RecordFileHeader(const QByteArray& signature)
{
    // "AOLDB-25" and its zero byte take 9 bytes, leaving 16 of filler before offset 25. A
    // signature of 25 bytes or more would push the first record off its offset.
    QByteArray header = signature + '\0';
    return header + QByteArray(int(AolDb::FirstRecordOffset) - header.size(), 'x');
}

QByteArray IndexFileHeader(const QByteArray& signature)
{
    QByteArray header = signature + '\0';
    return header + QByteArray(int(AolDb::FirstIndexBlockOffset) - header.size(), 'x');
}

QByteArray IndexBlock(const QList<quint32>& ids, const QList<quint32>& positions)
{
    QByteArray block = U16(quint16(ids.size()));
    for (quint32 id : ids)
        block += U32(id);
    block += U32(0xFFFFFFFF);
    for (quint32 position : positions)
        block += U32(position);
    return block + U32(0xFFFFFFFF);
}

quint32 Database::add(quint32 id, const QByteArray& data, quint16 flags)
{
    // Taken before the append, so it is where this record starts: the first lies at 25, and after
    // 12 bytes of data (a 38-byte record) the next lies at 63.
    const quint32 offset = quint32(AolDb::FirstRecordOffset + m_records.size());
    m_records += Record(id, data, flags, offset);
    m_ids.append(id);
    m_positions.append(offset);
    return offset;
}

QByteArray Database::ind() const
{
    return IndexFileHeader() + IndexBlock(m_ids, m_positions);
}

void Database::write(const QString& folder, bool withIndex) const
{
    WriteFile(folder + QStringLiteral("/idb/main.idx"), idx());
    if (withIndex)
        WriteFile(folder + QStringLiteral("/idb/main.ind"), ind());
}

Database ClientDatabase(quint8 buildMajor, quint8 buildMinor, const QByteArray& version)
{
    Database database;
    database.add(0x14000001, QByteArray("screen names"));
    database.add(
        AolDb::BuildNumberId, QByteArray("\x01", 1) + char(buildMajor) + char(buildMinor) + '\0');
    database.add(AolDb::VersionTextId, version + '\0');
    return database;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace AolDbFixture
