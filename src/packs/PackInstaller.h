#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "packs/PackPlacement.h"

// Installs greeting card packs into the library root and keeps their records in the settings
// store (section "Greeting Packs": F + " Installed", " Name", " Date", " Number").
namespace PackInstaller {

using Clash = PackPlacement::Clash;

struct Outcome {
    bool ok = false;
    QString error; // why the installation failed, in full, for the user
    QString displayName; // the archive comment
    int count = 0; // file entries (stored names holding a ".") that were installed
    int listedCount = 0; // listed entries whose stored names hold a ".", unsafe ones too
    QStringList skipped; // entries never written: their names leave the library root, or links
};

// The password every pack is encrypted with (a build setting).
QString PackPassword();

// Installs the pack whole or not at all: its entries are extracted, stored folder paths
// kept, into a staging folder inside the library root, then moved into place under the
// clash rule together with a copy of the pack file (unless it lies in the root already).
// The declared sizes are checked against a cap and the free space, and each card's against
// the largest a card can be, first. A pack that cannot
// be read, an entry that cannot be written or inflates past its declared size, a card that
// does not open (IsSoundCard), or a move that fails, fails the installation and leaves the library
// as it was. Refused entries (names that leave the library root, symbolic links) are skipped
// without failing it. Writes no record.
Outcome Install(const QString& packFile, Clash clash);

// Why a pack whose entries declare `declared` bytes, plus a copy of `copySize` bytes, cannot
// be installed on a file system with `available` bytes free; empty when it can.
QString RoomError(qint64 declared, qint64 copySize, qint64 available);

// Writes the four values of the pack's record; false when any of them could not be written.
bool WriteRecord(const QString& packFileName, const QString& displayName, int count);
bool IsInstalled(const QString& packFileName);

struct InstalledPack {
    QString name;
    QString fileName;
    QString date;
    QString number;
};

// The packs whose copies lie in the library root and whose record says "Yes", in directory
// order.
QList<InstalledPack> InstalledPacks();

} // namespace PackInstaller
