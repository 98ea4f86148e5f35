#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// The drag state shared by every picture box (the text boxes keep their own).
struct PictureDragState {
    bool pressed = false;
    int pressX = 0; // in the pressed control's coordinates
    int pressY = 0;
    bool dragging = false; // a move or resize is under way
    QPointer<QWidget> control; // the control the button went down on

    void press(QWidget* pressedControl, QPoint at)
    {
        pressed = true;
        pressX = at.x();
        pressY = at.y();
        control = pressedControl;
        dragging = false; // a release that never came leaves no drag behind
    }
    bool pressedOn(const QWidget* candidate) const { return pressed && control == candidate; }
    void release()
    {
        pressed = false;
        control = nullptr;
    }
};

// The INI section of picture box n.
inline QString PictureSection(int number)
{
    return QStringLiteral("Picturebox") + QString::number(number);
}
