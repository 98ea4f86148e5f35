#pragma once
#include <QList>
#include <QString>

// Makes greeting card packs: ZIP archives whose entries keep their folder paths below the
// library root, each entry encrypted with the pack password (traditional PKWARE, which every
// ZIP reader of the program understands), and the pack's display name as archive comment.
//
// A source tree holds the pack's folders. Each file in it becomes an entry under its path
// relative to the tree (a ready card file "Birthday/Balloons.vlm" stays as it is). A folder
// whose name ends in ".vlm" is a card source: the card file of that name is built from the
// files inside it (its picture and its INI, stored under their bare names). Names starting
// with "." are left out. Every function returns an error text, empty on success.
namespace PackBuilder {

struct Entry {
    QString storedName; // folder path and file name, "/" between the parts
    QString sourceFile;
};

// Builds a card file from the files of a card source folder.
QString MakeCard(const QString& cardFolder, const QString& cardFile);

// The entries of a pack built from a source tree, in name order; card sources are built
// into workFolder.
QString CollectEntries(
    const QString& sourceFolder, const QString& workFolder, QList<Entry>& entries);

// Writes the pack, replacing packFile only when the whole archive was written.
QString WritePack(const QString& packFile, const QString& displayName, const QString& password,
    const QList<Entry>& entries);

QString BuildPack(const QString& sourceFolder, const QString& packFile, const QString& displayName,
    const QString& password);

} // namespace PackBuilder
