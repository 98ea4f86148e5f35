/*
 * Answers for a folder's cards from one binary file, as long as each card's file identity still
 * matches its entry. The constructor loads that file all or nothing; known() or answer() looks an
 * entry up, and learn() stores what was read from a card it could not answer for. takeChanges()
 * ends a listing: it drops cards not asked for when the whole folder was, resets the marks and
 * hands out the payload, which run() writes at once and runLater() on the writing thread. Loaded
 * names and texts point into m_fileBytes, so those bytes must stay as long as the entries do.
 */
#include "card/CardInfoCache.h"

#include "card/CacheFileWriter.h"
#include "platform/ScratchFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <zlib.h>

namespace {

// Version 3: little-endian, texts as UTF-16, a CRC-32 at the end; read in place.
const QByteArray Magic = QByteArrayLiteral("Velloma card info 3\n");
constexpr int ChecksumBytes = 4;
// Far beyond any folder of cards; a larger file is not ours and is rebuilt.
constexpr qint64 MaxCacheBytes = 64LL * 1024 * 1024;
// A bound of its own beside the file's size: 64 MiB would have room for about 1.29 million entries
// of the least size, 52 bytes.
constexpr quint32 MaxEntries = 1'000'000;
// A name, five numbers and two texts at the least.
constexpr qsizetype LeastEntryBytes = 3 * 4 + 5 * 8;
// QDataStream writes this length for a null QString and 0 for an empty one, so the two stay
// distinct when read back.
constexpr quint32 NullText = 0xffffffff;

// The order of the fields must be the one PayloadReader reads them in. A change to either needs
// another Magic, or files already written would be misread.
QDataStream& operator<<(QDataStream& out, const FileIdentity& identity)
{
    return out << identity.size << identity.modifiedNs << identity.changedNs << identity.inode
               << identity.device;
}

quint32 Checksum(QByteArrayView bytes)
{
    return quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
        size_t(bytes.size())));
}

// Reads a cache file's payload as written by QDataStream in little-endian order. Texts are not
// copied: they point into the bytes, which must outlive them.
class PayloadReader {
public:
    explicit PayloadReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    qsizetype left() const { return m_bytes.size() - m_at; }

    // Moves on only when the whole number is there. The bytes need no alignment, as
    // qFromLittleEndian reads from any address.
    template <typename Number> [[nodiscard]] bool read(Number& number)
    {
        if (left() < qsizetype(sizeof(Number)))
            return false;
        number = qFromLittleEndian<Number>(m_bytes.data() + m_at);
        m_at += qsizetype(sizeof(Number));
        return true;
    }

    // A text is its length in bytes, then its UTF-16 units: "Bach" is the number 8 followed by 8
    // bytes, giving a length of 4. After a refusal the length is already consumed, so the caller
    // has to give up on the payload.
    [[nodiscard]] bool read(QString& text)
    {
        quint32 bytes = 0;
        if (!read(bytes))
            return false;
        if (bytes == NullText) {
            text = QString();
            return true;
        }
        if (bytes % 2 != 0 || qint64(bytes) > left())
            return false;
        const char* start = m_bytes.data() + m_at;
        m_at += qsizetype(bytes);
        const qsizetype length = qsizetype(bytes / 2);
        // In place where the characters are as this machine keeps them.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian
            && reinterpret_cast<quintptr>(start) % alignof(QChar) == 0) {
            // The usual case on little-endian machines: Magic has 20 bytes and the fields before a
            // text are of even length, so texts start at even offsets in the file.
            text = QString::fromRawData(reinterpret_cast<const QChar*>(start), length);
            return true;
        }
        text.resize(length);
        qFromLittleEndian<char16_t>(start, length, text.data());
        return true;
    }

    [[nodiscard]] bool read(FileIdentity& identity)
    {
        return read(identity.size) && read(identity.modifiedNs) && read(identity.changedNs)
            && read(identity.inode) && read(identity.device);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QString CardPath(const QString& folder, const QString& fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

// A copy of its own, for an answer that outlives the cache file's bytes.
QString Owned(const QString& text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

} // namespace

FolderCardInfo::FolderCardInfo(const QString& folder, std::function<qint64()> nowNs)
    : FolderCardInfo(folder, std::move(nowNs), true)
{
}

FolderCardInfo::FolderCardInfo(const QString& folder, std::function<qint64()> nowNs, bool readFile)
    : m_folder(QDir(folder).absolutePath())
    , m_nowNs(std::move(nowNs))
{
    if (readFile)
        load();
}

// Uses new because std::make_unique cannot reach the private constructor. What such a cache learns
// is still written to the folder's file.
std::unique_ptr<FolderCardInfo> FolderCardInfo::WithoutFile(const QString& folder)
{
    return std::unique_ptr<FolderCardInfo>(new FolderCardInfo(folder, WallClockNs, false));
}

FolderCardInfo::CacheFileNames FolderCardInfo::ListCacheFiles()
{
    // A cache folder that does not exist yet gives an empty list, so IsAmong is then false for
    // each folder.
    const QStringList names
        = QDir(CacheFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    return CacheFileNames(names.begin(), names.end());
}

bool FolderCardInfo::IsAmong(const QString& folder, const CacheFileNames& files)
{
    return files.contains(QFileInfo(CacheFile(folder)).fileName());
}

// Writes on the destroying thread. After takeChanges() there is nothing left to write unless the
// cache has learned or dropped something since.
FolderCardInfo::~FolderCardInfo()
{
    if (const std::optional<FileWrite> write = takeChanges())
        write->run();
}

qsizetype FolderCardInfo::approximateBytes() const
{
    // An entry's node and hash slot, with texts of its own where it was learned; the file's
    // bytes, and their texts again once owned.
    constexpr qsizetype EntryBytes = 256;
    return m_fileBytes.size() * (m_textsOwned ? 2 : 1) + m_entries.size() * EntryBytes;
}

// The order matters: the asked marks decide what is removed before they are cleared, and
// m_wholeFolder is read for m_confirmed before it is reset. With three entries of which two were
// asked for, the third goes, and the change in size alone causes a write.
std::optional<FolderCardInfo::FileWrite> FolderCardInfo::takeChanges()
{
    if (m_wholeFolder) {
        // Entries of cards no longer there (deleted, renamed) are left out of the file.
        const qsizetype before = m_entries.size();
        m_entries.removeIf([](const auto& entry) { return !entry->asked; });
        m_changed = m_changed || m_entries.size() != before;
    }
    for (Entry& entry : m_entries)
        entry.asked = false;
    m_confirmed = m_wholeFolder ? m_looksSince : FolderChanges::Mark();
    m_looksSince = {};
    m_wholeFolder = false;
    if (!std::exchange(m_changed, false))
        return std::nullopt;
    // The payload holds neither Magic nor checksum; run() adds them. Building it here lets the
    // cache change or go away while the write is still waiting.
    FileWrite write { CacheFile(m_folder), {} };
    QDataStream out(&write.payload, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The folder's path goes first so that load() can tell whether the file found under the hashed
    // name is really this folder's.
    out << m_folder << quint32(m_entries.size());
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
        out << entry.key() << entry->identity << entry->info.Artist << entry->info.Keywords;
    return write;
}

QString FolderCardInfo::CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Velloma/cardinfo");
}

// Hashing the absolute path gives a name of 40 hex digits, whatever length or characters the
// folder's path has.
QString FolderCardInfo::CacheFile(const QString& folder)
{
    const QByteArray key = QDir(folder).absolutePath().toUtf8();
    return CacheFolder() + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
}

// No identity, as for a file that could not be looked at, never matches. The clock is asked last,
// only for an entry that is otherwise good.
bool FolderCardInfo::matches(const Entry& entry, const std::optional<FileIdentity>& now) const
{
    return now && *now == entry.identity && !now->isRecent(m_nowNs());
}

// Does not note the card as asked for: one looked up only this way is dropped by takeChanges()
// once askedForEveryCard() was called.
std::optional<CardInfo> FolderCardInfo::cached(const QString& fileName) const
{
    return answer(fileName, IdentityOf(CardPath(m_folder, fileName)));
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
    // Stored under the identity from before the read, not a fresh one: taking it again here could
    // pair old texts with a newer state of the file.
    learn(fileName, identity, info);
    return info;
}

std::optional<CardInfo> FolderCardInfo::known(
    const QString& fileName, const std::optional<FileIdentity>& identity)
{
    // Marked even when the entry turns out stale; learn() then replaces or removes it.
    markAsked(fileName);
    return answer(fileName, identity);
}

std::optional<CardInfo> FolderCardInfo::answer(
    const QString& fileName, const std::optional<FileIdentity>& identity) const
{
    const auto entry = m_entries.constFind(fileName);
    if (entry == m_entries.constEnd() || !matches(*entry, identity))
        return std::nullopt;
    return answerOf(entry->info);
}

// Until ownTexts() has run, a text may be a bare pointer into m_fileBytes, and a plain copy of the
// QString would share that pointer; hence the deep copy. Afterwards sharing is enough.
CardInfo FolderCardInfo::answerOf(const CardInfo& info) const
{
    return m_textsOwned ? info : CardInfo { Owned(info.Artist), Owned(info.Keywords) };
}

void FolderCardInfo::ownTexts()
{
    // A second call returns at once. The flag also switches answerOf() to sharing, so every entry
    // has to be converted here.
    if (std::exchange(m_textsOwned, true))
        return;
    for (Entry& entry : m_entries)
        entry.info = { Owned(entry.info.Artist), Owned(entry.info.Keywords) };
    // The names still point into the file's bytes.
}

std::optional<FolderCardInfo::Known> FolderCardInfo::entry(const QString& fileName) const
{
    const auto entry = m_entries.constFind(fileName);
    if (entry == m_entries.constEnd())
        return std::nullopt;
    return Known { entry->identity, answerOf(entry->info) };
}

void FolderCardInfo::markAsked(const QString& fileName)
{
    const auto entry = m_entries.find(fileName);
    if (entry != m_entries.end())
        entry->asked = true;
}

void FolderCardInfo::markEveryCardAsked()
{
    for (Entry& entry : m_entries)
        entry.asked = true;
}

void FolderCardInfo::learn(
    const QString& fileName, const std::optional<FileIdentity>& identity, const CardInfo& info)
{
    // A card without an identity or changed too recently is not kept, and an older entry for it is
    // removed, since its texts may no longer hold. Nothing counts as changed when there was none.
    if (identity && !identity->isRecent(m_nowNs())) {
        m_entries.insert(fileName, { *identity, info, true });
        m_changed = true;
    } else if (m_entries.remove(fileName) > 0) {
        m_changed = true;
    }
}

// Fills a local table and takes it over only after the last check, so a file that fails midway
// leaves the cache empty and the cards are read again.
void FolderCardInfo::load()
{
    const QString file = CacheFile(m_folder);
    CacheFileWriter::instance().waitFor(file); // a write on its way holds the latest
    std::optional<QByteArray> read = ReadScratchFile(file, MaxCacheBytes);
    // The size test also keeps the payload's length below from going negative.
    if (!read || !read->startsWith(Magic) || read->size() < Magic.size() + ChecksumBytes)
        return;
    const QByteArrayView payload
        = QByteArrayView(*read).sliced(Magic.size(), read->size() - Magic.size() - ChecksumBytes);
    if (Checksum(payload)
        != qFromLittleEndian<quint32>(read->constData() + read->size() - ChecksumBytes))
        return;
    PayloadReader in(payload);
    QString folder;
    quint32 count = 0;
    // The count is checked against the bytes left before memory is reserved for it: 1000 entries
    // need at least 52,000 bytes. The product is made in 64 bits so that it cannot overflow.
    if (!in.read(folder) || !in.read(count) || folder != m_folder || count > MaxEntries
        || qint64(count) * LeastEntryBytes > in.left())
        return;
    QHash<QString, Entry> entries;
    entries.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        Entry entry;
        if (!in.read(name) || !in.read(entry.identity) || !in.read(entry.info.Artist)
            || !in.read(entry.info.Keywords))
            return;
        entries.insert(name, entry);
    }
    if (!in.atEnd())
        return;
    // Moving a QByteArray hands over its buffer without copying, so the names and texts already
    // pointing into it stay valid. Changing m_fileBytes later would break them.
    m_fileBytes = std::move(*read);
    m_entries = std::move(entries);
}

void FolderCardInfo::FileWrite::run() const
{
    const auto writeFile = [this] {
        return WriteScratchFile(path, [&](QIODevice& device) {
            char checksum[ChecksumBytes];
            // Covers the payload alone, without Magic, just as load() checks it, and is stored
            // little-endian like the rest.
            qToLittleEndian(Checksum(payload), checksum);
            return device.write(Magic) == Magic.size() && device.write(payload) == payload.size()
                && device.write(checksum, ChecksumBytes) == ChecksumBytes;
        });
    };
    // The cache folder is made when first missed, not looked for at every write.
    if (writeFile() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    // A cache that cannot be written only makes the next listing slower.
    const bool written = writeFile();
    Q_UNUSED(written);
}

// The task keeps its own copy of the write, as the caller's may be gone by then. spent becomes a
// shared_ptr because std::function needs something copyable, and it is released only after the
// write, on the thread that ran it.
void FolderCardInfo::FileWrite::runLater(std::unique_ptr<FolderCardInfo> spent) const
{
    CacheFileWriter::instance().post(
        path, [write = *this, spent = std::shared_ptr(std::move(spent))]() mutable {
            write.run();
            spent.reset();
        });
}

void FolderCardInfo::WaitForWrites()
{
    CacheFileWriter::instance().waitForAll();
}
