#pragma once
#include "card/CardInfoCache.h"
#include "card/KeptCardInfo.h"
#include "common/CardFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

// Cards like the welcome cards, for benchmarks of big libraries: JPEG pictures of 20 to 50 KB,
// INIs with an artist, keywords and 2 to 6 boxes, the whole card deflated.

// Eight photo-like pictures, each a little busier (and larger) than the one before.
inline QList<QByteArray> BenchPictures()
{
    QList<QByteArray> pictures;
    for (int n = 0; n < 8; ++n) {
        QImage image(400, 300, QImage::Format_RGB32);
        QRandomGenerator random(quint32(n + 1));
        const int noise = 6 + n * 3;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x / 2 + int(random.bounded(noise))) % 256,
                    (y / 2 + int(random.bounded(noise))) % 256, (x + y + n * 30) % 256);
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(80);
        writer.write(image);
        pictures << buffer.data();
    }
    return pictures;
}

// Every tenth card has "Summer" among its keywords.
inline QByteArray BenchIni(int number)
{
    QByteArray ini = "[Main]\r\nArtist=Artist " + QByteArray::number(number % 37) + "\r\nKeywords="
        + (number % 10 == 0 ? "birthday, Summer, flowers" : "birthday, flowers, cake") + "\r\n";
    const int boxes = 2 + number % 5;
    for (int box = 1; box <= boxes; ++box) {
        const QByteArray kind = box % 3 == 0 ? "Picturebox" : "Textbox";
        ini += "[" + kind + QByteArray::number(box) + "]\r\nVisible=Yes\r\nLeft="
            + QByteArray::number(20 + box * 10) + "\r\nTop=" + QByteArray::number(30 + box * 40)
            + "\r\nWidth=300\r\nHeight=60\r\nFont Name=Arial\r\nFont Size=14\r\nText=Happy "
              "birthday, with love from all of us|r|nHave a wonderful day\r\n";
    }
    return ini;
}

inline QString BenchCardName(int number)
{
    return QStringLiteral("card%1.vlm").arg(number, 5, 10, QLatin1Char('0'));
}

// count cards card00000.vlm... in folder; returns their paths.
inline QStringList MakeBenchCards(const QString& folder, int count, int firstNumber = 0)
{
    static const QList<QByteArray> pictures = BenchPictures();
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const int number = firstNumber + i;
        const QString path = folder + QLatin1Char('/') + BenchCardName(number);
        const QString base = BenchCardName(number).chopped(4);
        MakeArchive(path,
            { { base + QStringLiteral(".jpg"), pictures.at(number % pictures.size()) },
                { base + QStringLiteral(".ini"), BenchIni(number) } },
            true);
        paths << path;
    }
    return paths;
}

// Cards written in the last seconds are never taken from the card-info cache: wait until these
// count as settled.
inline void LetCardsSettle()
{
    QThread::sleep(3);
}

// Forgets every card-info cache file and cache kept in memory, so the next listing or search
// reads every card.
inline void ForgetCardInfo()
{
    FolderCardInfo::WaitForWrites(); // or one still on its way would be found
    KeptCardInfo::instance().forget();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Velloma/cardinfo"))
        .removeRecursively();
}
