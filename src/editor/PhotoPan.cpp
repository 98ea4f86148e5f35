/*
 * Lets the user drag a photo about inside its picture box and records the result. A press makes
 * the box current, strips its frame and controls and sets an application-wide cursor; moves shift
 * the photo; the release undoes the temporary changes through finish() and then writes to the
 * card's INI file through store(). The pressed control and press point live in a PictureDragState
 * that is shared with the box resizing and moving, so a move or release counts only for the
 * control that was pressed.
 */
#include "editor/PhotoPan.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "editor/PictureDragState.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// Supplies tr() with the PhotoPan context, as PhotoPan itself is no QObject.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(PhotoPan)
};

} // namespace

namespace {

// Wayland lets no program place the pointer; there the photo alone is held inside the box.
bool CanPlacePointer()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

PhotoPan::PhotoPan(CardCanvas& canvas, const TOpenCard& card, PictureDragState& drag,
    const QCursor& grab, const QCursor& dragging)
    : m_canvas(canvas)
    , m_card(card)
    , m_drag(drag)
    , m_grabCursor(grab)
    , m_dragCursor(dragging)
{
}

PhotoPan::~PhotoPan()
{
    // The override cursor belongs to the application, so it would outlive this object if a pan
    // were cut short.
    if (m_overridingCursor)
        QGuiApplication::restoreOverrideCursor();
}

void PhotoPan::img_Pic1MouseDown(PictureControl* photo, QPoint at)
{
    const int number = TagOf(photo);
    const PictureBoxGroup group = m_canvas.pictureBox(number);
    if (!group || group.photo != photo)
        return;
    if (const PictureBoxGroup current = m_canvas.pictureBox(m_canvas.state().currentPictureBox)) {
        current.widthHandle->hide();
        current.heightHandle->hide();
    }
    m_canvas.state().currentPictureBox = number;
    // Override cursors stack: a second press without a release must not push another, since
    // finish() pops just one.
    if (!m_overridingCursor)
        QGuiApplication::setOverrideCursor(m_dragCursor);
    m_overridingCursor = true;
    m_drag.press(photo, at);
    m_photo = photo;
    m_frameStyle = group.box->frameStyle();
    group.box->setFrameStyle(QFrame::NoFrame);
    group.widthHandle->hide();
    group.heightHandle->hide();
    group.moveButton->hide();
}

QPoint PhotoPan::confined(const PictureBoxGroup& group, QPoint at) const
{
    // The pointer may not leave the box: a position outside it counts as the nearest inside,
    // and the real pointer is put back there.
    const QPoint inBox = at + group.photo->pos();
    // Worked in box coordinates, then turned back into the photo's. With a box 200 wide and the
    // photo at x -40, a pointer at 270 is 230 in the box, is held at 199 and comes back as 239.
    const QPoint held(qBound(0, inBox.x(), group.box->width() - 1),
        qBound(0, inBox.y(), group.box->height() - 1));
    if (held != inBox && CanPlacePointer())
        QCursor::setPos(group.box->mapToGlobal(held));
    return held - group.photo->pos();
}

void PhotoPan::img_Pic1MouseMove(PictureControl* photo, QPoint at)
{
    if (!m_drag.pressedOn(photo))
        return;
    const PictureBoxGroup group = m_canvas.pictureBox(TagOf(photo));
    if (!group || group.photo != photo)
        return;
    const QPoint pointer = confined(group, at);
    // Keeps the pressed spot of the photo under the pointer. Pressed at x 60 and now at 75, the
    // photo moves 15 right; the next position is measured from the moved photo, so the press point
    // stays valid.
    photo->move(photo->x() + pointer.x() - m_drag.pressX, photo->y() + pointer.y() - m_drag.pressY);
}

void PhotoPan::finish(const PictureBoxGroup& group, bool showControls)
{
    if (m_photo)
        m_photo->setCursor(m_grabCursor);
    if (m_overridingCursor)
        QGuiApplication::restoreOverrideCursor();
    m_overridingCursor = false;
    m_drag.release();
    m_photo = nullptr;
    if (group.box)
        group.box->setFrameStyle(m_frameStyle);
    if (!group || !showControls)
        return;
    group.widthHandle->show();
    group.heightHandle->show();
    group.moveButton->show();
    group.moveButton->raise();
}

void PhotoPan::img_Pic1MouseUp(PictureControl* photo)
{
    if (!m_drag.pressedOn(photo))
        return;
    const int number = TagOf(photo);
    const PictureBoxGroup group = m_canvas.pictureBox(number);
    // If the box now has another photo, an empty group still gives back the cursor and drag state
    // but touches no controls.
    finish(group.photo == photo ? group : PictureBoxGroup(), true);
    if (group.photo == photo && !m_card.IniFile.isEmpty())
        store(group, number);
}

void PhotoPan::store(const PictureBoxGroup& group, int number) const
{
    const QString section = PictureSection(number);
    const QRect photo = group.photo->geometry();
    // Touching edges do not count as overlap: a photo 300 wide is gone at left -300 but still
    // shows one column at -299.
    const bool overlaps = photo.left() < group.box->width() && photo.top() < group.box->height()
        && photo.left() > -photo.width() && photo.top() > -photo.height();
    if (overlaps) {
        m_canvas.history().record(Tr::tr("Move Photo"), [&] {
            WriteIniValues(m_card.IniFile,
                { { section, QStringLiteral("ImageLeft"), QByteArray::number(photo.left()) },
                    { section, QStringLiteral("ImageTop"), QByteArray::number(photo.top()) } });
        });
        return;
    }
    m_canvas.history().record(Tr::tr("Remove Photo"), [&] {
        QList<IniWrite> writes;
        for (const char* key : { "Filename", "ImageLeft", "ImageTop" })
            writes.append({ section, QLatin1String(key), std::nullopt });
        WriteIniValues(m_card.IniFile, writes);
    });
    group.photo->Clear();
    // Hiding sends a Hide event that PictureBoxes passes to abandon(); finish() has already
    // cleared m_photo, so nothing is undone twice.
    group.photo->hide();
}

void PhotoPan::abandon(PictureControl* photo)
{
    // Called for the hiding of photos that are not being panned too; those must not end another
    // photo's pan.
    if (!photo || m_photo != photo)
        return;
    // The box may be half taken apart: what shows now is the rebuild's business.
    const PictureBoxGroup group = m_canvas.pictureBox(TagOf(photo));
    finish(group.photo == photo ? group : PictureBoxGroup(), false);
}
