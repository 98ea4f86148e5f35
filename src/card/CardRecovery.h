#pragma once
#include "card/OpenCardJournal.h"

#include <QList>
#include <QString>

// What became of one card a program that is no longer running left open with edits.
struct RecoveredCard {
    enum class Kind {
        SavedIntoCard, // the card file was as it had been opened: the edits are in it
        SavedAsNewCard, // the card file changed or went: the edited card is saved beside it
        NotSaved // nothing could be written; the working copies and record stay
    };
    Kind kind = Kind::NotSaved;
    QString cardFile;
    QString newCardFile; // for SavedAsNewCard
    QString reason; // for NotSaved
};

// Finishes every journal record whose card no running copy holds: its edits go into the card
// (or into a new card "<name> (recovered).vlm" when the card changed since it was opened), its
// working copies are removed and the record dropped. Cards left without edits are cleaned up
// and not reported. Files that no record names are never touched.
QList<RecoveredCard> RecoverAbandonedCards(
    const OpenCardJournal& journal, const QString& lockFolder);

// The free name "<base> (recovered).vlm", "<base> (recovered 2).vlm", … beside cardFile.
QString RecoveredCardName(const QString& cardFile);
