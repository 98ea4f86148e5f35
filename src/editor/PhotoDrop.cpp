/*
 * Turns photo files dragged onto the card canvas into photos in picture boxes. An event filter on
 * the canvas looks at drag enter, drag move and drop, and claims them when they carry a photo and
 * point at the shown card picture. The drop itself is carried out from a zero timer: the photo
 * goes to the box under the point, or else PictureBoxes is asked for a new box there.
 */
#include "editor/PhotoDrop.h"

#include "base/UserPrompts.h"
#include "editor/CardCanvas.h"
#include "editor/PictureBoxes.h"
#include "platform/PictureIO.h"
#include "ui/DropAsCopy.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

QString PhotoDrop::NoRoomMessage()
{
    return tr("This card already has %1 picture boxes. Drop the photo on one of them.");
}

PhotoDrop::PhotoDrop(CardCanvas& canvas, PictureBoxes& boxes, QObject* parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_boxes(boxes)
{
    canvas.setAcceptDrops(true);
    canvas.installEventFilter(this);
}

QString PhotoDrop::DroppedPhoto(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        const QString file = url.toLocalFile();
        // A folder named like a photo, or a file that has gone, is passed over and the next URL is
        // tried.
        if (url.isLocalFile() && PictureIO::IsPhotoExtension(file) && QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

int PhotoDrop::BoxAt(QPoint onPicture) const
{
    // The later box lies on top, as the canvas stacks them.
    for (int n = CardCanvas::MaxPictureBoxes; n >= 1; --n) {
        // Numbers without a box and hidden boxes are passed over, so a shown box beneath can still
        // answer.
        const PictureBoxGroup group = m_canvas.pictureBox(n);
        if (group && group.box->isVisibleTo(m_canvas.picture())
            && group.box->geometry().contains(onPicture))
            return n;
    }
    return 0;
}

bool PhotoDrop::TakesDropAt(QPoint onCanvas, QPoint* onPicture) const
{
    const QWidget* picture = m_canvas.picture();
    if (!picture->isVisible() || picture->size().isEmpty())
        return false;
    // BoxAt() and CreateBoxWithPhoto() both work in picture coordinates, so the point is converted
    // once here.
    const QPoint point = picture->mapFrom(&m_canvas, onCanvas);
    if (!picture->rect().contains(point))
        return false;
    if (onPicture)
        *onPicture = point;
    return true;
}

bool PhotoDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != &m_canvas
        || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString photo = DroppedPhoto(drop->mimeData());
    QPoint onPicture;
    if (photo.isEmpty() || !TakesDropAt(drop->position().toPoint(), &onPicture)) {
        // Left for the window, which takes cards and packs.
        drop->ignore();
        return false;
    }
    if (!AcceptDropAsCopy(drop))
        return true;
    if (type == QEvent::Drop) {
        // After the drag has ended: a message box must not run inside it.
        QPointer<PhotoDrop> self(this);
        // The point and path are captured by value, because the event no longer exists when the
        // timer fires.
        QTimer::singleShot(0, this, [self, onPicture, photo] {
            if (self)
                self->Drop(onPicture, photo);
        });
    }
    return true;
}

void PhotoDrop::Drop(QPoint onPicture, const QString& photo)
{
    if (const int number = BoxAt(onPicture)) {
        m_boxes.SetPhoto(number, photo);
        return;
    }
    if (!m_boxes.CreateBoxWithPhoto(onPicture, photo))
        ShowMessageBox(NoRoomMessage().arg(CardCanvas::MaxPictureBoxes),
            MessageButtons::Ok | MessageIcon::Information);
}
