/*
 * Turns a picture number into an icon by trying the desktop theme, then a picture of the Qt style,
 * then a glyph drawn in the application font. Each number is resolved once and then kept for the
 * life of the process. The cache has no lock and the drawing uses QPixmap, so calls belong on the
 * GUI thread.
 */
#include "app/ImageList.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

struct IconSource {
    int number;
    const char* themeName;
    const char* glyph; // drawn when the theme has no such icon
    QStyle::StandardPixmap standard;
};

// Qt's built-in pictures all come before SP_CustomBase, so this value cannot be mistaken for one
// of them.
constexpr QStyle::StandardPixmap NoStandard = QStyle::SP_CustomBase;

// A row with a null glyph must name a standard picture, because DrawnGlyph is reached only when
// there is none.
const IconSource Sources[] = {
    {0, "format-text-bold", "B", NoStandard},
    {1, "format-text-italic", "I", NoStandard},
    {2, "format-text-underline", "U", NoStandard},
    {3, "format-justify-left", "\u2261", NoStandard},
    {4, "format-justify-center", "\u2263", NoStandard},
    {5, "format-justify-right", "\u2261", NoStandard},
    {6, "format-text-color", "A", NoStandard},
    {7, "folder", nullptr, QStyle::SP_DirClosedIcon},
    {8, "folder-open", nullptr, QStyle::SP_DirOpenIcon},
    {9, "mail-send", "\u2709", NoStandard},
    {10, "tools-check-spelling", "\u2713", NoStandard},
    {13, "view-list-text", nullptr, QStyle::SP_FileDialogListView},
    {14, "view-list-details", nullptr, QStyle::SP_FileDialogDetailedView},
    {16, "image-x-generic", nullptr, QStyle::SP_FileIcon},
    {17, "view-preview", nullptr, QStyle::SP_FileDialogContentsView},
    {18, "insert-image", "\u25a3", NoStandard},
    {19, "insert-text", "T", NoStandard},
    {20, "emblem-favorite", "\u2605", NoStandard},
};

QIcon DrawnGlyph(const char* glyph)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QApplication::font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(glyph));
    return QIcon(pixmap);
}

QIcon LookUpIcon(int number)
{
    for (const IconSource& source : Sources) {
        if (source.number != number)
            continue;
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(source.themeName));
        if (!themed.isNull())
            return themed;
        if (source.standard != NoStandard)
            return QApplication::style()->standardIcon(source.standard);
        return DrawnGlyph(source.glyph);
    }
    // A number without a row, such as 11, 12 or 15, gives a null icon, which is cached like the
    // others.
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
