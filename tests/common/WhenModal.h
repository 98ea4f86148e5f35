#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs act on the modal dialog of type T once it is the active modal window, so that a test
// can answer a dialog that exec() runs. Gives up after about five seconds.
template <typename T> void WhenModal(std::function<void(T*)> act, int triesLeft = 500)
{
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, [act, triesLeft] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else if (triesLeft > 0)
            WhenModal<T>(act, triesLeft - 1);
    });
}
