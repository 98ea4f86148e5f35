#pragma once
#include <QCursor>
#include <QPoint>
#include <QPointer>

class CardCanvas;
class PictureControl;
struct PictureBoxGroup;
struct PictureDragState;
struct TOpenCard;

// Panning a photo inside its picture box with the mouse. While the button is held the pointer
// stays inside the box and the whole screen shows the drag hand; the release always gives
// both back, then stores where the photo ended up or, when it left the box, forgets it.
class PhotoPan {
public:
    PhotoPan(CardCanvas& canvas, const TOpenCard& card, PictureDragState& drag, const QCursor& grab,
        const QCursor& dragging);
    ~PhotoPan();
    PhotoPan(const PhotoPan&) = delete;
    PhotoPan& operator=(const PhotoPan&) = delete;

    void img_Pic1MouseDown(PictureControl* photo, QPoint at);
    void img_Pic1MouseMove(PictureControl* photo, QPoint at);
    void img_Pic1MouseUp(PictureControl* photo);
    // The photo went away (hidden or rebuilt) while the button was still down.
    void abandon(PictureControl* photo);

    bool isPanning() const { return !m_photo.isNull(); }

private:
    QPoint confined(const PictureBoxGroup& group, QPoint at) const;
    void finish(const PictureBoxGroup& group, bool showControls);
    void store(const PictureBoxGroup& group, int number) const;

    CardCanvas& m_canvas;
    const TOpenCard& m_card;
    PictureDragState& m_drag;
    QCursor m_grabCursor;
    QCursor m_dragCursor;
    QPointer<PictureControl> m_photo; // the photo being panned
    bool m_overridingCursor = false;
    int m_frameStyle = 0; // the box's border before it was taken away
};
