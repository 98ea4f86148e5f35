/*
 * Compares two key maps of an INI and keeps the differing keys with both values, folds later
 * differences into earlier ones, and turns the result into writes for undo or redo. Keys are
 * matched by the maps' folded names, while the writes carry the names as spelt.
 */
#include "card/IniChanges.h"

namespace {

std::optional<QByteArray> ValueIn(const IniKeyMap& map, const QString& name)
{
    const auto found = map.constFind(name);
    return found == map.constEnd() ? std::nullopt : std::optional(found->value);
}

} // namespace

IniChanges IniChanges::between(const IniKeyMap& before, const IniKeyMap& after)
{
    IniChanges changes;
    // A name in both maps comes twice; the second time it is already recorded or its values are
    // equal again.
    const QStringList names = before.keys() + after.keys();
    for (const QString& name : names) {
        if (changes.m_keys.contains(name))
            continue;
        const std::optional<QByteArray> was = ValueIn(before, name);
        const std::optional<QByteArray> is = ValueIn(after, name);
        if (was == is)
            continue;
        // A key put back is spelt as it was; a new one as it was written.
        const IniEntry named = was ? before.value(name) : after.value(name);
        changes.m_keys.insert(name, { named.section, named.key, was, is });
    }
    return changes;
}

void IniChanges::append(const IniChanges& later)
{
    for (auto key = later.m_keys.cbegin(); key != later.m_keys.cend(); ++key) {
        // A change from 1 to 2 followed by 2 to 3 becomes 1 to 3; followed by 2 to 1 it leaves no
        // entry.
        const auto mine = m_keys.find(key.key());
        if (mine == m_keys.end())
            m_keys.insert(key.key(), *key);
        else if (mine->before == key->after)
            m_keys.erase(mine);
        else
            mine->after = key->after;
    }
}

QList<IniWrite> IniChanges::undoWrites() const
{
    // A value of std::nullopt makes WriteIniValues() delete the key, which is how an added key is
    // undone.
    QList<IniWrite> writes;
    for (const Key& key : m_keys)
        writes.append({ key.section, key.key, key.before });
    return writes;
}

QList<IniWrite> IniChanges::redoWrites() const
{
    QList<IniWrite> writes;
    for (const Key& key : m_keys)
        writes.append({ key.section, key.key, key.after });
    return writes;
}
