#pragma once
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads one entry of a small, plain ZIP archive with the least work: one read of the end of the
// file, at most two of the entry, and zlib. It finds the entry the way ZipComponent::ReadEntry
// looks first (the first whose stored name, read as UTF-8 or Windows-1252, equals name) and
// answers only where that read would give the same bytes: a single central directory without
// ZIP64, entries that are neither encrypted nor other than stored or deflated, sizes and CRC
// that check out and fit maxBytes. Anything else, including every failure, is "not handled"
// (nullopt): the caller then asks ZipComponent, which gives the answer and its reason.
// openedAs, when given, learns what a look at the file found as it was opened, before any read
// (none when it could not be opened or looked at), whether the entry is handled or not.
[[nodiscard]] std::optional<QByteArray> ReadPlainZipEntry(const QString& archive,
    const QString& name, qint64 maxBytes, std::optional<FileIdentity>* openedAs = nullptr);
