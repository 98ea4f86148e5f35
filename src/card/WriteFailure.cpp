#include "card/WriteFailure.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Below this a card archive cannot be rewritten in practice.
constexpr qint64 NearlyFullBytes = 1024 * 1024;

} // namespace

QString WriteFailureReason(const QString& folder, const QString& error)
{
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("the folder is read-only");
    const QStorageInfo storage(folder);
    if (storage.isValid() && (storage.isReadOnly() || storage.bytesAvailable() < NearlyFullBytes))
        return storage.isReadOnly() ? QStringLiteral("the folder is read-only")
                                    : QStringLiteral("the disk is full");
    return error.isEmpty() ? QStringLiteral("the card file could not be written") : error;
}
