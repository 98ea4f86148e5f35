#include "library/CardListOrder.h"

#include <QCoreApplication>

#include <cstring>

namespace CardListOrder {

QString ViewThumbnails()
{
    return QCoreApplication::translate("CardListOrder", "View Thumbnails");
}

QString MoreCards()
{
    return QCoreApplication::translate("CardListOrder", "More Cards and Stationery");
}

SortKey KeyOf(EntryKind kind, const QString& caption)
{
    return { kind, caption.toLocal8Bit() };
}

bool Before(const SortKey& a, const SortKey& b)
{
    if (a.kind == EntryKind::MoreCards)
        return false;
    if (b.kind == EntryKind::MoreCards)
        return true;
    if (a.kind == EntryKind::ViewThumbnails)
        return b.kind != EntryKind::ViewThumbnails;
    if (b.kind == EntryKind::ViewThumbnails)
        return false;
    // Bytes compared as unsigned: all capitals before all small letters.
    const qsizetype common = std::min(a.caption.size(), b.caption.size());
    const int order = std::memcmp(a.caption.constData(), b.caption.constData(), size_t(common));
    return order != 0 ? order < 0 : a.caption.size() < b.caption.size();
}

QString SizeText(qint64 bytes)
{
    const qint64 thousands = bytes / 1000;
    return thousands == 0 ? QStringLiteral("<1KB")
                          : QString::number(thousands) + QStringLiteral("KB");
}

} // namespace CardListOrder
