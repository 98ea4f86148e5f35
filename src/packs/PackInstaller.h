#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Installs greeting card packs into the library root and keeps their records in the settings
// store (section "Greeting Packs": F + " Installed", " Name", " Date", " Number").
namespace PackInstaller {

enum class Clash {
    NumberedName, // a file that exists already stays; the entry goes to "Name(1).ext", ...
    Replace,      // the entry replaces the file
};

struct Outcome {
    bool ok = false;
    QString error;       // why the installation failed, for the user
    QString displayName; // the archive comment
    int count = 0;       // file entries (stored names holding a ".") that were extracted
    QStringList skipped; // entries never written: their names leave the library root
};

// The password every pack is encrypted with (a build setting).
QString PackPassword();

// Extracts every entry of the pack into the library root, stored folder paths kept, then
// leaves a copy of the pack file there (unless it lies there already). Writes no record.
// A pack that cannot be read, or any entry that cannot be written, fails the installation;
// entries whose names leave the library root are skipped without failing it.
Outcome Install(const QString& packFile, Clash clash);

// The first "Name(k).ext" (k = 1, 2, ...) beside path that does not exist yet.
QString FreeNumberedName(const QString& path);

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
