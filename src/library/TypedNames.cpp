/*
 * Judges a typed name by its characters alone, looks a path up on disk, and moves a path between
 * folders as text.
 */
#include "library/TypedNames.h"

#include "platform/FileOperation.h"

#include <QFileInfo>

namespace TypedNames {

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(';')) && !name.contains(QChar(u'\0'));
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString Relocated(const QString& path, const QString& from, const QString& to)
{
    if (path.isEmpty() || !FileOp::IsSameOrBelow(path, from))
        return path;
    // The rest keeps its leading slash: "/a/b/c" moved from "/a/b" to "/x" gives "/x/c".
    return to + path.mid(from.size());
}

} // namespace TypedNames
