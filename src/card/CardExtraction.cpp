#include "card/CardExtraction.h"

#include "base/ProgramFolder.h"
#include "card/CardFile.h"
#include "platform/ZipComponent.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString IniExtension = QStringLiteral(".ini");

struct CardEntries {
    bool readable = false;
    QStringList names;
};

CardEntries listEntries(const QString& cardFile)
{
    CardEntries entries;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    zip.OnListingFile = [&entries](const QString& name) {
        // Past the bound the names are not kept: the count alone makes the card damaged.
        if (entries.names.size() <= CardBounds::MaxEntries)
            entries.names.append(name);
    };
    const ZipComponent::Result listed = zip.ListZipContents();
    entries.readable = bool(listed);
    if (listed.processed > CardBounds::MaxEntries)
        entries.names.append(QString()); // over the bound
    return entries;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20;
    });
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// One working copy to be written: its entry and where it goes.
struct Planned {
    QString entry;
    QString destination;
    qint64 maxBytes = 0;
};

bool writeEntry(const QString& cardFile, const Planned& planned, QString& reason)
{
    QByteArray data;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    if (!zip.ReadEntry(planned.entry, data, planned.maxBytes)) {
        reason.clear(); // an entry that cannot be read is a damaged card
        return false;
    }
    QSaveFile out(planned.destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
}

} // namespace

bool IsCardPictureName(const QString& name)
{
    static const QStringList extensions { QStringLiteral(".bmp"), QStringLiteral(".dib"),
        QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jif"),
        QStringLiteral(".jpeg") };
    if (!isPlainFileName(name))
        return false;
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.'))).toLower();
    return name.lastIndexOf(QLatin1Char('.')) > 0 && extensions.contains(extension);
}

CardExtraction ExtractCard(const QString& cardFile, const QString& targetFolder,
    const QStringList& ownCopies, const BeforeWriting& beforeWriting)
{
    using Outcome = CardExtraction::Outcome;
    CardExtraction result;
    const CardEntries entries = listEntries(cardFile);
    if (!entries.readable)
        return result;
    if (entries.names.size() > CardBounds::MaxEntries)
        return { Outcome::Damaged, {}, {} };
    QString picture;
    for (const QString& name : entries.names) {
        // Folder entries hold no picture.
        if (!name.endsWith(QLatin1Char('/')) && !name.endsWith(IniExtension))
            picture = name;
    }
    if (picture.isEmpty())
        return result;
    if (!IsCardPictureName(picture))
        return { Outcome::Damaged, {}, {} };

    const QString ini = WithExtension(picture, IniExtension);
    QList<Planned> plan { { picture, PathIn(targetFolder, picture), CardBounds::MaxPictureBytes } };
    if (entries.names.contains(ini))
        plan.append({ ini, PathIn(targetFolder, ini), CardBounds::MaxIniBytes });
    QList<Planned> toWrite;
    for (const Planned& planned : plan) {
        if (!exists(planned.destination))
            toWrite.append(planned);
        else if (!ownCopies.contains(planned.destination))
            return { Outcome::Damaged, {}, {} };
    }

    if (beforeWriting && !beforeWriting(plan[0].destination, PathIn(targetFolder, ini)))
        return { Outcome::NotWritten, {},
            QStringLiteral("the journal of open cards could not be written") };
    QStringList written;
    for (const Planned& planned : toWrite) {
        QString reason;
        if (!writeEntry(cardFile, planned, reason)) {
            for (const QString& file : written)
                QFile::remove(file);
            return { reason.isEmpty() ? Outcome::Damaged : Outcome::NotWritten, {}, reason };
        }
        written.append(planned.destination);
    }
    result.outcome = Outcome::Extracted;
    result.pictureFile = PathIn(targetFolder, picture);
    return result;
}
