#pragma once
#include <QObject>
#include <QPoint>
#include <QString>

class CardCanvas;
class PictureBoxes;
class QDropEvent;
class QMimeData;

// Photos dragged in from the file manager onto the open card: dropped on a picture box, the box
// takes the photo; dropped elsewhere on the card's picture, a new box there holds it. Other
// drops pass on to the window (cards and packs).
class PhotoDrop : public QObject {
    Q_OBJECT
public:
    PhotoDrop(CardCanvas& canvas, PictureBoxes& boxes, QObject* parent = nullptr);

    // The first photo among dropped files, empty when there is none.
    static QString DroppedPhoto(const QMimeData* data);

    static QString NoRoomMessage(); // %1: the most boxes a card holds

    // The number of the shown picture box under a point of the card picture, 0 for none.
    int BoxAt(QPoint onPicture) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a drop at this canvas position lands on the shown card picture, and where.
    bool TakesDropAt(QPoint onCanvas, QPoint* onPicture = nullptr) const;
    void Drop(QPoint onPicture, const QString& photo);

    CardCanvas& m_canvas;
    PictureBoxes& m_boxes;
};
