#pragma once
#include "base/OpenCard.h"
#include "card/CardFile.h"
#include "card/OpenCardJournal.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

class CardLock;
class QTemporaryDir;

// The cards this copy of the program has open or still owes its card file: their working
// copies, journal records and locks. A card open in another running copy is shown from a
// private folder, read-only, and nothing is written beside it.
class OpenCards {
public:
    // The journal and locks of the user's state folder.
    OpenCards();
    OpenCards(const OpenCardJournal& journal, const QString& lockFolder);
    ~OpenCards();
    OpenCards(const OpenCards&) = delete;
    OpenCards& operator=(const OpenCards&) = delete;

    enum class Opening { Opened, ReadOnly, NoPicture, Damaged, NotWritten };
    struct OpenResult {
        Opening outcome = Opening::NoPicture;
        TOpenCard card; // filled for Opened and ReadOnly
        bool fresh = false; // the working copies were extracted by this opening
        QString reason; // for NotWritten
    };
    // Takes the card's lock and extracts its working copies beside it, or reuses the copies a
    // failed write-back kept.
    OpenResult open(const QString& cardFile);

    // Brings the card file up to date and forgets the card. On failure the working copies,
    // the record and the lock stay: the card is owed and saved at a later close.
    [[nodiscard]] WriteBackResult close(const TOpenCard& card);
    // Leaves a card whose working copies this opening made and nothing edited.
    void discard(const TOpenCard& card);
    // After the open card's file was moved to newCardFile: the card is rebuilt there and its
    // record and lock follow it. False when the rebuild failed (the card stays open).
    [[nodiscard]] bool rename(TOpenCard& card, const QString& newCardFile);

    struct Unsaved {
        QString cardFile;
        QString reason;
    };
    // Writes back every card this copy holds, the open one included (when the program ends);
    // those that still fail.
    QList<Unsaved> closeOwed();
    // Whether this copy owes cardFile an earlier failed write-back.
    bool owes(const QString& cardFile) const;

private:
    OpenResult openReadOnly(const QString& cardFile);
    void forget(const QString& cardFile);

    OpenCardJournal m_journal;
    QString m_lockFolder;
    std::map<QString, std::unique_ptr<CardLock>> m_locks;
    std::unique_ptr<QTemporaryDir> m_readOnlyCopies;
    QString m_openCard;
};
