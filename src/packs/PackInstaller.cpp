#include "packs/PackInstaller.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "library/NodePaths.h"
#include "platform/ZipComponent.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

namespace PackInstaller {

namespace {

const QString InstalledSuffix = QStringLiteral("Installed");
const QString NameSuffix = QStringLiteral("Name");
const QString DateSuffix = QStringLiteral("Date");
const QString NumberSuffix = QStringLiteral("Number");
const QString Yes = QStringLiteral("Yes");

QString tr(const char* text)
{
    return QCoreApplication::translate("PackInstaller", text);
}

bool pathExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isFolderEntry(const QString& stored)
{
    return stored.endsWith(QLatin1Char('/')) || stored.endsWith(QLatin1Char('\\'));
}

// Copies through a temporary file, so a failed copy leaves an earlier copy as it was.
QString copyReplacing(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return tr("%1 could not be read: %2").arg(QDir::toNativeSeparators(from), in.errorString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return tr("%1 could not be created: %2").arg(QDir::toNativeSeparators(to), out.errorString());
    for (;;) {
        const QByteArray chunk = in.read(256 * 1024);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                return tr("%1 could not be read: %2").arg(QDir::toNativeSeparators(from), in.errorString());
            break;
        }
        if (out.write(chunk) != chunk.size())
            break; // commit reports it
    }
    if (!out.commit())
        return tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(to), out.errorString());
    return QString();
}

bool samePlace(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return a == b || (!canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath());
}

struct Extraction {
    QStringList listed;
    QSet<QString> seen; // entries the component handed over: their names were safe
    int seenFiles = 0;
};

} // namespace

QString PackPassword()
{
    return QStringLiteral(VELLOMA_PACK_PASSWORD);
}

QString FreeNumberedName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int k = 1;; ++k) {
        const QString candidate
            = PathIn(info.path(), base + QLatin1Char('(') + QString::number(k) + QLatin1Char(')') + extension);
        if (!pathExists(candidate))
            return candidate;
    }
}

Outcome Install(const QString& packFile, Clash clash)
{
    Outcome outcome;
    const QString root = NodePaths::LibraryRoot();
    if (!QDir().mkpath(root)) {
        outcome.error = tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(root));
        return outcome;
    }

    ZipComponent zip;
    zip.ZipFilename = packFile;
    zip.EncryptionPassword = PackPassword();
    zip.UnzipToFolder = root;
    zip.PreservePaths = true;
    Extraction extraction;
    zip.OnListingFile = [&](const QString& stored) { extraction.listed << stored; };
    const ZipComponent::Result listing = zip.ListZipContents();
    if (!listing) {
        outcome.error = listing.error;
        return outcome;
    }

    zip.OnZipComment = [&](const QString& comment) { outcome.displayName = comment; };
    zip.OnUnzipPreprocessingFile = [&](const QString& stored, QString& destination, bool&) {
        extraction.seen.insert(stored);
        if (!isFolderEntry(stored))
            ++extraction.seenFiles;
        if (!stored.contains(QLatin1Char('.')))
            return;
        ++outcome.count;
        if (clash == Clash::NumberedName && pathExists(destination))
            destination = FreeNumberedName(destination);
    };
    const ZipComponent::Result extracted = zip.Unzip();
    for (const QString& stored : std::as_const(extraction.listed))
        if (!extraction.seen.contains(stored))
            outcome.skipped << stored;

    // The component skips unsafe names and reports them as errors; anything beyond that
    // (an entry that reached it but was not written) is a real failure.
    const bool onlySkipped = !outcome.skipped.isEmpty() && !extraction.seen.isEmpty()
                             && extracted.processed == extraction.seenFiles;
    if (!extracted && !onlySkipped) {
        outcome.error = extracted.error;
        return outcome;
    }

    const QString copy = PathIn(root, QFileInfo(packFile).fileName());
    if (!samePlace(packFile, copy)) {
        outcome.error = copyReplacing(packFile, copy);
        if (!outcome.error.isEmpty())
            return outcome;
    }
    outcome.ok = true;
    return outcome;
}

bool WriteRecord(const QString& packFileName, const QString& displayName, int count)
{
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Written last: the pack counts as installed only once the rest of the record is there.
    return Settings::WritePackValue(packFileName, NameSuffix, displayName)
           && Settings::WritePackValue(packFileName, DateSuffix, today)
           && Settings::WritePackValue(packFileName, NumberSuffix, QString::number(count))
           && Settings::WritePackValue(packFileName, InstalledSuffix, Yes);
}

bool IsInstalled(const QString& packFileName)
{
    return Settings::ReadPackValue(packFileName, InstalledSuffix) == Yes;
}

QList<InstalledPack> InstalledPacks()
{
    QList<InstalledPack> packs;
    const QStringList files = QDir(NodePaths::LibraryRoot())
                                  .entryList({QStringLiteral("*.vlp")},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& file : files) {
        if (!IsInstalled(file))
            continue;
        packs.append({Settings::ReadPackValue(file, NameSuffix), file,
                      Settings::ReadPackValue(file, DateSuffix), Settings::ReadPackValue(file, NumberSuffix)});
    }
    return packs;
}

} // namespace PackInstaller
