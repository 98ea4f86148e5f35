#pragma once
#include <QList>
#include <QString>

#include <optional>

// What a card file looked like when it was opened: a file changed since then is not the one
// its working copies were taken from.
struct CardStamp {
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since the epoch

    bool operator==(const CardStamp& other) const
    {
        return size == other.size && modified == other.modified;
    }
    bool operator!=(const CardStamp& other) const { return !(*this == other); }
};

// The stamp of a file on disk; size -1 when it does not exist.
CardStamp StampOf(const QString& file);

// One open card: which card file owns which working copies.
struct JournalRecord {
    QString cardFile;
    QString pictureFile;
    QString iniFile;
    CardStamp stamp;
};

// The journal of open cards, one small file per card in a folder of the user's state folder.
// A record is written before the working copies exist and removed once they are back in
// their card, so it tells this program's own working copies from any other file, and what
// a crashed program left unsaved.
class OpenCardJournal {
public:
    // The journal in the user's state folder.
    OpenCardJournal();
    explicit OpenCardJournal(const QString& folder);

    // Written whole (replaced atomically); false when it could not be written.
    [[nodiscard]] bool write(const JournalRecord& record) const;
    // False only when a record exists and could not be removed.
    [[nodiscard]] bool remove(const QString& cardFile) const;
    std::optional<JournalRecord> find(const QString& cardFile) const;
    QList<JournalRecord> records() const;
    // Whether some record names file as one of its working copies.
    bool ownsWorkingCopy(const QString& file) const;

    QString folder() const { return m_folder; }

private:
    QString recordFile(const QString& cardFile) const;

    QString m_folder;
};

// The file name a card path is kept under in the journal and the lock folder.
QString CardKey(const QString& cardFile);
