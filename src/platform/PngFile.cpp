/*
 * Encodes an image as PNG into a QSaveFile in the order open, permissions, encode, commit, turning
 * the first step that fails into a translated message.
 */
#include "platform/PngFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PngFile)
};

// Returns false so a failing step can report and leave in one statement; error must not be null.
bool fail(QString* error, const QString& text)
{
    *error = text;
    return false;
}

} // namespace

bool SavePngFile(
    const QImage& image, const QString& path, QString* error, QFileDevice::Permissions permissions)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, Tr::tr("Unable to write to %1: %2").arg(shown, file.errorString()));
    // Set on the temporary file, so the finished file never has wider permissions.
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return fail(error, Tr::tr("Unable to set the permissions of %1.").arg(shown));
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return fail(error, Tr::tr("Unable to write to %1: %2").arg(shown, writer.errorString()));
    }
    // Buffered bytes may be flushed only here, so a full disk can surface even after the writer
    // succeeded.
    if (!file.commit())
        return fail(error, Tr::tr("Unable to write to %1: %2").arg(shown, file.errorString()));
    return true;
}
