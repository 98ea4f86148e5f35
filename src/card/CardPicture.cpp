/*
 * Finds the picture entry of a card's archive and decodes it to the size asked for. The checks run
 * from cheap to costly: the file's size, then the list of entries, then the entry's name and
 * declared size, and only after those is it inflated and decoded. A step that fails returns a null
 * image with its reason in error.
 */
#include "card/CardPicture.h"

#include "card/CardFile.h"
#include "platform/PictureIO.h"
#include "platform/ZipComponent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CardPicture {
namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardPicture)
};

QImage fail(QString* error, const QString& text)
{
    *error = text;
    return QImage();
}

const ZipComponent::EntryInfo* pictureEntry(const QList<ZipComponent::EntryInfo>& entries)
{
    // Searched from the back, so the last of several candidates wins. The pointer goes into
    // entries, which must outlive it.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (MayBePictureEntry(entry->storedName))
            return &*entry;
    }
    return nullptr;
}

} // namespace

QImage Read(const QString& cardFile, QSize fitWithin, QString* error)
{
    error->clear();
    const QString shown = QDir::toNativeSeparators(cardFile);
    if (QFileInfo(cardFile).size() > MaxCardBytes)
        return fail(error, Tr::tr("%1 is larger than any card.").arg(shown));
    ZipComponent zip;
    zip.ZipFilename = cardFile;
    QList<ZipComponent::EntryInfo> entries;
    const ZipComponent::Result listed = zip.ListEntries(entries, MaxEntries);
    if (!listed)
        return fail(error, listed.error);
    const ZipComponent::EntryInfo* picture = pictureEntry(entries);
    if (!picture)
        return QImage();
    if (picture->refused || !PictureIO::IsReadableExtension(picture->storedName))
        return fail(error, Tr::tr("%1 holds no picture of a known kind.").arg(shown));
    if (picture->declaredSize > MaxPictureBytes)
        return fail(error, Tr::tr("The picture of %1 is too large.").arg(shown));
    QByteArray data;
    // The declared size is only what the archive says, so the limit is given again for the
    // inflating itself.
    const ZipComponent::Result read = zip.ReadEntry(picture->storedName, data, MaxPictureBytes);
    if (!read)
        return fail(error, read.error);
    return PictureIO::LoadFromData(data, picture->storedName, fitWithin, error);
}

} // namespace CardPicture
