/*
 * Keeps one small JSON file per open card, named by a hash of the card's path, so the records
 * outlive the program. Writing replaces a record whole, while reading turns a missing, oversized
 * or incomplete file into no record instead of an error. A lookup by card goes straight to its
 * file; listing the records or asking who owns a working copy reads the folder anew, since nothing
 * is cached in memory.
 */
#include "card/OpenCardJournal.h"

#include "base/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A record is a few paths; anything larger is not one of ours.
constexpr qint64 MaxRecordSize = 64 * 1024;
const QString RecordSuffix = QStringLiteral(".json");

QJsonObject toJson(const JournalRecord& record)
{
    return { { QStringLiteral("card"), record.cardFile },
        { QStringLiteral("picture"), record.pictureFile },
        { QStringLiteral("ini"), record.iniFile }, { QStringLiteral("size"), record.stamp.size },
        { QStringLiteral("modified"), record.stamp.modified } };
}

// The three paths are required, while a missing stamp falls back to size -1 and time 0, the stamp
// of a file that does not exist, so it equals no existing file's stamp.
std::optional<JournalRecord> fromJson(const QJsonObject& json)
{
    JournalRecord record;
    record.cardFile = json.value(QStringLiteral("card")).toString();
    record.pictureFile = json.value(QStringLiteral("picture")).toString();
    record.iniFile = json.value(QStringLiteral("ini")).toString();
    record.stamp.size = json.value(QStringLiteral("size")).toInteger(-1);
    record.stamp.modified = json.value(QStringLiteral("modified")).toInteger(0);
    if (record.cardFile.isEmpty() || record.pictureFile.isEmpty() || record.iniFile.isEmpty())
        return std::nullopt;
    return record;
}

std::optional<JournalRecord> readRecord(const QString& path)
{
    QFile file(path);
    // A missing file has size 0 and passes the first test, then fails to open. A file of exactly
    // 65536 bytes is still read.
    if (file.size() > MaxRecordSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxRecordSize));
    return document.isObject() ? fromJson(document.object()) : std::nullopt;
}

} // namespace

CardStamp StampOf(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return { info.size(), info.lastModified().toMSecsSinceEpoch() };
}

// Hashing turns a path with separators into 40 hex digits that fit any file name. The text is
// hashed as given, so two spellings of one path get two keys.
QString CardKey(const QString& cardFile)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(cardFile.toUtf8(), QCryptographicHash::Sha1).toHex());
}

OpenCardJournal::OpenCardJournal()
    : OpenCardJournal(PathIn(StateFolder(), QStringLiteral("open-cards")))
{
}

OpenCardJournal::OpenCardJournal(const QString& folder)
    : m_folder(folder)
{
    QDir().mkpath(m_folder);
}

QString OpenCardJournal::recordFile(const QString& cardFile) const
{
    return PathIn(m_folder, CardKey(cardFile) + RecordSuffix);
}

bool OpenCardJournal::write(const JournalRecord& record) const
{
    QSaveFile file(recordFile(record.cardFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QJsonDocument(toJson(record)).toJson();
    // After a short write the temporary file is dropped and the previous record stays as it was.
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool OpenCardJournal::remove(const QString& cardFile) const
{
    const QString path = recordFile(cardFile);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

std::optional<JournalRecord> OpenCardJournal::find(const QString& cardFile) const
{
    const std::optional<JournalRecord> record = readRecord(recordFile(cardFile));
    // The file name holds just a hash, so the path inside the record confirms that it belongs to
    // this card.
    if (record && record->cardFile == cardFile)
        return record;
    return std::nullopt;
}

QList<JournalRecord> OpenCardJournal::records() const
{
    QList<JournalRecord> found;
    const QStringList names
        = QDir(m_folder).entryList({ QLatin1Char('*') + RecordSuffix }, QDir::Files, QDir::Name);
    // Unreadable records are skipped, and the order is that of the hashed names, not of opening.
    for (const QString& name : names) {
        if (const std::optional<JournalRecord> record = readRecord(PathIn(m_folder, name)))
            found.append(*record);
    }
    return found;
}

// Paths are compared as exact text. An empty path matches nothing, because records with an empty
// path are refused on reading.
bool OpenCardJournal::ownsWorkingCopy(const QString& file) const
{
    const QList<JournalRecord> all = records();
    return std::any_of(all.begin(), all.end(), [&file](const JournalRecord& record) {
        return record.pictureFile == file || record.iniFile == file;
    });
}
