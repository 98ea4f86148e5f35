// Reads one entry of arbitrary bytes with the fast reader and through libzip: where the fast
// reader answers, libzip must read the same bytes.
#include "platform/PlainZipEntry.h"
#include "platform/ZipComponent.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    static const QString cardFile = scratch.filePath(QStringLiteral("Fuzz.vlm"));
    const QString entry = QStringLiteral("Fuzz.ini");
    constexpr qint64 Limit = 64 * 1024;
    QFile card(cardFile);
    if (!card.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || card.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    card.close();
    const std::optional<QByteArray> fast = ReadPlainZipEntry(cardFile, entry, Limit);
    if (!fast)
        return 0;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    QByteArray read;
    if (!zip.ReadEntry(entry, read, Limit) || read != *fast)
        __builtin_trap();
    return 0;
}
