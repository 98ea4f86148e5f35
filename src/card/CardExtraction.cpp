/*
 * Turns a card archive into working copies in a folder in two stages: the entries are read whole
 * into memory and checked, and only then is anything written. ReadCardContent is the common way
 * in: ExtractCard, IsSoundCard and DecodePictureAhead call it and go on only when its outcome is
 * Extracted. ExtractCard then plans the destinations, refuses to write over files it was not told
 * are its own, asks beforeWriting, and writes the copies side by side, removing those written when
 * another fails.
 */
#include "card/CardExtraction.h"

#include "base/ProgramFolder.h"
#include "base/RunApart.h"
#include "card/CardFile.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardExtraction)
};

} // namespace

namespace {

// Compared with its case: an entry "a.INI" is a candidate for the picture, and if it is the last
// one the card is Damaged, since that is no picture extension.
const QString IniExtension = QStringLiteral(".ini");

struct EntryList {
    bool readable = false;
    QStringList names;
};

EntryList listEntries(const QString& cardFile)
{
    EntryList entries;
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    // The test is <=, so with a bound of 8 a ninth name is still kept: a list of nine is how the
    // caller sees that there were too many.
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

// Keeps an entry's name from leading out of the target folder: both slashes are refused whatever
// the platform, and the leading dot test covers ".." as well. The 255 counts UTF-16 units, not
// bytes.
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20;
    });
}

// QFileInfo::exists follows links and is false for one whose target is gone, so the link itself is
// asked about too; otherwise its name would pass for free.
bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// One working copy to be written: where it goes and what it holds.
struct Planned {
    QString destination;
    // Points into the CardContent that ExtractCard holds, which must stay unchanged until the last
    // write has ended.
    const QByteArray* data = nullptr;
};

// QSaveFile writes to a temporary file and renames it on commit, so a failure at any of the three
// steps leaves nothing at the destination.
bool writeCopy(const Planned& planned, QString& reason)
{
    QSaveFile out(planned.destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(*planned.data) != planned.data->size()
        || !out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
}

bool readEntry(const QString& cardFile, const QString& name, qint64 maxBytes, QByteArray& data)
{
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    return bool(zip.ReadEntry(name, data, maxBytes));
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
    // "a.JPG" gives ".jpg" and passes; "jpg" has no dot, so lastIndexOf is -1 and the first test
    // refuses it.
    return name.lastIndexOf(QLatin1Char('.')) > 0 && extensions.contains(extension);
}

CardContent ReadCardContent(const QString& cardFile)
{
    using Outcome = CardExtraction::Outcome;
    CardContent content;
    const EntryList entries = listEntries(cardFile);
    if (!entries.readable)
        return content;
    // Set ahead of the checks, so that each early return below reports Damaged unless it says
    // otherwise; Extracted is set only at the very end.
    content.outcome = Outcome::Damaged;
    if (entries.names.size() > CardBounds::MaxEntries)
        return content;
    // No break, as the last candidate wins: "a.jpg", "a.ini", "b.png" picks "b.png", whose
    // extension is not allowed, so the card is Damaged although "a.jpg" is there.
    for (const QString& name : entries.names) {
        // Folder entries hold no picture.
        if (!name.endsWith(QLatin1Char('/')) && !name.endsWith(IniExtension))
            content.pictureName = name;
    }
    if (content.pictureName.isEmpty()) {
        content.outcome = Outcome::NoPicture;
        return content;
    }
    if (!IsCardPictureName(content.pictureName)
        || !readEntry(cardFile, content.pictureName, CardBounds::MaxPictureBytes, content.picture))
        return content;
    const QString ini = WithExtension(content.pictureName, IniExtension);
    // Only the INI entry named after the picture counts; one of another name is ignored, and
    // having none is no error.
    if (entries.names.contains(ini)) {
        if (!readEntry(cardFile, ini, CardBounds::MaxIniBytes, content.ini))
            return content;
        content.iniName = ini;
    }
    content.outcome = Outcome::Extracted;
    return content;
}

bool IsSoundCard(const QString& cardFile)
{
    const CardContent content = ReadCardContent(cardFile);
    // Fitted into a few pixels, the decoders that can skip most of the work.
    return content.outcome == CardExtraction::Outcome::Extracted
        && !PictureIO::LoadFromData(content.picture, content.pictureName, QSize(16, 16)).isNull();
}

void DecodePictureAhead(const QString& cardFile)
{
    // The ticket is taken here, on the calling thread, not when the worker gets to run. An
    // exception leaving the task would end the program, hence the catch inside it.
    QThreadPool::globalInstance()->start([cardFile, ticket = PictureIO::DecodeAheadTicket()] {
        try {
            const CardContent content = ReadCardContent(cardFile);
            if (content.outcome == CardExtraction::Outcome::Extracted)
                PictureIO::DecodeAhead(content.picture, content.pictureName, ticket);
        } catch (const std::exception&) {
            // Out of memory: the picture is decoded when the card opens, as without it.
        }
    });
}

CardExtraction ExtractCard(const QString& cardFile, const QString& targetFolder,
    const QStringList& ownCopies, const BeforeWriting& beforeWriting)
{
    using Outcome = CardExtraction::Outcome;
    const CardContent content = ReadCardContent(cardFile);
    if (content.outcome != Outcome::Extracted)
        return { content.outcome, {}, {} };

    const QString pictureFile = PathIn(targetFolder, content.pictureName);
    // Worked out even when the card has no INI entry, because beforeWriting is given both paths.
    const QString iniFile = PathIn(targetFolder, WithExtension(content.pictureName, IniExtension));
    QList<Planned> plan { { pictureFile, &content.picture } };
    if (!content.iniName.isEmpty())
        plan.append({ iniFile, &content.ini });
    // Holds only destinations where nothing exists yet. The whole plan is checked before the first
    // write, so a refusal has nothing to undo.
    QList<Planned> toWrite;
    for (const Planned& planned : plan) {
        if (!exists(planned.destination))
            toWrite.append(planned);
        else if (!ownCopies.contains(planned.destination))
            // Never written over: the user can move it out of the way.
            return { Outcome::NotWritten, {},
                Tr::tr("a file named \"%1\" is already there")
                    .arg(QFileInfo(planned.destination).fileName()) };
    }

    if (beforeWriting && !beforeWriting(pictureFile, iniFile))
        return { Outcome::NotWritten, {},
            Tr::tr("the journal of open cards could not be written") };
    // The copies wait for the disk at once, which the file system then takes in one go; each
    // gives why it failed, or nothing.
    const auto write = [](const Planned& planned) {
        QString reason;
        return writeCopy(planned, reason) ? QString() : reason;
    };
    std::vector<Apart<QString>> apart;
    // Starts at 1: the first copy is written on this thread. The tasks refer to the local write,
    // so each must be waited for before this function returns.
    for (qsizetype i = 1; i < toWrite.size(); ++i)
        apart.push_back(RunApart([&write, planned = toWrite.at(i)] { return write(planned); }));
    // Kept in the order of toWrite, so that reasons.at(i) belongs to toWrite.at(i). With nothing
    // to write, the one empty reason stands for success.
    QStringList reasons { toWrite.isEmpty() ? QString() : write(toWrite.first()) };
    for (Apart<QString>& written : apart)
        reasons.append(written.get());
    const auto failed = std::find_if(
        reasons.cbegin(), reasons.cend(), [](const QString& reason) { return !reason.isEmpty(); });
    if (failed != reasons.cend()) {
        // An empty reason marks a copy that was written and must go again. Own copies found in
        // place never entered toWrite, so unsaved edits in them survive.
        for (qsizetype i = 0; i < toWrite.size(); ++i)
            if (reasons.at(i).isEmpty())
                QFile::remove(toWrite.at(i).destination);
        return { Outcome::NotWritten, {}, *failed };
    }
    return { Outcome::Extracted, pictureFile, {} };
}
