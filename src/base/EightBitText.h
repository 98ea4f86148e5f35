#pragma once
#include <QByteArrayView>
#include <QString>

// Text in files from other programs: UTF-8 when the bytes are valid UTF-8 (a leading byte
// order mark dropped), else the Windows code page the card format was written in
// (Windows-1252), so quotes, dashes and the euro sign of old cards and packs read right.
QString DecodeEightBitText(QByteArrayView bytes);
