#pragma once
#include "card/CardFile.h"
#include "platform/FileIdentity.h"
#include "platform/FolderChanges.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// "Artist" and "Keywords" of the cards of one library folder, kept between runs in one small
// file per folder under the user's cache folder ($XDG_CACHE_HOME/Velloma/cardinfo), so a folder
// seen before is listed and searched without opening its cards. A card's entry counts only
// while its file is the same file in the same state (size, times to the nanosecond, inode);
// a card changed in the last seconds is read every time, since a second change within the
// clock's resolution would not show. A missing or damaged cache file is rebuilt without a word.
// Answers are always what ReadCardInfo gives for the card's archive: an open card's working
// copy is not this cache's business.
class FolderCardInfo {
public:
    // The names of the cache files there are now, so that many folders' caches are taken up
    // with no look for a file that is not there.
    using CacheFileNames = QSet<QString>;
    static CacheFileNames ListCacheFiles();
    // Whether folder's cache file is among them.
    static bool IsAmong(const QString& folder, const CacheFileNames& files);

    // nowNs: the time of day, WallClockNs but in tests.
    explicit FolderCardInfo(const QString& folder, std::function<qint64()> nowNs = WallClockNs);
    // Empty, for a folder that has no cache file.
    static std::unique_ptr<FolderCardInfo> WithoutFile(const QString& folder);
    // Writes the folder's cache file back when it changed, unless takeChanges() took it.
    ~FolderCardInfo();
    FolderCardInfo(const FolderCardInfo&) = delete;
    FolderCardInfo& operator=(const FolderCardInfo&) = delete;

    // From the cache when it holds the card as it is now; else read from the card.
    CardInfo info(const QString& fileName);
    // The same, for the card as a look at it just before found it: a change after that look
    // shows at the next one.
    CardInfo info(const QString& fileName, const std::optional<FileIdentity>& found);
    // info() in two steps, for a caller that reads the card itself: the cache's answer for the
    // card as found, then what the card held when it was read after that look.
    std::optional<CardInfo> known(
        const QString& fileName, const std::optional<FileIdentity>& found);
    void learn(
        const QString& fileName, const std::optional<FileIdentity>& found, const CardInfo& info);
    // known() without noting the card as asked for: safe from several threads at once while
    // nothing changes the cache.
    std::optional<CardInfo> answer(
        const QString& fileName, const std::optional<FileIdentity>& found) const;
    // Notes the card as asked for, its entry answered by answer().
    void markAsked(const QString& fileName);
    // Notes every card it holds as asked for: each was answered by answer().
    void markEveryCardAsked();
    // Whether it holds no card at all.
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    // The cache's answer alone: none when it does not hold the card as it is now.
    std::optional<CardInfo> cached(const QString& fileName) const;

    // Every card of the folder has been asked for: the file keeps no other card. Without it
    // (a listing or search stopped half-way) the entries of cards not asked for stay.
    void askedForEveryCard() { m_wholeFolder = true; }

    // The cards asked for were looked at after mark (or answered by entries that were): if
    // every card is asked for, takeChanges() makes it the moment since which every entry is
    // known to hold its card. A mark that is not valid, or a folder not asked for whole,
    // leaves none.
    void looksTakenSince(const FolderChanges::Mark& mark) { m_looksSince = mark; }
    // Since when every entry holds its card as its file is as long as the folder has not
    // changed; not valid when that is not known.
    const FolderChanges::Mark& confirmedSince() const { return m_confirmed; }
    // A card's entry as it stands, without a look at the card: for a folder unchanged since
    // confirmedSince(). Safe from several threads at once while nothing changes the cache.
    struct Known {
        FileIdentity identity;
        CardInfo info;
    };
    std::optional<Known> entry(const QString& fileName) const;

    // The folder's cache file as it is to be written, made apart from the cache.
    struct FileWrite {
        QString path;
        QByteArray payload;
        // Writes it; failing only makes the next listing slower.
        void run() const;
        // Writes it later, on the one thread that writes cache files, which runs only while
        // the processor is otherwise idle, so that it never slows reading cards; spent (a cache
        // done with) is freed there too.
        void runLater(std::unique_ptr<FolderCardInfo> spent = nullptr) const;
    };
    // Waits until every write handed to runLater() is done.
    static void WaitForWrites();
    // What the listing or search now ending changed, to be written: none when nothing did.
    // The cache then stands as if just read, ready for the next listing of its folder.
    std::optional<FileWrite> takeChanges();
    // Its folder, as an absolute path.
    const QString& folder() const { return m_folder; }
    // About how much memory it holds.
    qsizetype approximateBytes() const;
    // Gives every entry texts of their own, apart from the cache file's bytes, so that answers
    // share them rather than copy them: for a cache kept for its folder's next listing.
    void ownTexts();

    // The folder's cache file.
    static QString CacheFile(const QString& folder);

private:
    FolderCardInfo(const QString& folder, std::function<qint64()> nowNs, bool readFile);
    // Where the cache files are.
    static QString CacheFolder();
    struct Entry {
        FileIdentity identity;
        CardInfo info;
        bool asked = false; // by this listing or search
    };
    // Whether entry holds the card as it is now.
    bool matches(const Entry& entry, const std::optional<FileIdentity>& now) const;
    // An entry's texts, for an answer that outlives the cache.
    CardInfo answerOf(const CardInfo& info) const;
    void load();

    QString m_folder;
    std::function<qint64()> m_nowNs;
    // The cache file as read: the names and texts of the entries read from it point into it,
    // so that a big folder's cache costs no allocation per card. Outlives m_entries.
    QByteArray m_fileBytes;
    QHash<QString, Entry> m_entries;
    bool m_changed = false;
    bool m_wholeFolder = false;
    bool m_textsOwned = false; // no entry points into m_fileBytes
    FolderChanges::Mark m_looksSince;
    FolderChanges::Mark m_confirmed;
};
