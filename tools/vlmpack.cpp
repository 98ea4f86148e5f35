// vlmpack: makes a greeting card pack (.vlp) from a source tree of card files and card
// sources, encrypted with the pack password of this build. See PackBuilder.h for the layout.
#include "BuildConfig.h"
#include "PackBuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a Velloma greeting card pack from a folder tree."));
    parser.addHelpOption();
    const QCommandLineOption name({ QStringLiteral("n"), QStringLiteral("name") },
        QStringLiteral("The pack's display name (its archive comment)."),
        QStringLiteral("display name"));
    parser.addOption(name);
    parser.addPositionalArgument(
        QStringLiteral("source"), QStringLiteral("Folder tree of the pack's cards."));
    parser.addPositionalArgument(
        QStringLiteral("pack"), QStringLiteral("The pack file to write (.vlp)."));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    const QString error = PackBuilder::BuildPack(arguments.at(0), arguments.at(1),
        parser.value(name), QStringLiteral(VELLOMA_PACK_PASSWORD));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vlmpack: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
