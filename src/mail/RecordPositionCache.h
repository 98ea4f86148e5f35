#pragma once
#include <QString>

#include <array>
#include <optional>

enum class AolRecordKind { BuildNumber, VersionText };

// Where records were last found, for up to ten database files, so that later reads go
// straight to the record. Paths compare without regard to case.
class RecordPositionCache {
public:
    static constexpr int Capacity = 10;

    std::optional<quint32> position(const QString& path, AolRecordKind kind) const;
    // A new path takes the first free entry; when all are in use the oldest is dropped.
    void remember(const QString& path, AolRecordKind kind, quint32 position);

private:
    struct Entry {
        QString path;
        std::array<std::optional<quint32>, 2> positions;
        bool inUse = false;
    };

    const Entry* find(const QString& path) const;
    Entry& entryFor(const QString& path);

    std::array<Entry, Capacity> m_entries;
};
