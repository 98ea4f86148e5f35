#pragma once
#include "mail/RecordPositionCache.h"

#include <QByteArray>

#include <optional>

class QIODevice;

// Reads the AOL client's build number and version text out of its "main.idx", by the
// remembered position, the index "main.ind" beside it, or a scan, in that order.
class AolDatabase {
public:
    // B and V as texts; "0" when the record cannot be read.
    QString ReadAolBuildNumber(const QString& idxPath);
    QString ReadAolVersionText(const QString& idxPath);
    // The record's data from the opened "main.idx", or nothing.
    std::optional<QByteArray> ReadAolRecord(
        QIODevice& idx, const QString& idxPath, quint32 id, AolRecordKind kind);

    const RecordPositionCache& cache() const { return m_cache; }

private:
    std::optional<QByteArray> readRecordOf(const QString& idxPath, quint32 id, AolRecordKind kind);

    RecordPositionCache m_cache;
};
