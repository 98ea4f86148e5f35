#pragma once
#include "card/IniFile.h"

// What one change did to an INI: every key it touched with its value before and after
// (std::nullopt where the key was missing). Undoing writes the values before, redoing the
// values after; nothing else in the file is touched.
class IniChanges {
public:
    struct Key {
        QString section;
        QString key;
        std::optional<QByteArray> before;
        std::optional<QByteArray> after;
    };

    IniChanges() = default;
    // The keys whose values differ between the two states of one file.
    static IniChanges between(const IniKeyMap& before, const IniKeyMap& after);

    bool isEmpty() const { return m_keys.isEmpty(); }
    const QMap<QString, Key>& keys() const { return m_keys; }
    // Adds a change made after this one: the result goes from this one's before to the later
    // one's after. Keys that end where they started are dropped.
    void append(const IniChanges& later);

    QList<IniWrite> undoWrites() const;
    QList<IniWrite> redoWrites() const;

private:
    QMap<QString, Key> m_keys; // by case-folded section and key
};
