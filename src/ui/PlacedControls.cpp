#include "ui/PlacedControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// Only plain containers hold placed controls; the parts of a list or a combo box are the
// control's own business.
bool HoldsPlacedControls(const QWidget* widget)
{
    const QMetaObject* kind = widget->metaObject();
    return !widget->layout()
        && (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject
            || kind == &QGroupBox::staticMetaObject || widget->isWindow());
}

QList<QWidget*> PlacedChildren(const QWidget* container)
{
    QList<QWidget*> placed;
    if (!HoldsPlacedControls(container))
        return placed;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            placed.append(child);
    }
    return placed;
}

// The far corner of what the controls cover, as a size from the container's origin.
QSize Reach(const QList<QWidget*>& controls)
{
    QSize reach;
    for (const QWidget* control : controls)
        reach = reach.expandedTo(
            QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    return reach;
}

// What a control's caption needs; a wrapped text keeps its width and needs the height for it.
QSize CaptionSize(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap())
            return { 0, label->heightForWidth(label->width()) };
        return label->sizeHint();
    }
    if (qobject_cast<const QAbstractButton*>(control))
        return control->sizeHint();
    if (qobject_cast<const QGroupBox*>(control))
        return control->minimumSizeHint();
    // A list of fixed choices shows its longest; typed text scrolls and needs no more room.
    if (const auto* choices = qobject_cast<const QComboBox*>(control))
        return choices->isEditable() ? QSize() : QSize(choices->sizeHint().width(), 0);
    return {};
}

struct Axis {
    int (*start)(const QRect&);
    int (*end)(const QRect&);
    Qt::Orientation orientation;
};

constexpr Axis Across { [](const QRect& r) { return r.left(); },
    [](const QRect& r) { return r.right(); }, Qt::Horizontal };
constexpr Axis Down { [](const QRect& r) { return r.top(); },
    [](const QRect& r) { return r.bottom(); }, Qt::Vertical };

const Axis& Other(const Axis& axis)
{
    return axis.orientation == Qt::Horizontal ? Down : Across;
}

bool Overlap(const QRect& a, const QRect& b, const Axis& axis)
{
    return axis.start(a) <= axis.end(b) && axis.start(b) <= axis.end(a);
}

QRect Shifted(const QRect& rect, int by, const Axis& axis)
{
    return axis.orientation == Qt::Horizontal ? rect.translated(by, 0) : rect.translated(0, by);
}

QRect Stretched(const QRect& rect, int by, const Axis& axis)
{
    return axis.orientation == Qt::Horizontal ? rect.adjusted(0, 0, by, 0)
                                              : rect.adjusted(0, 0, 0, by);
}

// A group box's caption grows taller with its font: what the box holds moves down below it.
void MoveBelowCaption(const QWidget* container, const QList<QWidget*>& children)
{
    const auto top = std::min_element(children.begin(), children.end(),
        [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    const int by = container->contentsRect().top() - (*top)->y();
    if (by <= 0)
        return;
    for (QWidget* child : children)
        child->move(child->x(), child->y() + by);
}

// Neighbours never come closer than this, or than the design had them.
constexpr int NearestGap = 6;

// How far a control can grow before its nearest neighbour past it must move.
int FreeSpace(const QRect& before, const QList<QWidget*>& neighbours, const Axis& axis)
{
    int nearest = -1;
    for (const QWidget* neighbour : neighbours) {
        const QRect at = neighbour->geometry();
        if (Overlap(at, before, Other(axis)) && (nearest < 0 || axis.start(at) < nearest))
            nearest = axis.start(at);
    }
    if (nearest < 0)
        return 0;
    const int gap = nearest - axis.end(before) - 1;
    return gap - std::min(gap, NearestGap);
}

// Each control is placed on its container or on a sibling drawn around it (a bevel, a picture
// with captions over it): it moves with what it lies on, and that keeps its room around it.
class Placement {
public:
    explicit Placement(const QList<QWidget*>& controls)
        : m_controls(controls)
    {
        for (QWidget* control : controls)
            m_host.insert(control, hostOf(control));
        for (QWidget* control : controls) {
            const QList<QWidget*> on = lyingOn(control);
            if (!on.isEmpty())
                m_room.insert(control, Corner(control->geometry()) - Reach(on));
        }
    }

    // Those lying on others first, so that what they lie on knows their grown size.
    QList<QWidget*> growingOrder() const
    {
        QList<QWidget*> order = m_controls;
        std::stable_sort(order.begin(), order.end(),
            [this](QWidget* a, QWidget* b) { return depth(a) > depth(b); });
        return order;
    }

    QSize neededByLyingOn(QWidget* control) const
    {
        const QList<QWidget*> on = lyingOn(control);
        if (on.isEmpty())
            return {};
        return Reach(on) + m_room.value(control) - QSize(control->x(), control->y());
    }

    void grow(QWidget* control, QSize needed)
    {
        for (const Axis* axis : { &Across, &Down }) {
            const QRect before = control->geometry();
            const int by = axis->orientation == Qt::Horizontal ? needed.width() - before.width()
                                                               : needed.height() - before.height();
            if (by <= 0)
                continue;
            control->setGeometry(Stretched(before, by, *axis));
            const QList<QWidget*> moving = movingAlong(control, before, *axis);
            const int shift = by - FreeSpace(before, moving, *axis);
            for (QWidget* moved : moving) {
                if (shift > 0)
                    move(moved, shift, *axis);
            }
            growLinedUp(control, before, by, *axis);
        }
    }

private:
    // Boxes of one kind stacked in a column that ended at one edge (or side by side in a row,
    // at one bottom edge) keep ending together.
    void growLinedUp(QWidget* grown, const QRect& before, int by, const Axis& axis)
    {
        for (QWidget* peer : lyingOn(m_host.value(grown))) {
            const QRect at = peer->geometry();
            if (peer != grown && peer->metaObject() == grown->metaObject()
                && axis.end(at) == axis.end(before) && Overlap(at, before, axis))
                grow(peer, Stretched(at, by, axis).size());
        }
    }

    static QSize Corner(const QRect& rect) { return { rect.right() + 1, rect.bottom() + 1 }; }

    QWidget* hostOf(const QWidget* control) const
    {
        QWidget* host = nullptr;
        for (QWidget* other : m_controls) {
            const QRect around = other->geometry();
            if (other != control && around != control->geometry()
                && around.contains(control->geometry())
                && (!host || host->geometry().contains(around)))
                host = other;
        }
        return host;
    }

    int depth(QWidget* control) const
    {
        int depth = 0;
        for (QWidget* host = m_host.value(control); host && depth < m_controls.size();
             host = m_host.value(host))
            ++depth;
        return depth;
    }

    QList<QWidget*> lyingOn(const QWidget* host) const
    {
        QList<QWidget*> on;
        for (QWidget* control : m_controls) {
            if (m_host.value(control) == host)
                on.append(control);
        }
        return on;
    }

    // The neighbours past the grown control's old edge in its row (or column), and those in a
    // row or column with them, so that rows and columns stay lined up.
    QList<QWidget*> movingAlong(QWidget* grown, const QRect& before, const Axis& axis) const
    {
        QList<QWidget*> past;
        for (QWidget* peer : lyingOn(m_host.value(grown))) {
            if (peer != grown && axis.start(peer->geometry()) > axis.end(before))
                past.append(peer);
        }
        QList<QWidget*> moving;
        for (bool found = true; found;) {
            found = false;
            for (QWidget* peer : past) {
                const QRect at = peer->geometry();
                const bool lined = Overlap(at, before, Other(axis))
                    || std::any_of(moving.begin(), moving.end(), [&](const QWidget* other) {
                           return Overlap(at, other->geometry(), Other(axis))
                               || Overlap(at, other->geometry(), axis);
                       });
                if (lined && !moving.contains(peer)) {
                    moving.append(peer);
                    found = true;
                }
            }
        }
        return moving;
    }

    void move(QWidget* control, int by, const Axis& axis)
    {
        for (QWidget* on : lyingOn(control))
            move(on, by, axis);
        control->setGeometry(Shifted(control->geometry(), by, axis));
    }

    QList<QWidget*> m_controls;
    QHash<QWidget*, QWidget*> m_host;
    QHash<QWidget*, QSize> m_room;
};

} // namespace

QSize GrowPlacedControls(QWidget* container)
{
    const QList<QWidget*> children = PlacedChildren(container);
    if (children.isEmpty())
        return container->size();
    // The room the design leaves between the controls and the container's far edges.
    const QSize room = (container->size() - Reach(children)).expandedTo(QSize(0, 0));
    MoveBelowCaption(container, children);
    Placement placement(children);
    for (QWidget* child : placement.growingOrder()) {
        const QSize needed = GrowPlacedControls(child)
                                 .expandedTo(CaptionSize(child))
                                 .expandedTo(placement.neededByLyingOn(child));
        placement.grow(child, needed);
    }
    return container->size().expandedTo(Reach(children) + room);
}
