#include "ui/ImageList.h"

#include <QHash>

namespace {

struct IconSource {
    int number;
    const char* themeName;
    const char* picture; // our own, in the program's resources
};

const IconSource Sources[] = {
    { 0, "format-text-bold", "bold" },
    { 1, "format-text-italic", "italic" },
    { 2, "format-text-underline", "underline" },
    { 3, "format-justify-left", "alignleft" },
    { 4, "format-justify-center", "aligncenter" },
    { 5, "format-justify-right", "alignright" },
    { 6, "format-text-color", "textcolor" },
    { 7, "folder", "folder" },
    { 8, "folder-open", "folderopen" },
    { 9, "mail-send", "send" },
    { 10, "tools-check-spelling", "spell" },
    { 13, "view-list-text", "listview" },
    { 14, "view-list-details", "detailview" },
    { 16, "image-x-generic", "library" },
    { 17, "view-preview", "card" },
    { 18, "insert-image", "picture" },
    { 19, "insert-text", "textbox" },
    { 20, "emblem-favorite", "thumbnails" },
    { 21, "document-print", "print" },
    { 22, "edit-undo", "undo" },
    { 23, "edit-redo", "redo" },
};

QIcon OwnPicture(const char* name)
{
    // The @2x version beside it serves high-density screens.
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".png"));
}

QIcon LookUpIcon(int number)
{
    for (const IconSource& source : Sources) {
        if (source.number == number)
            return QIcon::fromTheme(
                QString::fromLatin1(source.themeName), OwnPicture(source.picture));
    }
    return QIcon();
}

} // namespace

QIcon ImageListIcon(int number)
{
    // Theme look-ups are slow and the list asks once per card.
    static QHash<int, QIcon> cache;
    auto found = cache.find(number);
    if (found == cache.end())
        found = cache.insert(number, LookUpIcon(number));
    return *found;
}

QIcon ProgramIcon()
{
    return QIcon::fromTheme(QStringLiteral("velloma"), OwnPicture("velloma"));
}
