/*
 * Resizes and moves picture boxes as their handles and move buttons are dragged. Mouse down notes
 * the control and press point in the shared PictureDragState, mouse move changes the widgets
 * directly, and mouse up writes the final geometry to the card's INI file. The dragging flag
 * separates a drag from a plain click, so a click writes nothing. Both handles run through the
 * same two methods, which differ only by axis.
 */
#include "editor/PictureBoxDrag.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/PictureDragState.h"
#include <QCoreApplication>

namespace {

// Supplies tr() with the PictureBoxDrag context, as PictureBoxDrag itself is no QObject.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PictureBoxDrag)
};

} // namespace

namespace {

// Below lower gives lower, otherwise above upper gives upper: the lower limit is tested first.
int Limited(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

} // namespace

PictureBoxDrag::PictureBoxDrag(CardCanvas& canvas, const TOpenCard& card, PictureDragState& drag)
    : m_canvas(canvas)
    , m_card(card)
    , m_drag(drag)
{
}

void PictureBoxDrag::write(int number, const QString& change,
    std::initializer_list<std::pair<const char*, int>> values) const
{
    // Without an INI file the box keeps its new place on screen, but no change is recorded.
    if (m_card.IniFile.isEmpty())
        return;
    QList<IniWrite> writes;
    for (const auto& [key, value] : values)
        writes.append({ PictureSection(number), QLatin1String(key), QByteArray::number(value) });
    m_canvas.history().record(change, [&] { WriteIniValues(m_card.IniFile, writes); });
}

void PictureBoxDrag::pnl_PicNS1MouseDown(QWidget* handle, QPoint at)
{
    m_drag.press(handle, at);
}

void PictureBoxDrag::pnl_PicWE1MouseDown(QWidget* handle, QPoint at)
{
    m_drag.press(handle, at);
}

void PictureBoxDrag::pnl_PicNS1MouseMove(QWidget* handle, QPoint at)
{
    resizeMove(handle, at, Axis::Vertical);
}

void PictureBoxDrag::pnl_PicWE1MouseMove(QWidget* handle, QPoint at)
{
    resizeMove(handle, at, Axis::Horizontal);
}

void PictureBoxDrag::pnl_PicNS1MouseUp(QWidget* handle)
{
    resizeUp(handle, Axis::Vertical);
}

void PictureBoxDrag::pnl_PicWE1MouseUp(QWidget* handle)
{
    resizeUp(handle, Axis::Horizontal);
}

// Works for either handle: the small helpers below pick x and width or y and height, and leave the
// other coordinate as it was. Once set, dragging stays on for the rest of the press, even if the
// pointer returns to where it started.
void PictureBoxDrag::resizeMove(QWidget* handle, QPoint at, Axis axis)
{
    if (!m_drag.pressedOn(handle))
        return;
    const bool across = axis == Axis::Horizontal;
    const int pointer = across ? at.x() : at.y();
    const int press = across ? m_drag.pressX : m_drag.pressY;
    if (pointer != press)
        m_drag.dragging = true;
    const int number = TagOf(handle);
    const PictureBoxGroup group = m_canvas.pictureBox(number);
    if (!m_drag.dragging || !group)
        return;
    const auto along = [across](QPoint p) { return across ? p.x() : p.y(); };
    const auto extent = [across](const QWidget* w) { return across ? w->width() : w->height(); };
    const auto with
        = [across](QPoint p, int v) { return across ? QPoint(v, p.y()) : QPoint(p.x(), v); };

    // The handle's position is relative to the box, the box's to the picture. With a picture 400
    // high, a box at top 100 and a handle 8 high, the handle stops at 292; the box is then 300
    // high and ends exactly at the picture's edge.
    const int handleEdge = Limited(pointer + along(handle->pos()) - press, SmallestHandleOffset,
        extent(m_canvas.picture()) - along(group.box->pos()) - extent(handle));
    const int boxExtent = handleEdge + extent(handle);
    handle->move(with(handle->pos(), handleEdge));
    group.box->resize(
        across ? boxExtent : group.box->width(), across ? group.box->height() : boxExtent);
    // The move button is placed in picture coordinates, hence the box's own offset. A box at left
    // 30 that is now 120 wide puts a 16-pixel button at 134, flush with the box's right edge at
    // 150.
    group.moveButton->move(with(
        group.moveButton->pos(), boxExtent + along(group.box->pos()) - extent(group.moveButton)));
    m_canvas.PlacePictureHandles(number);
}

void PictureBoxDrag::resizeUp(QWidget* handle, Axis axis)
{
    if (!m_drag.pressedOn(handle))
        return;
    // release() leaves dragging as it is, so it can still be read here to tell a drag from a
    // click; it is then cleared by hand.
    m_drag.release();
    if (!m_drag.dragging)
        return;
    m_drag.dragging = false;
    const int number = TagOf(handle);
    // If the box has gone by the time the button comes up, the drag ends without a write.
    if (const PictureBoxGroup group = m_canvas.pictureBox(number)) {
        if (axis == Axis::Horizontal)
            write(number, Tr::tr("Resize Picture Box"), { { "Width", group.box->width() } });
        else
            write(number, Tr::tr("Resize Picture Box"), { { "Height", group.box->height() } });
    }
}

void PictureBoxDrag::btn_PicMove1MouseDown(QWidget* button, QPoint at)
{
    m_drag.press(button, at);
    // The press alone selects the box, whether or not a drag follows.
    m_canvas.SelectPictureBox(TagOf(button));
}

void PictureBoxDrag::btn_PicMove1MouseMove(QWidget* button, QPoint at)
{
    if (!m_drag.pressedOn(button))
        return;
    // Only the horizontal coordinate starts a move.
    if (at.x() != m_drag.pressX)
        m_drag.dragging = true;
    const int number = TagOf(button);
    const PictureBoxGroup group = m_canvas.pictureBox(number);
    // Up to the first change in x nothing moves, not even vertically; after that both coordinates
    // count until the release.
    if (!m_drag.dragging || !group)
        return;
    const QSize picture = m_canvas.picture()->size();
    const QSize box = group.box->size();
    const QSize size = button->size();
    // The button is limited so that the box it drags stays on the picture. With a box 100 wide, a
    // 16-pixel button and a picture 500 wide, the button runs from 84 to 484, which puts the box's
    // left edge between 0 and 400.
    const int left = Limited(at.x() + button->x() - m_drag.pressX, box.width() - size.width(),
        picture.width() - size.width());
    const int top = Limited(at.y() + button->y() - m_drag.pressY, box.height() - size.height(),
        picture.height() - size.height());
    button->move(left, top);
    // The box follows, keeping the button in its bottom-right corner.
    group.box->move(left + size.width() - box.width(), top + size.height() - box.height());
    m_canvas.PlacePictureHandles(number);
}

void PictureBoxDrag::btn_PicMove1MouseUp(QWidget* button)
{
    if (!m_drag.pressedOn(button))
        return;
    m_drag.release();
    if (!m_drag.dragging)
        return;
    m_drag.dragging = false;
    const int number = TagOf(button);
    if (const PictureBoxGroup group = m_canvas.pictureBox(number)) {
        // Both coordinates go into one change, so they are taken back together.
        write(number, Tr::tr("Move Picture Box"),
            { { "Left", group.box->x() }, { "Top", group.box->y() } });
    }
}
