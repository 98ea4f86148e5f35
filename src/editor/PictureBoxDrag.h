#pragma once
#include <QPoint>
#include <QString>

#include <initializer_list>
#include <utility>

class CardCanvas;
class QWidget;
struct PictureBoxGroup;
struct PictureDragState;
struct TOpenCard;

// Resizing a picture box by its two handles and moving it by its move button. The box never
// gets smaller than its handles allow and never leaves the card picture; the new size or
// position is written when the button comes up after a drag.
class PictureBoxDrag {
public:
    PictureBoxDrag(CardCanvas& canvas, const TOpenCard& card, PictureDragState& drag);

    void pnl_PicNS1MouseDown(QWidget* handle, QPoint at);
    void pnl_PicNS1MouseMove(QWidget* handle, QPoint at);
    void pnl_PicNS1MouseUp(QWidget* handle);
    void pnl_PicWE1MouseDown(QWidget* handle, QPoint at);
    void pnl_PicWE1MouseMove(QWidget* handle, QPoint at);
    void pnl_PicWE1MouseUp(QWidget* handle);
    void btn_PicMove1MouseDown(QWidget* button, QPoint at);
    void btn_PicMove1MouseMove(QWidget* button, QPoint at);
    void btn_PicMove1MouseUp(QWidget* button);

    static constexpr int SmallestHandleOffset = 50; // box edge to handle: 58 with 8-pixel handles

private:
    enum class Axis { Horizontal, Vertical };
    void resizeMove(QWidget* handle, QPoint at, Axis axis);
    void resizeUp(QWidget* handle, Axis axis);
    // Writes the keys of box number as one change.
    void write(int number, const QString& change,
        std::initializer_list<std::pair<const char*, int>> values) const;

    CardCanvas& m_canvas;
    const TOpenCard& m_card;
    PictureDragState& m_drag;
};
