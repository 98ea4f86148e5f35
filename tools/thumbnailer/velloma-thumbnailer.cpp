// velloma-thumbnailer -s SIZE CARD OUT: writes the picture of a card file as a PNG that fits
// within SIZE by SIZE pixels, for file managers (velloma.thumbnailer tells them how to run
// it). Exits with 0 once the PNG is written; on any failure it writes nothing, says why on
// standard error and exits with 1.
#include "card/CardPicture.h"
#include "platform/PngFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// File managers ask for 128 to 1024 pixels; more than that is no thumbnail.
constexpr int MaxSize = 1024;
constexpr int DefaultSize = 256;

int failWith(const QString& text)
{
    std::fprintf(stderr, "velloma-thumbnailer: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the picture of a Velloma card as a PNG thumbnail."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("s"),
        QStringLiteral("Fit the thumbnail within SIZE by SIZE pixels (%1 unless given).")
            .arg(DefaultSize),
        QStringLiteral("SIZE"), QString::number(DefaultSize));
    parser.addOption(sizeOption);
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The card file (.vlm)."));
    parser.addPositionalArgument(
        QStringLiteral("output"), QStringLiteral("The PNG file to write."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return failWith(QStringLiteral("give a card file and the PNG file to write."));
    bool isNumber = false;
    const int size = parser.value(sizeOption).toInt(&isNumber);
    if (!isNumber || size < 1 || size > MaxSize)
        return failWith(QStringLiteral("the size must be a number from 1 to %1.").arg(MaxSize));

    QString error;
    const QImage picture = CardPicture::Read(files[0], QSize(size, size), &error);
    if (picture.isNull())
        return failWith(
            error.isEmpty() ? QStringLiteral("%1 has no picture.").arg(files[0]) : error);
    if (!SavePngFile(picture, files[1], &error))
        return failWith(error);
    return 0;
}
