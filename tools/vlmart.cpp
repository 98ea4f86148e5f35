// vlmart: draws the program's pictures from their descriptions (tools/art/ArtCanvas.h).
//   vlmart render DESCRIPTION OUTPUT [--size W H]   one picture; the output's extension
//                                                   (.png .jpg .bmp .gif) picks the format
//   vlmart dir SOURCE OUTFOLDER [--scales 1,2]      every NAME.EXT.art of SOURCE as NAME.EXT;
//                                                   scale 2 also writes NAME@2x.EXT
//   vlmart cards SOURCE OUTFOLDER                   a card source tree: each X.art in a .vlm
//                                                   folder becomes X.jpg, other files are copied;
//                                                   other .art files are parts, names with a
//                                                   leading "." are left out
#include "art/ArtCanvas.h"
#include "art/ArtValues.h"
#include "art/GifWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

void Fail(const QString& text)
{
    throw ArtError{text};
}

QImage Draw(const QString& description, QSize size = QSize())
{
    ArtScript script;
    QString error;
    if (!ReadArtScript(description, script, &error))
        Fail(error);
    try {
        return ArtCanvas::Render(script, size);
    } catch (const ArtError& problem) {
        Fail(description + QStringLiteral(": ") + problem.text);
    }
    return QImage();
}

// Pictures without transparency are laid on white: JPEG, BMP and GIF have none.
void Save(const QImage& image, const QString& output)
{
    QDir().mkpath(QFileInfo(output).path());
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QLatin1String("gif")) {
        if (!WriteGif(image, output))
            Fail(QStringLiteral("cannot write %1").arg(output));
        return;
    }
    QImage flat = image;
    if (suffix != QLatin1String("png")) {
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        flat = flat.convertToFormat(QImage::Format_RGB888);
    }
    QImageWriter writer(output);
    if (suffix == QLatin1String("jpg"))
        writer.setQuality(92);
    if (!writer.write(flat))
        Fail(QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
}

void RenderDir(const QString& source, const QString& target, const QList<double>& scales)
{
    const QStringList files = QDir(source).entryList({QStringLiteral("*.art")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString description = QDir(source).filePath(file);
        const QFileInfo output(QDir(target).filePath(file.chopped(4)));
        const QImage natural = Draw(description);
        for (double scale : scales) {
            if (scale == 1)
                Save(natural, output.filePath());
            else
                Save(Draw(description, (QSizeF(natural.size()) * scale).toSize()),
                     output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral("@%1x.").arg(scale)
                         + output.suffix());
        }
    }
}

void RenderCards(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isDir())
        Fail(QStringLiteral("%1 does not exist").arg(source));
    QDir(target).removeRecursively(); // no card of an earlier build stays behind
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(source).relativeFilePath(file);
        const QString output = QDir(target).filePath(relative);
        if (relative.startsWith(QLatin1Char('.')) || relative.contains(QLatin1String("/.")))
            continue;
        if (file.endsWith(QLatin1String(".art"))) {
            // Descriptions outside card folders are parts that cards include.
            if (QFileInfo(file).path().endsWith(QLatin1String(".vlm")))
                Save(Draw(file), output.chopped(4) + QStringLiteral(".jpg"));
        } else {
            QDir().mkpath(QFileInfo(output).path());
            if (!QFile::copy(file, output))
                Fail(QStringLiteral("cannot copy %1").arg(file));
        }
    }
}

int Run(const QStringList& arguments)
{
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("render") && (arguments.size() == 4 || arguments.size() == 7)) {
        QSize size;
        if (arguments.size() == 7 && arguments.at(4) == QLatin1String("--size"))
            size = QSize(arguments.at(5).toInt(), arguments.at(6).toInt());
        Save(Draw(arguments.at(2), size), arguments.at(3));
        return 0;
    }
    if (mode == QLatin1String("dir") && (arguments.size() == 4 || arguments.size() == 6)) {
        QList<double> scales{1};
        if (arguments.size() == 6 && arguments.at(4) == QLatin1String("--scales"))
            scales = ArtValues::Numbers(arguments.at(5));
        RenderDir(arguments.at(2), arguments.at(3), scales);
        return 0;
    }
    if (mode == QLatin1String("cards") && arguments.size() == 4) {
        RenderCards(arguments.at(2), arguments.at(3));
        return 0;
    }
    std::fputs("usage: vlmart render DESCRIPTION OUTPUT [--size W H]\n"
               "       vlmart dir SOURCE OUTFOLDER [--scales 1,2]\n"
               "       vlmart cards SOURCE OUTFOLDER\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const ArtError& error) {
        std::fprintf(stderr, "vlmart: %s\n", qPrintable(error.text));
        return 1;
    }
}
