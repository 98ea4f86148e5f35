#include "mail/SaveRenderedCardAs.h"

#include "base/UserPrompts.h"
#include "output/RenderCard.h"
#include "platform/ShellFileOp.h"

#include <QFileInfo>

const QString OverwriteQuestion
    = QStringLiteral("This file already exists. Do you want to overwrite it?");

void SaveRenderedCardAs(QWidget* owner)
{
    const bool bitmap = OutputIsBitmap;
    const QString extension = bitmap ? QStringLiteral("bmp") : QStringLiteral("jpg");
    QString path
        = Prompts().saveFileName(owner, QString(), QString(), QStringLiteral("*.") + extension);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    if (QFileInfo::exists(path)
        && ShowMessageBox(OverwriteQuestion, MessageButtons::YesNo | MessageIcon::Question)
            != DialogAnswer::Yes)
        return;
    // The user has already agreed to replace the file: one question is enough. Errors are
    // shown by the file operation itself.
    QString source, target;
    if (FileOp::AppendToPathList(source, RenderedCardFile(bitmap))
        && FileOp::AppendToPathList(target, path))
        ShellFileOp(owner, FileOp::Copy, source, FileOp::NoConfirmation, target);
}
