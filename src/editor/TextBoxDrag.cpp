/*
 * Turns left-button mouse events on a text box's label and handles into a click, a move or a
 * resize. The event filter finds the box number and the part under the mouse, then passes both to
 * the press, move and release handlers. A press stores the grab point, moves change the widgets
 * directly, and the release writes the final geometry to the card's INI inside a history record.
 * The drag state is shared by the boxes, so a release must clear it before the next press.
 */
#include "editor/TextBoxDrag.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(TextBoxDrag)
};

} // namespace

TextBoxDrag::TextBoxDrag(CardCanvas* canvas, const TOpenCard& card, QObject* parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_card(card)
{
}

// The editor is left out because TextBoxEditor watches it with a filter of its own. Null members
// are skipped.
void TextBoxDrag::attach(const TextBoxGroup& group)
{
    for (QWidget* member : { static_cast<QWidget*>(group.label),
             static_cast<QWidget*>(group.widthHandle), static_cast<QWidget*>(group.heightHandle) })
        if (member)
            member->installEventFilter(this);
}

bool TextBoxDrag::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const int number = TagOf(watched);
    const TextBoxGroup group = m_canvas->textBox(number);
    if (!group)
        return QObject::eventFilter(watched, event);
    // Whatever is neither label nor width handle counts as the height handle. This holds because
    // attach puts the filter on those three widgets alone.
    const Part part = watched == group.label ? Part::Label
        : watched == group.widthHandle       ? Part::WidthHandle
                                             : Part::HeightHandle;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the watched widget, not to the picture. The move and size
    // methods add the widget's own position to make up for that.
    const QPoint at = mouse->position().toPoint();
    // A second press of a double click is a press like the first.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && mouse->button() == Qt::LeftButton)
        mouseDown(part, number, at);
    else if (type == QEvent::MouseMove)
        mouseMove(part, number, at);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        mouseUp(part, number);
    // Taken here, so that a press on a box never reaches the picture beneath it.
    return true;
}

// The point is stored before labelPressed goes out, so the drag state is complete when listeners
// select the box.
void TextBoxDrag::mouseDown(Part part, int number, QPoint at)
{
    m_press = at;
    m_pressed = true;
    if (part == Part::Label)
        Q_EMIT labelPressed(number);
}

void TextBoxDrag::mouseMove(Part part, int number, QPoint at)
{
    const TextBoxGroup group = m_canvas->textBox(number);
    // Only the handle's own direction starts a drag; a label starts one on a horizontal move.
    const bool moved = part == Part::HeightHandle ? at.y() != m_press.y() : at.x() != m_press.x();
    // Once set, m_dragging stays set until the release. The widget follows the mouse, so later
    // events often report the grab point again and would otherwise look like no movement.
    if (m_pressed && moved)
        m_dragging = true;
    if (!m_dragging)
        return;
    switch (part) {
    case Part::Label:
        moveLabel(group, at);
        break;
    case Part::WidthHandle:
        sizeWidth(group, at);
        break;
    case Part::HeightHandle:
        sizeHeight(group, at);
        break;
    }
    // The handles are placed again after every step, since a moved or resized label leaves them
    // behind.
    m_canvas->PlaceTextHandles(number);
}

void TextBoxDrag::moveLabel(const TextBoxGroup& group, QPoint at)
{
    const QRect label = group.label->geometry();
    const QSize picture = m_canvas->picture()->size();
    // The grab point stays under the mouse: a label at 100 grabbed at 10 with the mouse now at 25
    // goes to 100 + 25 - 10 = 115. The next event then reports 10 again and the label rests at
    // 115.
    int left = at.x() + label.left() - m_press.x();
    if (left < 0)
        left = 0;
    else if (left > picture.width() - label.width())
        left = picture.width() - label.width();
    int top = label.top() + at.y() - m_press.y();
    if (top < 0)
        top = 0;
    else if (top > picture.height() - label.height())
        top = picture.height() - label.height();
    group.label->move(left, top);
}

void TextBoxDrag::sizeWidth(const TextBoxGroup& group, QPoint at)
{
    const int labelLeft = group.label->x();
    int left = at.x() + group.widthHandle->x() - m_press.x();
    // With the label at 100 the handle stops at 150, which gives a width of 150 - 100 + 4 = 54. On
    // the other side it stops 4 pixels before the picture's edge, so the label ends exactly at
    // that edge.
    if (left < labelLeft + MinWidthOffset)
        left = labelLeft + MinWidthOffset;
    else if (left > m_canvas->picture()->width() - HandleReach)
        left = m_canvas->picture()->width() - HandleReach;
    group.widthHandle->move(left, group.widthHandle->y());
    group.label->resize(left - labelLeft + HandleReach, group.label->height());
}

void TextBoxDrag::sizeHeight(const TextBoxGroup& group, QPoint at)
{
    const int labelTop = group.label->y();
    // Works like sizeWidth on the vertical axis: with the label's top at 20 the handle stops at
    // 35, and the height is 35 - 20 + 4 = 19.
    int top = at.y() + group.heightHandle->y() - m_press.y();
    if (top < labelTop + MinHeightOffset)
        top = labelTop + MinHeightOffset;
    else if (top > m_canvas->picture()->height() - HandleReach)
        top = m_canvas->picture()->height() - HandleReach;
    group.heightHandle->move(group.heightHandle->x(), top);
    group.label->resize(group.label->width(), top - labelTop + HandleReach);
}

void TextBoxDrag::mouseUp(Part part, int number)
{
    // The flag is copied and both are cleared before anything is emitted or written, so code run
    // from here finds no drag in progress.
    const bool dragged = m_dragging;
    m_pressed = false;
    m_dragging = false;
    const TextBoxGroup group = m_canvas->textBox(number);
    switch (part) {
    case Part::Label:
        if (!dragged) {
            Q_EMIT labelClicked(number);
            return;
        }
        // Left and Top go into one record, so a move counts as a single change.
        writeKeys(
            number, Tr::tr("Move Text Box"), "Left", group.label->x(), "Top", group.label->y());
        break;
    case Part::WidthHandle:
        if (dragged)
            writeKeys(number, Tr::tr("Resize Text Box"), "Width", group.label->width());
        break;
    case Part::HeightHandle:
        if (dragged)
            writeKeys(number, Tr::tr("Resize Text Box"), "Height", group.label->height());
        break;
    }
}

// The second key is optional: a null otherKey writes the first one alone. Without an open card's
// INI path nothing is written or recorded.
void TextBoxDrag::writeKeys(int number, const QString& change, const char* key, int value,
    const char* otherKey, int otherValue)
{
    if (m_card.IniFile.isEmpty())
        return;
    const QString section = QStringLiteral("Textbox") + QString::number(number);
    m_canvas->history().record(change, [&] {
        WriteIniString(m_card.IniFile, section, QLatin1String(key), QString::number(value));
        if (otherKey)
            WriteIniString(
                m_card.IniFile, section, QLatin1String(otherKey), QString::number(otherValue));
    });
}
