#include "mail/SaveRenderedCardAs.h"

#include "app/UserPrompts.h"
#include "output/RenderCard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const QString OverwriteQuestion
    = QStringLiteral("This file already exists. Do you want to overwrite it?");

namespace {

// A whole-file copy that replaces the target only once every byte is written.
void CopyPicture(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return;
    QSaveFile target(to);
    if (target.open(QIODevice::WriteOnly) && target.write(source.readAll()) == source.size())
        target.commit();
}

} // namespace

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
        && ShowMessageBox(OverwriteQuestion, MessageStyle::YesNo | MessageStyle::IconQuestion)
            != DialogAnswer::Yes)
        return;
    CopyPicture(RenderedCardFile(bitmap), path);
}
