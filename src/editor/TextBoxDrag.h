#pragma once
#include "editor/BoxControls.h"

#include <QObject>
#include <QPoint>

class CardCanvas;
class QMouseEvent;
struct TOpenCard;

// The mouse on text boxes: pressing, clicking and dragging a label to move its box, and
// dragging its two handles to size it. One drag state serves every text box.
class TextBoxDrag : public QObject {
    Q_OBJECT
public:
    static constexpr int HandleReach = 4; // from a handle's left (top) to the label's edge
    static constexpr int MinWidthOffset = 50; // smallest width 54
    static constexpr int MinHeightOffset = 15; // smallest height 19

    TextBoxDrag(CardCanvas* canvas, const TOpenCard& card, QObject* parent = nullptr);

    // Takes the mouse events of a newly created box's label and handles.
    void attach(const TextBoxGroup& group);

    bool pressed() const { return m_pressed; }
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    // The button went down on a label: the box becomes current.
    void labelPressed(int number);
    // The button came up on a label that was not dragged: the box opens for typing.
    void labelClicked(int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Part { Label, WidthHandle, HeightHandle };

    void mouseDown(Part part, int number, QPoint at);
    void mouseMove(Part part, int number, QPoint at);
    void mouseUp(Part part, int number);
    void moveLabel(const TextBoxGroup& group, QPoint at);
    void sizeWidth(const TextBoxGroup& group, QPoint at);
    void sizeHeight(const TextBoxGroup& group, QPoint at);
    void writeKeys(int number, const QString& change, const char* key, int value,
        const char* otherKey = nullptr, int otherValue = 0);

    CardCanvas* m_canvas;
    const TOpenCard& m_card;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_press;
};
