#pragma once
#include <QString>

// Rules for names the user types for folders and cards.
namespace TypedNames {

// A name that stays one entry of its folder: not empty, not "." or "..", without "/" (it
// would reach another folder), "\" (tree node paths are joined with it, so the folder could
// not be found again) or ";" (a path list could not carry it).
bool IsPlainName(const QString& name);

// True when anything is at path, a symbolic link whose target is gone included.
bool Exists(const QString& path);

// path with its leading folder `from` replaced by `to`; path itself when it is not there.
QString Relocated(const QString& path, const QString& from, const QString& to);

} // namespace TypedNames
