/*
 * Leads a card from opening to write-back while its lock, its journal record and its working
 * copies stay in step. Opening takes the lock first, then reuses recorded copies or extracts new
 * ones; without the lock the card goes to a temporary folder instead. Closing writes the card,
 * removes the copies, then the record, then the lock, so a step that fails leaves what a later
 * attempt needs. A card that still has an entry in m_locks but is not m_openCard is one that is
 * owed.
 */
#include "card/OpenCards.h"

#include "card/CardExtraction.h"
#include "card/CardLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(OpenCards)
};

} // namespace

namespace {

TOpenCard cardOf(const JournalRecord& record)
{
    return OpenCardRecord(record.cardFile, record.pictureFile);
}

// No default case, so a compiler can point out an outcome added later; NoPicture is also the
// answer for a value outside the enum.
OpenCards::Opening openingOf(CardExtraction::Outcome outcome)
{
    switch (outcome) {
    case CardExtraction::Outcome::Extracted:
        return OpenCards::Opening::Opened;
    case CardExtraction::Outcome::Damaged:
        return OpenCards::Opening::Damaged;
    case CardExtraction::Outcome::NotWritten:
        return OpenCards::Opening::NotWritten;
    case CardExtraction::Outcome::NoPicture:
        break;
    }
    return OpenCards::Opening::NoPicture;
}

} // namespace

OpenCards::OpenCards()
    : OpenCards(OpenCardJournal(), CardLock::DefaultFolder())
{
}

OpenCards::OpenCards(const OpenCardJournal& journal, const QString& lockFolder)
    : m_journal(journal)
    , m_lockFolder(lockFolder)
{
}

OpenCards::~OpenCards() = default;

OpenCards::OpenResult OpenCards::open(const QString& cardFile)
{
    if (!QFileInfo::exists(cardFile))
        return {};
    // An owed card already has its lock object here, and that one is asked again instead of making
    // a second for the same file.
    std::unique_ptr<CardLock>& lock = m_locks[cardFile];
    if (!lock)
        lock = std::make_unique<CardLock>(cardFile, m_lockFolder);
    if (!lock->tryLock()) {
        // The entry must go, or owes() and closeOwed() would count a card that another copy holds.
        m_locks.erase(cardFile);
        return openReadOnly(cardFile);
    }
    const std::optional<JournalRecord> kept = m_journal.find(cardFile);
    // Copies kept by a failed write-back hold the user's edits: they are used as they are.
    if (kept && QFileInfo::exists(kept->pictureFile)) {
        m_openCard = cardFile;
        return { Opening::Opened, cardOf(*kept), false, {} };
    }
    // Reached with a record only when its picture is gone; the recorded paths are handed on as
    // this card's own.
    const QStringList own = kept ? QStringList { kept->pictureFile, kept->iniFile } : QStringList();
    // Taken before extraction, so a card file changed meanwhile no longer matches its record.
    const CardStamp stamp = StampOf(cardFile);
    const CardExtraction extraction = ExtractCard(
        cardFile, QFileInfo(cardFile).path(), own, [&](const QString& picture, const QString& ini) {
            return m_journal.write({ cardFile, picture, ini, stamp });
        });
    if (!extraction.extracted()) {
        // With no earlier record, the one written by the callback and the new lock are undone. An
        // earlier record and its lock are left alone.
        if (!kept)
            forget(cardFile);
        return { openingOf(extraction.outcome), {}, false, extraction.reason };
    }
    m_openCard = cardFile;
    return { Opening::Opened, OpenCardRecord(cardFile, extraction.pictureFile), !kept, {} };
}

OpenCards::OpenResult OpenCards::openReadOnly(const QString& cardFile)
{
    // Assigning a new folder deletes the previous one with its contents, so one read-only card at
    // a time has copies.
    m_readOnlyCopies = std::make_unique<QTemporaryDir>();
    if (!m_readOnlyCopies->isValid())
        return { Opening::NotWritten, {}, false, m_readOnlyCopies->errorString() };
    const CardExtraction extraction = ExtractCard(cardFile, m_readOnlyCopies->path());
    if (!extraction.extracted())
        return { openingOf(extraction.outcome), {}, false, extraction.reason };
    TOpenCard card = OpenCardRecord(cardFile, extraction.pictureFile);
    card.ReadOnly = true;
    return { Opening::ReadOnly, card, true, {} };
}

WriteBackResult OpenCards::close(const TOpenCard& card)
{
    if (card.ReadOnly) {
        m_readOnlyCopies.reset(); // edits made here were never to be kept
        return {};
    }
    if (!card.isOpen())
        return {};
    // Cleared before the write-back, so that if a later step fails owes() already reports this
    // card.
    if (m_openCard == card.CardFile)
        m_openCard.clear();
    const WriteBackResult added = AddWorkingCopiesToCard(card);
    if (!added)
        return added;
    // From here the card holds the edits. Should the new stamp not reach the journal, a crash
    // before the record is gone leaves a recovered copy beside the card: nothing is lost.
    const bool restamped = m_journal.write(
        { card.CardFile, card.PictureFile, card.IniFile, StampOf(card.CardFile) });
    // On failure the record and the lock stay, and the card can be closed again later.
    if (!RemoveWorkingCopies(card))
        return { false, Tr::tr("its working copies could not be removed") };
    if (restamped)
        forget(card.CardFile);
    else
        m_locks.erase(card.CardFile); // the next start removes the record of removed copies
    return {};
}

void OpenCards::discard(const TOpenCard& card)
{
    if (card.ReadOnly) {
        m_readOnlyCopies.reset();
        return;
    }
    if (m_openCard == card.CardFile)
        m_openCard.clear();
    // Copies that could not be removed keep their record and lock, which leaves the card owed.
    if (RemoveWorkingCopies(card))
        forget(card.CardFile);
}

bool OpenCards::rename(TOpenCard& card, const QString& newCardFile)
{
    // Copied first, because the rebuild receives card by reference and may change its path.
    const QString oldCardFile = card.CardFile;
    const bool rebuilt = RebuildRenamedCard(card, newCardFile);
    auto lock = std::make_unique<CardLock>(newCardFile, m_lockFolder);
    // The new name did not exist a moment ago, so no other copy can hold it.
    if (lock->tryLock())
        m_locks[newCardFile] = std::move(lock);
    const bool recorded
        = m_journal.write({ card.CardFile, card.PictureFile, card.IniFile, StampOf(newCardFile) });
    // The old record goes once the new one is on disk, so the working copies are never without a
    // record.
    if (recorded)
        forget(oldCardFile);
    m_openCard = newCardFile;
    return rebuilt && recorded;
}

QList<OpenCards::Unsaved> OpenCards::closeOwed()
{
    QList<Unsaved> unsaved;
    // The names are collected first, since close() and forget() erase entries from m_locks and
    // would break a loop over it.
    QStringList owed;
    for (const auto& [cardFile, lock] : m_locks)
        owed.append(cardFile);
    for (const QString& cardFile : owed) {
        const std::optional<JournalRecord> record = m_journal.find(cardFile);
        // Without a record there are no known copies to write back, so just the lock is given up.
        if (!record) {
            forget(cardFile);
            continue;
        }
        const WriteBackResult result = close(cardOf(*record));
        if (!result)
            unsaved.append({ cardFile, result.reason });
    }
    return unsaved;
}

bool OpenCards::owes(const QString& cardFile) const
{
    return cardFile != m_openCard && m_locks.count(cardFile) != 0;
}

void OpenCards::forget(const QString& cardFile)
{
    // The record goes before the lock, so whoever locks the card next does not meet a stale
    // record.
    if (!m_journal.remove(cardFile))
        return; // a record left behind is finished by the next start's recovery
    m_locks.erase(cardFile);
}
