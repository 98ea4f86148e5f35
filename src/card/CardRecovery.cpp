/*
 * Goes through the journal's records and, for each card whose lock can be taken, compares the INI
 * working copy with the INI stored in the card. Edits are saved into the card or into a new one
 * beside it, depending on whether the card's stamp still matches the record. The working copies
 * are removed before the record, so a cleanup that stops between the two is still on record.
 */
#include "card/CardRecovery.h"

#include "base/ProgramFolder.h"
#include "card/CardExtraction.h"
#include "card/CardFile.h"
#include "card/CardLock.h"
#include "card/WriteFailure.h"
#include "platform/ZipComponent.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardRecovery)
};

} // namespace

namespace {

using Kind = RecoveredCard::Kind;

// Gives empty bytes for a file that is too large or cannot be opened, just as for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (file.size() > CardBounds::MaxIniBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The INI working copy holds something the card file does not.
bool holdsEdits(const JournalRecord& record)
{
    if (!QFileInfo::exists(record.iniFile))
        return false;
    QByteArray stored;
    ZipComponent zip;
    zip.ZipFilename = record.cardFile;
    const bool inCard = bool(
        zip.ReadEntry(QFileInfo(record.iniFile).fileName(), stored, CardBounds::MaxIniBytes));
    // An entry that cannot be read, as when the card file is gone, counts as edits, so the working
    // copy is kept for saving.
    return !inCard || stored != fileBytes(record.iniFile);
}

RecoveredCard saveIntoCard(const TOpenCard& card)
{
    const WriteBackResult added = AddWorkingCopiesToCard(card);
    if (!added)
        return { Kind::NotSaved, card.CardFile, {}, added.reason };
    return { Kind::SavedIntoCard, card.CardFile, {}, {} };
}

RecoveredCard saveAsNewCard(const TOpenCard& card)
{
    if (!QFileInfo::exists(card.PictureFile))
        return { Kind::NotSaved, card.CardFile, {}, Tr::tr("its picture is missing") };
    const QString newCard = RecoveredCardName(card.CardFile);
    if (!WriteWholeCard(newCard, { card.PictureFile, card.IniFile }))
        return { Kind::NotSaved, card.CardFile, {},
            WriteFailureReason(card.WorkFolder, Tr::tr("the new card could not be written")) };
    return { Kind::SavedAsNewCard, card.CardFile, newCard, {} };
}

} // namespace

QString RecoveredCardName(const QString& cardFile)
{
    const QString folder = QFileInfo(cardFile).path();
    const QString base = CardBaseName(cardFile);
    QString name = PathIn(folder, base + QStringLiteral(" (recovered).vlm"));
    // isSymLink() also catches a link whose target is gone, for which exists() is false. With the
    // base "Cat" and the first name taken, "Cat (recovered 2).vlm" is tried next.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = PathIn(folder, base + QStringLiteral(" (recovered %1).vlm").arg(n));
    return name;
}

QList<RecoveredCard> RecoverAbandonedCards(
    const OpenCardJournal& journal, const QString& lockFolder)
{
    QList<RecoveredCard> recovered;
    for (const JournalRecord& record : journal.records()) {
        CardLock lock(record.cardFile, lockFolder);
        if (!lock.tryLock())
            continue; // a running copy has it open
        const TOpenCard card = OpenCardRecord(record.cardFile, record.pictureFile);
        if (holdsEdits(record)) {
            const bool unchanged = StampOf(record.cardFile) == record.stamp;
            const RecoveredCard outcome = unchanged ? saveIntoCard(card) : saveAsNewCard(card);
            recovered.append(outcome);
            // Skips the cleanup, since the working copies may be the only place that still holds
            // the edits.
            if (outcome.kind == Kind::NotSaved)
                continue;
        }
        // A card saved above whose record cannot be removed is listed twice: first as saved, then
        // as NotSaved.
        if (RemoveWorkingCopies(card) && !journal.remove(record.cardFile))
            recovered.append({ Kind::NotSaved, record.cardFile, {},
                Tr::tr("the journal of open cards could not be updated") });
    }
    return recovered;
}
