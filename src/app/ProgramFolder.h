#pragma once
#include <QString>

// The folder of the program file, without a trailing separator. VELLOMA_HOME overrides it
// (tests, and installations whose program folder is read-only).
QString ProgramFolder();

// Joins a folder and a name with "/".
QString PathIn(const QString& folder, const QString& name);
