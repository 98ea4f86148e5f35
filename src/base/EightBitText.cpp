#include "base/EightBitText.h"

#include <QStringDecoder>

QString DecodeEightBitText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252", QStringDecoder::Flag::Stateless);
    // Latin-1 matches Windows-1252 outside 0x80-0x9F; a Qt built without ICU or iconv
    // lacks the code page, and keeping every other byte readable beats refusing the text.
    return windows.isValid() ? windows.decode(bytes) : QString::fromLatin1(bytes);
}
