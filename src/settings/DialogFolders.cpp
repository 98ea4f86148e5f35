/*
 * Picks the folder a file dialog starts in and stores the last one used. RememberedIn maps a kind
 * to its setting for both functions, so Packs, which has none, is neither read nor written.
 */
#include "settings/DialogFolders.h"

#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const Settings::Value* RememberedIn(DialogFolder kind)
{
    switch (kind) {
    case DialogFolder::Photos:
        return &Settings::PhotoFolder;
    case DialogFolder::Saves:
        return &Settings::SaveFolder;
    case DialogFolder::Packs:
        break;
    }
    return nullptr;
}

QStandardPaths::StandardLocation DesktopPlaceOf(DialogFolder kind)
{
    return kind == DialogFolder::Packs ? QStandardPaths::DownloadLocation
                                       : QStandardPaths::PicturesLocation;
}

} // namespace

QString StartFolder(DialogFolder kind)
{
    if (const Settings::Value* value = RememberedIn(kind)) {
        const QString last = value->read();
        if (!last.isEmpty() && QFileInfo(last).isDir())
            return last;
    }
    const QString place = QStandardPaths::writableLocation(DesktopPlaceOf(kind));
    // The desktop may name no such folder or one that does not exist; both fail isDir and lead to
    // home.
    return QFileInfo(place).isDir() ? place : QDir::homePath();
}

void RememberFolder(DialogFolder kind, const QString& chosenFile)
{
    const Settings::Value* value = RememberedIn(kind);
    // Only a convenience: a failed write just leaves the old start folder.
    if (value && !chosenFile.isEmpty())
        (void)value->write(QFileInfo(chosenFile).absolutePath());
}
