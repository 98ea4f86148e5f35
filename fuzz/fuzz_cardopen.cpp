// Opens arbitrary bytes as a card file: its entries are listed, checked against the bounds and
// written as working copies into an empty folder, then the folder is emptied again.
#include "card/CardExtraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Whatever the card holds, nothing but its two working copies may land in the folder.
void CheckFolder(const QString& folder, const CardExtraction& extraction)
{
    const QStringList written
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!extraction.extracted() && !written.isEmpty())
        __builtin_trap();
    if (written.size() > 2)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    const QString cardFile = scratch.filePath(QStringLiteral("Fuzz.vlm"));
    const QString target = scratch.filePath(QStringLiteral("open"));
    QFile card(cardFile);
    if (!card.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || card.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    card.close();
    if (!QDir().mkpath(target))
        return 0;
    const CardExtraction extraction = ExtractCard(cardFile, target);
    CheckFolder(target, extraction);
    QDir(target).removeRecursively();
    QFile::remove(cardFile);
    return 0;
}
