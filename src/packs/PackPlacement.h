#pragma once
#include <QList>
#include <QString>

// Moves the files of a staged pack from its staging folder into the library, keeping a note
// of every step so a failure part-way can put the library back as it was. Moves are renames
// within one file system, so every step is whole.
class PackPlacement {
public:
    enum class Clash {
        NumberedName, // a file that exists already stays; the entry goes to "Name(1).ext", ...
        Replace, // the entry replaces the file; the old one waits aside until the end
    };

    // asideFolder: where replaced files wait until the placement is kept or undone; it lies on
    // the library's file system and goes with the staging folder.
    PackPlacement(Clash clash, const QString& asideFolder);

    // Places every file below stagedFolder at the same relative path below targetFolder,
    // making missing folders. Empty on success, else why it stopped.
    [[nodiscard]] QString placeTree(const QString& stagedFolder, const QString& targetFolder);
    // Places one file at target under the clash rule.
    [[nodiscard]] QString placeFile(const QString& staged, const QString& target);
    // Puts the library back as it was before the first step, newest step first. Empty when
    // it is; else what could not be put back. Without an undo, what was placed stays and the
    // files kept aside go with the staging folder.
    [[nodiscard]] QString undo();

private:
    struct Step {
        enum Kind { MadeFolder, MovedAside, MovedIn } kind;
        QString path; // the folder made, the replaced file, or the placed file
        QString aside; // where a replaced file waits
    };

    [[nodiscard]] QString makeFolder(const QString& path);

    Clash m_clash;
    QString m_asideFolder;
    QList<Step> m_steps;
};

// The first "Name(k).ext" (k = 1, 2, ...) beside path that does not exist yet.
QString FreeNumberedName(const QString& path);
