// Feeds arbitrary record and index files to the AOL database reader. Input layout: a flags
// byte (bit 0: give the record file its signature, bit 1: the same for the index), a
// little-endian u16 length of the record file part, the record file part, the index part.
#include "mail/AolDatabase.h"
#include "mail/AolDatabaseFormat.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray WithHeader(const char* signature, qsizetype headerSize, const QByteArray& body)
{
    return QByteArray(signature, 9) + QByteArray(headerSize - 9, '\0') + body;
}

void ReadBoth(QBuffer& idx, QBuffer& ind, quint32 id)
{
    if (const auto position = AolDb::LookUpIndex(ind, id))
        AolDb::ReadRecordAt(idx, *position, id);
    if (const auto scanned = AolDb::ScanForRecord(idx, id))
        AolDb::ReadRecordAt(idx, scanned->position, id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    const size_t idxSize = std::min<size_t>(size - 3, size_t(data[1]) | (size_t(data[2]) << 8));
    QByteArray idxBytes(reinterpret_cast<const char*>(data + 3), qsizetype(idxSize));
    QByteArray indBytes(
        reinterpret_cast<const char*>(data + 3 + idxSize), qsizetype(size - 3 - idxSize));
    if (flags & 1)
        idxBytes = WithHeader("AOLDB-25\0", AolDb::FirstRecordOffset, idxBytes);
    if (flags & 2)
        indBytes = WithHeader("AOLINDEX\0", AolDb::FirstIndexBlockOffset, indBytes);

    QBuffer idx(&idxBytes);
    QBuffer ind(&indBytes);
    idx.open(QIODevice::ReadOnly);
    ind.open(QIODevice::ReadOnly);
    ReadBoth(idx, ind, AolDb::BuildNumberId);
    ReadBoth(idx, ind, AolDb::VersionTextId);

    // The whole read with its position cache: twice, so the second read uses the cache.
    AolDatabase database;
    const QString path = QStringLiteral("/nonexistent/idb/main.idx");
    for (int i = 0; i < 2; ++i)
        database.ReadAolRecord(idx, path, AolDb::VersionTextId, AolRecordKind::VersionText);
    return 0;
}
