#include "library/CardListOrder.h"

#include <cstring>

namespace CardListOrder {

const QString ViewThumbnails = QStringLiteral("View Thumbnails");
const QString MoreCards = QStringLiteral("More Cards and Stationery");

bool Before(EntryKind aKind, const QString& aCaption, EntryKind bKind, const QString& bCaption)
{
    if (aKind == EntryKind::MoreCards)
        return false;
    if (bKind == EntryKind::MoreCards)
        return true;
    if (aKind == EntryKind::ViewThumbnails)
        return bKind != EntryKind::ViewThumbnails;
    if (bKind == EntryKind::ViewThumbnails)
        return false;
    // Bytes compared as unsigned: all capitals before all small letters.
    const QByteArray a = aCaption.toLocal8Bit();
    const QByteArray b = bCaption.toLocal8Bit();
    const int common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.constData(), b.constData(), size_t(common));
    return order != 0 ? order < 0 : a.size() < b.size();
}

QString SizeText(qint64 bytes)
{
    const qint64 thousands = bytes / 1000;
    return thousands == 0 ? QStringLiteral("<1KB")
                          : QString::number(thousands) + QStringLiteral("KB");
}

} // namespace CardListOrder
