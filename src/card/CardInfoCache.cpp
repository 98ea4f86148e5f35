#include "card/CardInfoCache.h"

#include "platform/ScratchFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Version 2: little-endian, so a big folder's file reads without turning every character.
const QByteArray Magic = QByteArrayLiteral("Velloma card info 2\n");
constexpr QCryptographicHash::Algorithm Digest = QCryptographicHash::Md5;
constexpr int DigestBytes = 16;
// Far beyond any folder of cards; a larger file is not ours and is rebuilt.
constexpr qint64 MaxCacheBytes = 64LL * 1024 * 1024;
constexpr quint32 MaxEntries = 1'000'000;

QDataStream& operator<<(QDataStream& out, const FileIdentity& identity)
{
    return out << identity.size << identity.modifiedNs << identity.changedNs << identity.inode
               << identity.device;
}

QDataStream& operator>>(QDataStream& in, FileIdentity& identity)
{
    return in >> identity.size >> identity.modifiedNs >> identity.changedNs >> identity.inode
        >> identity.device;
}

QString CardPath(const QString& folder, const QString& fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

} // namespace

FolderCardInfo::FolderCardInfo(const QString& folder, std::function<qint64()> nowNs)
    : m_folder(QDir(folder).absolutePath())
    , m_nowNs(std::move(nowNs))
{
    load();
}

FolderCardInfo::~FolderCardInfo()
{
    if (m_wholeFolder) {
        // Entries of cards no longer there (deleted, renamed) are left out of the file.
        const qsizetype before = m_entries.size();
        m_entries.removeIf([](const auto& entry) { return !entry->asked; });
        m_changed = m_changed || m_entries.size() != before;
    }
    if (m_changed)
        save();
}

QString FolderCardInfo::CacheFile(const QString& folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Velloma/cardinfo/")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
}

bool FolderCardInfo::matches(const Entry& entry, const std::optional<FileIdentity>& now) const
{
    return now && *now == entry.identity && !now->isRecent(m_nowNs());
}

std::optional<CardInfo> FolderCardInfo::cached(const QString& fileName) const
{
    const auto entry = m_entries.constFind(fileName);
    if (entry == m_entries.constEnd() || !matches(*entry, IdentityOf(CardPath(m_folder, fileName))))
        return std::nullopt;
    return entry->info;
}

CardInfo FolderCardInfo::info(const QString& fileName)
{
    // Looked at before the read: a change during the read then shows next time.
    return info(fileName, IdentityOf(CardPath(m_folder, fileName)));
}

CardInfo FolderCardInfo::info(const QString& fileName, const std::optional<FileIdentity>& identity)
{
    if (const std::optional<CardInfo> answer = known(fileName, identity))
        return *answer;
    const CardInfo info = ReadCardInfo(CardPath(m_folder, fileName));
    learn(fileName, identity, info);
    return info;
}

std::optional<CardInfo> FolderCardInfo::known(
    const QString& fileName, const std::optional<FileIdentity>& identity)
{
    const auto entry = m_entries.find(fileName);
    if (entry == m_entries.end())
        return std::nullopt;
    entry->asked = true;
    if (!matches(*entry, identity))
        return std::nullopt;
    return entry->info;
}

void FolderCardInfo::learn(
    const QString& fileName, const std::optional<FileIdentity>& identity, const CardInfo& info)
{
    if (identity && !identity->isRecent(m_nowNs())) {
        m_entries.insert(fileName, { *identity, info, true });
        m_changed = true;
    } else if (m_entries.remove(fileName) > 0) {
        m_changed = true;
    }
}

void FolderCardInfo::load()
{
    const std::optional<QByteArray> read = ReadScratchFile(CacheFile(m_folder), MaxCacheBytes);
    if (!read)
        return;
    const QByteArray& bytes = *read;
    if (!bytes.startsWith(Magic) || bytes.size() < Magic.size() + DigestBytes)
        return;
    const QByteArray payload = QByteArray::fromRawData(
        bytes.constData() + Magic.size(), bytes.size() - Magic.size() - DigestBytes);
    if (QCryptographicHash::hash(payload, Digest) != bytes.right(DigestBytes))
        return;
    QDataStream in(payload);
    in.setByteOrder(QDataStream::LittleEndian);
    QString folder;
    quint32 count = 0;
    in >> folder >> count;
    if (folder != m_folder || count > MaxEntries)
        return;
    QHash<QString, Entry> entries;
    entries.reserve(qsizetype(count));
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name;
        Entry entry;
        in >> name >> entry.identity >> entry.info.Artist >> entry.info.Keywords;
        entries.insert(name, entry);
    }
    if (in.status() == QDataStream::Ok && in.atEnd())
        m_entries = std::move(entries);
}

void FolderCardInfo::save() const
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << m_folder << quint32(m_entries.size());
        for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
            out << entry.key() << entry->identity << entry->info.Artist << entry->info.Keywords;
    }
    const QString path = CacheFile(m_folder);
    // A cache that cannot be written only makes the next listing slower.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    const bool written = WriteScratchFile(path, [&](QIODevice& device) {
        return device.write(Magic) == Magic.size() && device.write(payload) == payload.size()
            && device.write(QCryptographicHash::hash(payload, Digest)) == DigestBytes;
    });
    Q_UNUSED(written);
}
