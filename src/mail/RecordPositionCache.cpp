/*
 * Keeps a small table of record positions by file path, filled from the front and searched in
 * order; both public methods go through find, so they agree on what counts as the same path.
 */
#include "mail/RecordPositionCache.h"

#include <algorithm>

const RecordPositionCache::Entry* RecordPositionCache::find(const QString& path) const
{
    for (const Entry& entry : m_entries) {
        if (entry.inUse && entry.path.compare(path, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

RecordPositionCache::Entry& RecordPositionCache::entryFor(const QString& path)
{
    if (const Entry* known = find(path))
        return const_cast<Entry&>(*known);
    auto free
        = std::find_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.inUse; });
    // The oldest entry is at index 0. For an eleventh path, entries 1 to 9 move to 0 to 8 and the
    // new one takes index 9. Updating a known path does not move it, so age means first use.
    if (free == m_entries.end()) {
        std::move(m_entries.begin() + 1, m_entries.end(), m_entries.begin());
        free = m_entries.end() - 1;
    }
    *free = Entry { path, {}, true };
    return *free;
}

std::optional<quint32> RecordPositionCache::position(const QString& path, AolRecordKind kind) const
{
    const Entry* entry = find(path);
    return entry ? entry->positions[size_t(kind)] : std::nullopt;
}

void RecordPositionCache::remember(const QString& path, AolRecordKind kind, quint32 position)
{
    entryFor(path).positions[size_t(kind)] = position;
}
