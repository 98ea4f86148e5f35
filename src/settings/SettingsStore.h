#pragma once
#include <QString>

// The settings store: text values in two hives. A key path "\Software\<Org>\<App>\<rest>"
// followed by a section names a group of the hive file of <Org>/<App>. Every call opens the
// file, reads or writes, syncs and closes; nothing is cached. Reads of anything missing or
// unreadable give the empty text; writes report failure only through their result.

// The product key every setting of the program lives under.
extern const QString ProductKey;

bool WriteSetting(const QString& keyPath, const QString& section, const QString& valueName,
    const QString& value, bool useMachineHive);

QString ReadSetting(
    const QString& keyPath, const QString& section, const QString& valueName, bool useMachineHive);
