/*
 * Saves the last rendered picture under a name the user picks, either by copying the file
 * unchanged or by decoding and encoding it again. The suffix of the chosen path, together with the
 * rendered kind, decides between the two.
 */
#include "mail/SaveRenderedCardAs.h"

#include "base/UserPrompts.h"
#include "output/RenderCard.h"
#include "platform/ShellFileOp.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Writes the rendered picture in the format the target's extension names; the reason when not.
QString ConvertRendered(const QString& rendered, const QString& target)
{
    QImageReader reader(rendered);
    const QImage picture = reader.read();
    if (picture.isNull())
        return reader.errorString();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // conversion leaves an existing file intact.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, QFileInfo(target).suffix().toLower().toLatin1());
    writer.setQuality(95);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return writer.errorString();
    }
    return file.commit() ? QString() : file.errorString();
}

} // namespace

void SaveRenderedCardAs(QWidget* owner)
{
    // Read once, so the filters offered and the file used as source agree.
    const bool bitmap = OutputIsBitmap;
    const QString extension = bitmap ? QStringLiteral("bmp") : QStringLiteral("jpg");
    const QString filters
        = bitmap ? QStringLiteral("*.bmp;;*.png;;*.jpg") : QStringLiteral("*.jpg;;*.png");
    const QString path = AskSaveTarget(owner, QString(), filters, extension);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A rendered bitmap saved as card.jpg is converted; a rendered JPEG saved as card.jpg is
    // copied, which spares it a second lossy encoding.
    const bool converted = suffix == QLatin1String("png")
        || (bitmap && (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")));
    if (converted) {
        const QString reason = ConvertRendered(RenderedCardFile(bitmap), path);
        if (!reason.isEmpty())
            ShowSaveFailed(path, reason);
        return;
    }
    // The user has already agreed to replace the file: one question is enough. Errors are
    // shown by the file operation itself.
    QString source, target;
    if (FileOp::AppendToPathList(source, RenderedCardFile(bitmap))
        && FileOp::AppendToPathList(target, path))
        ShellFileOp(owner, FileOp::Copy, source, FileOp::NoConfirmation, target);
}
