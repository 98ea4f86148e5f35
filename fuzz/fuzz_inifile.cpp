// Feeds arbitrary bytes to the card INI reader: the one-pass parse, then the keys a card is
// built from, as text, integer and yes/no, and the write of a key into that text.
#include "base/VellomaError.h"
#include "card/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void ReadCardKeys(const IniValues& ini)
{
    (void)ini.string(QStringLiteral("Main"), QStringLiteral("Artist"), QString());
    for (const QString& section : { QStringLiteral("Textbox1"), QStringLiteral("Picturebox1") }) {
        (void)ini.yes(section, QStringLiteral("Visible"), QStringLiteral("No"));
        (void)ini.string(section, QStringLiteral("Text"), QString());
        try {
            (void)ini.integer(section, QStringLiteral("Left"), 0);
        } catch (const VellomaError&) {
            // Text that is not an integer is the reader's answer, not a fault.
        }
    }
}

// Writing rewrites the file around the key: every other byte must stay.
void WriteKey(const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("card.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    WriteIniString(path, QStringLiteral("Textbox1"), QStringLiteral("Left"), QStringLiteral("7"));
    if (IniValues::fromFile(path).string(
            QStringLiteral("Textbox1"), QStringLiteral("Left"), QString())
        != QLatin1String("7"))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadCardKeys(IniValues::fromData(bytes));
    WriteKey(bytes);
    return 0;
}
