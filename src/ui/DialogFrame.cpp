/*
 * Gives a dialog its fixed frame in two stages. The designed size is applied at once, and an event
 * filter waits for the first show to enlarge it to what the contents need and then centre it. The
 * filter then retires, so later shows keep the size and the position.
 */
#include "ui/DialogFrame.h"

#include "ui/PlacedControls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

// The designed size, grown as far as the controls need in this desktop's fonts.
QSize FittedSize(QWidget* dialog, QSize designed)
{
    QLayout* layout = dialog->layout();
    if (!layout)
        return designed.expandedTo(GrowPlacedControls(dialog));
    // Brings the layout up to date before its minimum size is read.
    layout->activate();
    QSize needed = designed.expandedTo(layout->totalMinimumSize());
    // Wrapped text needs a height that depends on the width, so this comes after the width is
    // settled.
    if (layout->hasHeightForWidth())
        needed.setHeight(qMax(needed.height(), layout->totalHeightForWidth(needed.width())));
    return needed;
}

// Fits and centres once, on the first show, when the fonts and the texts are final.
class FitOnFirstShow : public QObject {
public:
    FitOnFirstShow(QWidget* dialog, QSize designed)
        : QObject(dialog)
        , m_designed(designed)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            dialog->setFixedSize(FittedSize(dialog, m_designed));
            // Centring uses the window's size, so it must follow the resize.
            CentreOnScreen(dialog);
            watched->removeEventFilter(this);
            // Deletion is deferred because this object's own method is still running.
            deleteLater();
        }
        return false;
    }

private:
    QSize m_designed;
};

} // namespace

void SetFixedDialogFrame(QWidget* dialog, QSize clientSize)
{
    dialog->setWindowTitle(QStringLiteral("Velloma"));
    dialog->setFixedSize(clientSize);
    dialog->installEventFilter(new FitOnFirstShow(dialog, clientSize));
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // The whole frame is centred, title bar included, within the area that panels and docks leave
    // free.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
