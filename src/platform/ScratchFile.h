#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writes a file the program can make again at will (a rendered picture, a cache): aside under a
// temporary name, then moved to path in place of the old one, so a reader finds a whole file
// or none; but not waited for on the disk, since the wait would be most of the cost. False when
// write returns false or the file cannot be written; no temporary is left behind.
[[nodiscard]] bool WriteScratchFile(
    const QString& path, const std::function<bool(QIODevice& device)>& write);

// The whole of such a file, read with the least work; none when it is missing, cannot be read or
// holds more than maxBytes.
[[nodiscard]] std::optional<QByteArray> ReadScratchFile(const QString& path, qint64 maxBytes);
