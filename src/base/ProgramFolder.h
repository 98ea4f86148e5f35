#pragma once
#include <QString>

// The folder the program keeps its library and other files in, without a trailing separator:
// VELLOMA_HOME if set; else the folder of the program file, when that is writable and not an
// installed program's bin folder (so a build folder works as it is); else the user's data
// folder for Velloma, created on first use.
QString ProgramFolder();

// A data file supplied with the program: the program folder's copy if it holds one, else the
// installation's. When neither exists, the program folder's path, so messages name that.
QString SuppliedFile(const QString& name);

// The folder for what the program keeps about its own running state (the journal of open
// cards, card locks): $XDG_STATE_HOME/Velloma, by default ~/.local/state/Velloma. Created on
// first use.
QString StateFolder();

// Joins a folder and a name with "/".
QString PathIn(const QString& folder, const QString& name);
// Whether path is PathIn(folder, name), told without making it.
bool IsPathIn(const QString& path, const QString& folder, const QString& name);

// The rules above with their inputs given, for the tests.
namespace ProgramFolders {

// The installation's data folder for a program file in programDir. It is found relative to
// the program file, so a moved installation still finds it.
QString InstalledDataFolder(const QString& programDir);

// A program file counts as installed when its installation's data folder exists.
bool IsInstalled(const QString& programDir);

// The user's own data folder for Velloma (under XDG_DATA_HOME).
QString UserDataFolder();

QString Choose(
    const QString& homeOverride, const QString& programDir, const QString& userDataFolder);

QString FindSupplied(const QString& name, const QString& programFolder, const QString& dataFolder);

} // namespace ProgramFolders
