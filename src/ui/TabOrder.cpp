#include "ui/TabOrder.h"

#include <QWidget>

#include <algorithm>

namespace {

// Controls whose tops lie this close share a row (a caption beside a box sits a little lower).
constexpr int RowTolerance = 8;

struct Placed {
    QWidget* control;
    QPoint at; // top left, in the window
};

} // namespace

void SetTabOrderByPosition(QWidget* window)
{
    QList<Placed> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The inner parts of a control (a combo box's field) follow their control.
        if (control->focusPolicy() & Qt::TabFocus && !control->focusProxy() && !control->isWindow())
            controls.append({ control, control->mapTo(window, QPoint(0, 0)) });
    }
    std::stable_sort(controls.begin(), controls.end(),
        [](const Placed& a, const Placed& b) { return a.at.y() < b.at.y(); });
    // Row by row, each row read from the left.
    for (auto row = controls.begin(); row != controls.end();) {
        const int top = row->at.y();
        const auto next = std::find_if(
            row, controls.end(), [top](const Placed& c) { return c.at.y() - top > RowTolerance; });
        std::stable_sort(
            row, next, [](const Placed& a, const Placed& b) { return a.at.x() < b.at.x(); });
        row = next;
    }
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].control, controls[i].control);
}
