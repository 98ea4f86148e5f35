#include "ui/ImageList.h"

#include "ui/GlyphIcon.h"

#include <QHash>

namespace {

// A glyph takes the palette's text colour; lettering does so in its ink only (the colour bar
// under the letter, the tick of the spelling check keep their colours); a picture keeps its own.
enum class Look { Glyph, Lettering, Picture };

struct IconSource {
    int number;
    const char* themeName; // none where the themes' icons could be mistaken for another command
    const char* picture; // our own, in the program's resources
    Look look;
};

// clang-format off
const IconSource Sources[] = {
    { 0, "format-text-bold", "bold", Look::Glyph },
    { 1, "format-text-italic", "italic", Look::Glyph },
    { 2, "format-text-underline", "underline", Look::Glyph },
    { 3, "format-justify-left", "alignleft", Look::Glyph },
    { 4, "format-justify-center", "aligncenter", Look::Glyph },
    { 5, "format-justify-right", "alignright", Look::Glyph },
    { 6, "format-text-color", "textcolor", Look::Lettering },
    { 7, "folder", "folder", Look::Picture },
    { 8, "folder-open", "folderopen", Look::Picture },
    { 9, "mail-send", "send", Look::Picture },
    { 10, "tools-check-spelling", "spell", Look::Lettering },
    { 13, "view-list-text", "listview", Look::Picture },
    { 14, "view-list-details", "detailview", Look::Picture },
    { 16, "image-x-generic", "library", Look::Picture },
    { 17, "view-preview", "card", Look::Picture },
    { 18, "insert-image", "picture", Look::Picture },
    // Themes draw insert-text as lettering, like their spelling icon: our text box frame
    // tells the two apart.
    { 19, nullptr, "textbox", Look::Picture },
    { 20, "emblem-favorite", "thumbnails", Look::Picture },
    { 21, "document-print", "print", Look::Picture },
    { 22, "edit-undo", "undo", Look::Lettering },
    { 23, "edit-redo", "redo", Look::Lettering },
};
// clang-format on

QIcon OwnPicture(const char* name)
{
    // The @2x version beside it serves high-density screens.
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".png"));
}

QIcon LookUpIcon(int number)
{
    for (const IconSource& source : Sources) {
        if (source.number != number)
            continue;
        const QIcon picture = source.themeName
            ? QIcon::fromTheme(QString::fromLatin1(source.themeName), OwnPicture(source.picture))
            : OwnPicture(source.picture);
        switch (source.look) {
        case Look::Glyph:
            return GlyphIcon(picture);
        case Look::Lettering:
            return GlyphIcon(picture, GlyphColours::InkOnly);
        case Look::Picture:
            break;
        }
        return picture;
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
