/*
 * Looks up one record by its id and turns its bytes into text. Both text readers open the file
 * anew for each call and go through ReadAolRecord, which tries the cheap lookups before the full
 * scan. Only the cache of positions carries over between calls.
 */
#include "mail/AolDatabase.h"

#include "mail/AolDatabaseFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString Unavailable = QStringLiteral("0");

std::optional<quint32> PositionFromIndex(const QString& idxPath, quint32 id)
{
    QFile ind(QFileInfo(idxPath).dir().filePath(QStringLiteral("main.ind")));
    if (!ind.open(QIODevice::ReadOnly))
        return std::nullopt;
    return AolDb::LookUpIndex(ind, id);
}
} // namespace

std::optional<QByteArray> AolDatabase::ReadAolRecord(
    QIODevice& idx, const QString& idxPath, quint32 id, AolRecordKind kind)
{
    std::optional<quint32> position = m_cache.position(idxPath, kind);
    std::optional<QByteArray> data;
    // A remembered position may be stale; ReadRecordAt checks tag and id there, so a moved record
    // leads on to the index.
    if (position)
        data = AolDb::ReadRecordAt(idx, *position, id);
    if (!data) {
        position = PositionFromIndex(idxPath, id);
        if (position)
            data = AolDb::ReadRecordAt(idx, *position, id);
    }
    if (!data) {
        if (auto scanned = AolDb::ScanForRecord(idx, id)) {
            data = scanned->data;
            // This is the position the record itself states. If it is wrong, the next call merely
            // falls through to the slower ways.
            position = scanned->position;
        }
    }
    if (data)
        m_cache.remember(idxPath, kind, *position);
    return data;
}

std::optional<QByteArray> AolDatabase::readRecordOf(
    const QString& idxPath, quint32 id, AolRecordKind kind)
{
    // Opened for reading only; the client may go on writing the file meanwhile.
    QFile idx(idxPath);
    if (idxPath.isEmpty() || !QFileInfo(idxPath).isFile() || !idx.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadAolRecord(idx, idxPath, id, kind);
}

QString AolDatabase::ReadAolBuildNumber(const QString& idxPath)
{
    const auto data = readRecordOf(idxPath, AolDb::BuildNumberId, AolRecordKind::BuildNumber);
    if (!data || data->size() < 3)
        return Unavailable;
    // Byte 0 is skipped; bytes 5 and 200 after it give "5.200", where a signed char would give a
    // negative number.
    return QString::number(uchar(data->at(1))) + QLatin1Char('.')
        + QString::number(uchar(data->at(2)));
}

QString AolDatabase::ReadAolVersionText(const QString& idxPath)
{
    const auto data = readRecordOf(idxPath, AolDb::VersionTextId, AolRecordKind::VersionText);
    if (!data)
        return Unavailable;
    const qsizetype end = data->indexOf('\0');
    return QString::fromLatin1(end < 0 ? *data : data->left(end));
}
