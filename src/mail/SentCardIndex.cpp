/*
 * Keeps an index of one JSON object a line beside copies of the pictures it names. Record and
 * Remove read the whole index, change it in memory and let Write replace the file through
 * QSaveFile, so a failed write leaves the former index standing. The order of steps differs on
 * purpose: Record copies the picture before the index names it, and Remove deletes pictures only
 * after the index has stopped naming them.
 */
#include "mail/SentCardIndex.h"

#include "base/ProgramFolder.h"
#include "platform/PictureIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Bounds the search for a free name in CopyIn: the plain name first, then the endings -1 to -999.
constexpr int MaxNameTries = 1000;

// An entry is known by its time and picture: no two sends share both.
bool SameEntry(const SentCardEntry& a, const SentCardEntry& b)
{
    return a.time == b.time && a.picture == b.picture;
}

// Compact output is what keeps an entry on one line, since line breaks inside a field are escaped.
// The milliseconds are written because SameEntry compares times exactly, also after a trip through
// the file.
QByteArray ToLine(const SentCardEntry& entry)
{
    const QJsonObject object { { QStringLiteral("time"), entry.time.toString(Qt::ISODateWithMs) },
        { QStringLiteral("card"), entry.card }, { QStringLiteral("folder"), entry.folder },
        { QStringLiteral("to"), entry.to }, { QStringLiteral("cc"), entry.cc },
        { QStringLiteral("subject"), entry.subject }, { QStringLiteral("program"), entry.program },
        { QStringLiteral("picture"), entry.picture } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A missing key reads as empty text and is accepted, except for the time and the picture, without
// which SameEntry could not identify the entry.
std::optional<SentCardEntry> FromLine(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto text
        = [&object](const char* key) { return object.value(QLatin1String(key)).toString(); };
    SentCardEntry entry { QDateTime::fromString(text("time"), Qt::ISODateWithMs), text("card"),
        text("folder"), text("to"), text("cc"), text("subject"), text("program"), text("picture") };
    if (!entry.time.isValid() || entry.picture.isEmpty())
        return std::nullopt;
    return entry;
}

// Refuses "../card.png" for its leading dot and "other/card.png" for its slash; the backslash
// counts too, as it separates folders on Windows.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// A new file in the folder holding a copy of the picture, named after the time of the send.
QString CopyIn(const QString& folder, const QString& picture, const QDateTime& time)
{
    // A PNG sent at 14:07:09.042 gets a name ending in "-140709-042.png"; if that is taken, the
    // next try ends in "-140709-042-1.png".
    const QString stem = time.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString suffix = QFileInfo(picture).suffix().toLower();
    for (int n = 0; n < MaxNameTries; ++n) {
        const QString name
            = stem + (n ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + suffix;
        const QString target = PathIn(folder, name);
        if (QFileInfo::exists(target))
            continue;
        // Only a taken name leads to another try. A copy that fails ends the search, and the empty
        // name tells Record so.
        return QFile::copy(picture, target) ? name : QString();
    }
    return QString();
}

} // namespace

namespace SentCards {

QString Folder()
{
    return PathIn(ProgramFolder(), QStringLiteral("Sent Cards"));
}

QString IndexFile(const QString& folder)
{
    return PathIn(folder, QStringLiteral("index.jsonl"));
}

QString PicturePath(const QString& folder, const SentCardEntry& entry)
{
    return IsPlainFileName(entry.picture) ? PathIn(folder, entry.picture) : QString();
}

QImage LoadPicture(const QString& path, QSize fitWithin)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // The size comes from the picture's header, so an oversized picture is turned away before
    // memory is spent on decoding it. The product is taken in 64 bits because two large sides
    // could overflow an int.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > PictureIO::MaxSide || size.height() > PictureIO::MaxSide
        || qint64(size.width()) * size.height() > PictureIO::MaxPixels)
        return QImage();
    if (fitWithin.isValid())
        reader.setScaledSize(PictureIO::FittedSize(size, fitWithin, PictureIO::FitIn::IfLarger));
    return reader.read();
}

std::optional<SentCardIndex> Read(const QString& folder)
{
    SentCardIndex index;
    QFile file(IndexFile(folder));
    // No file means nothing was recorded yet, which is an empty index and not a failure; otherwise
    // the first Record could never create one. The failures below return none, which stops Record
    // and Remove from overwriting an index they could not read.
    if (!file.exists())
        return index;
    if (file.size() > MaxIndexBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = file.read(MaxIndexBytes);
    if (file.error() != QFile::NoError)
        return std::nullopt;
    for (const QByteArray& line : all.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (const auto entry = FromLine(line))
            index.entries.append(*entry);
        else
            index.otherLines.append(line);
    }
    return index;
}

bool Write(const QString& folder, const SentCardIndex& index)
{
    QSaveFile file(IndexFile(folder));
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
        return false;
    // The unreadable lines go first, so one that stood between two entries moves to the top at the
    // next rewrite. Its text and the order of the entries stay the same.
    QByteArray all;
    for (const QByteArray& line : index.otherLines)
        all += line + '\n';
    for (const SentCardEntry& entry : index.entries)
        all += ToLine(entry) + '\n';
    if (file.write(all) != all.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Record(const QString& folder, SentCardEntry entry, const QString& picture)
{
    std::optional<SentCardIndex> index = Read(folder);
    if (!index || !QDir().mkpath(folder))
        return false;
    entry.picture = CopyIn(folder, picture, entry.time);
    if (entry.picture.isEmpty())
        return false;
    index->entries.append(entry);
    if (Write(folder, *index))
        return true;
    // The index on disk does not name the copy, so it is taken back out.
    QFile::remove(PathIn(folder, entry.picture));
    return false;
}

bool Remove(const QString& folder, const QList<SentCardEntry>& entries)
{
    std::optional<SentCardIndex> index = Read(folder);
    if (!index)
        return false;
    QStringList pictures;
    // An entry no longer in the index is skipped and does not fail the call. Each request erases
    // one match at most, and the path is taken before the erase because that invalidates the
    // iterator.
    for (const SentCardEntry& gone : entries) {
        const auto at = std::find_if(index->entries.begin(), index->entries.end(),
            [&gone](const SentCardEntry& entry) { return SameEntry(entry, gone); });
        if (at == index->entries.end())
            continue;
        pictures << PicturePath(folder, *at);
        index->entries.erase(at);
    }
    if (!Write(folder, *index))
        return false;
    for (const QString& picture : pictures) {
        // The path is empty when the index held no plain file name; such an entry leaves the index
        // but no file is touched. A folder or a symbolic link under the name stays as well.
        const QFileInfo info(picture);
        // Another entry may still show the same file (an index edited by hand).
        const bool shared = std::any_of(index->entries.begin(), index->entries.end(),
            [&](const SentCardEntry& e) { return PicturePath(folder, e) == picture; });
        if (!picture.isEmpty() && !shared && info.isFile() && !info.isSymLink())
            QFile::remove(picture);
    }
    // Success speaks for the index alone: a picture that could not be deleted does not change the
    // result.
    return true;
}

} // namespace SentCards
