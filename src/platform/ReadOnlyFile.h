#pragma once
#include "platform/FileDescriptor.h"
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A file opened for reading with the least work: one open and one look, then reads at given
// offsets. Closed with the object.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);

    // -1 when it could not be opened or is no regular file.
    qint64 size() const { return m_size; }
    // What the look at the opened file found; none when it could not be opened or looked at.
    const std::optional<FileIdentity>& identity() const { return m_identity; }
    // Exactly length bytes at offset, or nothing.
    std::optional<QByteArray> read(qint64 offset, qint64 length) const;

private:
    bool m_linked = false; // the name is a symbolic link; set as m_descriptor is opened
    FileDescriptor m_descriptor;
    qint64 m_size = -1;
    std::optional<FileIdentity> m_identity;
};
