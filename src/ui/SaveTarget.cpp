/*
 * Runs the questions and messages around saving a card. AskSaveTarget settles the final path in
 * steps, from dialog to extension to overwrite question, and an empty string ends it at either
 * refusal.
 */
#include "ui/SaveTarget.h"

#include "base/UserPrompts.h"
#include "settings/DialogFolders.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(SaveTarget)
};

} // namespace

QString OverwriteQuestion()
{
    return Tr::tr("This file already exists. Do you want to overwrite it?");
}

QString SaveFailedMessage()
{
    return Tr::tr("The card could not be saved as \"%1\": %2");
}

void ShowSaveFailed(const QString& path, const QString& reason)
{
    // Both values go in with one arg call, so a "%2" inside a file name stays as it is.
    ShowMessageBox(SaveFailedMessage().arg(QFileInfo(path).fileName(), reason),
        MessageButtons::Ok | MessageIcon::Error);
}

QString AskSaveTarget(
    QWidget* owner, const QString& title, const QString& filters, const QString& defaultExtension)
{
    QString path = Prompts().saveFileName(owner, title, StartFolder(DialogFolder::Saves), filters);
    if (path.isEmpty())
        return QString();
    RememberFolder(DialogFolder::Saves, path);
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultExtension;
    // Checked after the extension is added: "rose" with "bmp" asks about "rose.bmp", the name the
    // caller gets.
    if (QFileInfo::exists(path)
        && ShowMessageBox(OverwriteQuestion(), MessageButtons::YesNo | MessageIcon::Question)
            != DialogAnswer::Yes)
        return QString();
    return path;
}
