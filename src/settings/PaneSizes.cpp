/*
 * Moves single pane extents between splitters and the settings as decimal texts. Saving reads the
 * live sizes, while restoring sets one pane and rescales its siblings around it. A restore can run
 * before the layout has, because size hints then stand in for sizes that are still all zero.
 */
#include "settings/PaneSizes.h"

#include "base/StrToInt.h"

#include <QSplitter>

#include <numeric>

namespace {

QList<int> CurrentSizes(const QSplitter* splitter)
{
    QList<int> sizes = splitter->sizes();
    if (std::accumulate(sizes.begin(), sizes.end(), 0) > 0)
        return sizes;
    // Not laid out yet: start from each pane's preferred extent.
    for (int i = 0; i < splitter->count(); ++i) {
        const QSize hint = splitter->widget(i)->sizeHint();
        sizes[i] = splitter->orientation() == Qt::Horizontal ? hint.width() : hint.height();
    }
    return sizes;
}

void SetPaneExtent(QSplitter* splitter, int index, int extent)
{
    QList<int> sizes = CurrentSizes(splitter);
    if (index < 0 || index >= sizes.size())
        return;
    // The other panes share what the pane gives up or takes, so the total stays.
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    const int others = total - sizes[index];
    const int rest = std::max(0, total - extent);
    // Siblings keep their proportions: with 200, 300 and 500, setting pane 0 to 400 leaves 600 to
    // share, giving 225 and 375. If they were all zero they split the rest evenly; a lone pane
    // never reaches that division.
    for (int i = 0; i < sizes.size(); ++i) {
        if (i != index)
            sizes[i] = others > 0 ? sizes[i] * rest / others : rest / (sizes.size() - 1);
    }
    sizes[index] = extent;
    splitter->setSizes(sizes);
}

} // namespace

void SavePaneSizes(const QList<KeptPane>& panes)
{
    for (const KeptPane& pane : panes) {
        const QList<int> sizes = pane.splitter->sizes();
        if (pane.index < sizes.size())
            pane.value.write(QString::number(sizes.at(pane.index)));
    }
}

void RestorePaneSizes(const QList<KeptPane>& panes)
{
    for (const KeptPane& pane : panes) {
        const QString stored = pane.value.read();
        if (!stored.isEmpty())
            SetPaneExtent(pane.splitter, pane.index, StrToInt(stored));
    }
}
