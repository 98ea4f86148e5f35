#pragma once
#include "editor/PhotoPan.h"
#include "editor/PictureBoxDrag.h"
#include "editor/PictureDragState.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>

class CardCanvas;
class PictureBoxPanel;
class QMouseEvent;
struct PictureBoxGroup;
struct TOpenCard;

// The picture boxes on the open card: creating and deleting them, choosing a box's photo, and
// routing the mouse on every box's controls to the panning, resizing and moving. Every change
// is in the card's INI working copy before the handler returns.
class PictureBoxes : public QObject {
    Q_OBJECT
public:
    PictureBoxes(CardCanvas& canvas, const TOpenCard& card, const QCursor& grab,
        const QCursor& drag, QObject* parent = nullptr);

    void mnu_NewPictureboxClick();
    void mnu_DeletePictureboxClick();
    // A click on the box where neither its photo nor a handle is: choose a photo.
    void pnl_Pic1Click(PictureBoxPanel* box);
    // Shows the photo in the box and keeps it in the INI, unpanned.
    void SetPhoto(int number, const QString& file);
    // A new box with its corner at a point of the card picture (moved in to fit), holding the
    // photo; false when the card has no room for another box.
    [[nodiscard]] bool CreateBoxWithPhoto(QPoint at, const QString& file);

    const PictureDragState& dragState() const { return m_drag; }
    bool isPanning() const { return m_pan.isPanning(); }

    static QString CreateQuestion(); // "Create a new Picturebox?"
    static QString DeleteQuestion(); // "Delete the selected Picturebox?"
    static QString DialogTitle(); // "Select Graphic file"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach(int number);
    bool photoEvent(PictureControl* photo, QEvent* event);
    bool handleEvent(const PictureBoxGroup& group, QWidget* handle, QEvent* event);
    bool moveButtonEvent(QWidget* button, QEvent* event);
    bool boxEvent(PictureBoxPanel* box, QEvent* event);
    bool cardOpen() const;
    int FreeBoxNumber() const; // 0 when all boxes are in use

    CardCanvas& m_canvas;
    const TOpenCard& m_card;
    QCursor m_grabCursor;
    PictureDragState m_drag;
    PhotoPan m_pan;
    PictureBoxDrag m_boxDrag;
    QPointer<PictureBoxPanel> m_boxPressed; // for telling a click on the box itself
};
