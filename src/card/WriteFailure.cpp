/*
 * Picks a reason by looking at the folder and its disk after the failure, and falls back to the
 * caller's error text when neither explains it.
 */
#include "card/WriteFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(WriteFailure)
};

} // namespace

namespace {

// Below this a card archive cannot be rewritten in practice.
constexpr qint64 NearlyFullBytes = 1024 * 1024;

} // namespace

QString WriteFailureReason(const QString& folder, const QString& error)
{
    if (!QFileInfo(folder).isWritable())
        return Tr::tr("the folder is read-only");
    const QStorageInfo storage(folder);
    // An invalid volume reports -1 bytes available, which would pass for a full disk without the
    // isValid test.
    if (storage.isValid() && (storage.isReadOnly() || storage.bytesAvailable() < NearlyFullBytes))
        return storage.isReadOnly() ? Tr::tr("the folder is read-only")
                                    : Tr::tr("the disk is full");
    return error.isEmpty() ? Tr::tr("the card file could not be written") : error;
}
