/*
 * Hands documents and addresses to the desktop, and shows help in the program's own viewer.
 * ShowHelpTopic opens the file before it looks up the keyword, and only then brings the window
 * forward.
 */
#include "ui/ShellServices.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "platform/HelpViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ShellServices)
};

} // namespace

void OpenDocument(const QString& pathOrAddress)
{
    // What exists on disk counts as a file, so a "#" in its name is not read as the start of a URL
    // fragment.
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress)
                                                      : QUrl(pathOrAddress);
    QDesktopServices::openUrl(url);
}

QString MakerPage(const QString& path)
{
    return QStringLiteral("http://") + QLatin1String(VELLOMA_WEB_HOST) + path;
}

QString HelpFilePath()
{
    return SuppliedFile(QStringLiteral("velloma.hlp"));
}

void ShowHelpTopic(const QString& keyword)
{
    if (!QFileInfo::exists(HelpFilePath())) {
        ShowMessageBox(Tr::tr("Could not find the Velloma help file!"), MessageIcon::Information);
        return;
    }
    HelpViewer* viewer = HelpViewer::Instance();
    // A file that is there but cannot be opened gives the same message as a missing one.
    if (!viewer->openFile(HelpFilePath())) {
        ShowMessageBox(Tr::tr("Could not find the Velloma help file!"), MessageIcon::Information);
        return;
    }
    viewer->showKeyword(keyword);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}
