/*
 * Manages the picture boxes of the open card: adds and deletes them, sets their photos and directs
 * mouse input on their controls. One event filter sits on the box, photo, handles and move button
 * of each group; it finds the group by the control's tag and hands the event to PhotoPan,
 * PictureBoxDrag or the box's own click handling. Adding and deleting first change the INI file
 * inside a history record and then rebuild the canvas, while a chosen photo is shown in the
 * existing box before it is recorded. Widgets may vanish during a rebuild or while a photo loads,
 * so groups are looked up afresh by number.
 */
#include "editor/PictureBoxes.h"
#include "platform/PictureIO.h"

#include "base/UserPrompts.h"
#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardCanvas.h"
#include "editor/CardHistory.h"
#include "ui/FileDialogs.h"

#include <QFileInfo>
#include <QMouseEvent>

#include <algorithm>

QString PictureBoxes::CreateQuestion()
{
    return tr("Create a new Picturebox?");
}
QString PictureBoxes::DeleteQuestion()
{
    return tr("Delete the selected Picturebox?");
}
QString PictureBoxes::DialogTitle()
{
    return tr("Select Graphic file");
}

namespace {

// What a mouse event means to the box controls; None covers other buttons and events that are not
// from the mouse.
enum class Mouse { None, Down, Move, Up };

// A double click's second press counts as a press.
Mouse MouseAction(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only the left button starts or ends an action. A right press gives None, yet the
        // handlers below still consume it, because IsMouseEvent() does not look at the button.
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? Mouse::Down
                                                                                  : Mouse::None;
    case QEvent::MouseMove:
        return Mouse::Move;
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? Mouse::Up
                                                                                  : Mouse::None;
    default:
        return Mouse::None;
    }
}

bool IsMouseEvent(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
}

// The cast holds only for mouse events; callers get here after MouseAction() has returned Down,
// Move or Up.
QPoint PositionOf(const QEvent* event)
{
    return static_cast<const QMouseEvent*>(event)->position().toPoint();
}

bool Asked(const QString& question)
{
    // Any answer other than Yes, such as closing the message box, counts as a refusal.
    return ShowMessageBox(question, MessageButtons::YesNo | MessageIcon::Question)
        == DialogAnswer::Yes;
}

} // namespace

// One drag state is shared by m_pan and m_boxDrag through references. It is declared ahead of both
// in the class, so it exists before them and outlives them.
PictureBoxes::PictureBoxes(CardCanvas& canvas, const TOpenCard& card, const QCursor& grab,
    const QCursor& drag, QObject* parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_card(card)
    , m_grabCursor(grab)
    , m_pan(canvas, card, m_drag, grab, drag)
    , m_boxDrag(canvas, card, m_drag)
{
    connect(&canvas, &CardCanvas::pictureBoxCreated, this, &PictureBoxes::attach);
    // The signal covers boxes made from now on; the loop picks up those already on the canvas.
    for (int n = 1; n <= CardCanvas::MaxPictureBoxes; ++n)
        attach(n);
}

bool PictureBoxes::cardOpen() const
{
    return m_card.isOpen() && !m_card.IniFile.isEmpty();
}

void PictureBoxes::attach(int number)
{
    const PictureBoxGroup group = m_canvas.pictureBox(number);
    if (!group)
        return;
    // Attaching the same number again is harmless: Qt moves a filter that is already installed
    // instead of calling it twice.
    for (QWidget* control : { static_cast<QWidget*>(group.box), static_cast<QWidget*>(group.photo),
             static_cast<QWidget*>(group.heightHandle), static_cast<QWidget*>(group.widthHandle),
             static_cast<QWidget*>(group.moveButton) })
        control->installEventFilter(this);
}

int PictureBoxes::FreeBoxNumber() const
{
    return CardCanvas::FreeBoxNumber(m_card.IniFile, "Picturebox", CardCanvas::MaxPictureBoxes);
}

void PictureBoxes::mnu_NewPictureboxClick()
{
    if (!cardOpen() || !Asked(CreateQuestion()))
        return;
    // With 0 as the free number nothing is recorded, and the canvas is merely rebuilt.
    if (const int number = FreeBoxNumber())
        m_canvas.history().record(tr("New Picture Box"), [&] {
            WriteIniString(m_card.IniFile, PictureSection(number), QStringLiteral("Visible"),
                QStringLiteral("Yes"));
        });
    m_canvas.BuildCanvas();
}

void PictureBoxes::mnu_DeletePictureboxClick()
{
    if (!Asked(DeleteQuestion()))
        return;
    const int number = m_canvas.state().currentPictureBox;
    // 0 means that no box is selected.
    if (number == 0 || !cardOpen())
        return;
    const QString section = PictureSection(number);
    m_canvas.history().record(tr("Delete Picture Box"), [&] {
        // The section remains, marked as not visible. Its place, size and photo keys are written
        // without a value, so they are not kept for a later box that takes the same number.
        QList<IniWrite> writes { { section, QStringLiteral("Visible"), "No" } };
        for (const char* key :
            { "Left", "Top", "Width", "Height", "Filename", "ImageLeft", "ImageTop" })
            writes.append({ section, QLatin1String(key), std::nullopt });
        WriteIniValues(m_card.IniFile, writes);
    });
    m_canvas.BuildCanvas();
}

void PictureBoxes::pnl_Pic1Click(PictureBoxPanel* box)
{
    if (!box || !cardOpen())
        return;
    const QString file = AskOpenFile(
        DialogFolder::Photos, box->window(), DialogTitle(), PictureIO::PhotoDialogFilter());
    // An empty name means that the dialog was cancelled, and the box keeps its photo.
    if (!file.isEmpty())
        SetPhoto(TagOf(box), file);
}

void PictureBoxes::SetPhoto(int number, const QString& file)
{
    // Copied before loading: events that run during Load() could change the open card, and the
    // photo belongs to the card it was chosen for.
    const QString iniFile = m_card.IniFile;
    QPointer<PictureControl> photo = m_canvas.pictureBox(number).photo;
    if (!photo || iniFile.isEmpty())
        return;
    // Set before loading and recorded below whether or not the load succeeds, so a photo that
    // cannot be read stays assigned to the box.
    photo->FileName = QFileInfo(file).absoluteFilePath();
    // Load() lets pending events through; the box may be gone afterwards.
    const bool loaded = photo->Load();
    if (!photo)
        return;
    if (!loaded)
        photo->resize(photo->parentWidget()->size()); // room for the reason it shows
    // The corner position matches the zero ImageLeft and ImageTop written below, so the screen and
    // the INI file agree.
    photo->move(0, 0);
    photo->setCursor(m_grabCursor);
    photo->show();
    // The photo shares the box with the resize handles and would otherwise cover them.
    photo->lower();
    const QString section = PictureSection(number);
    m_canvas.history().record(tr("Choose Photo"), [&] {
        WriteIniValues(iniFile,
            { { section, QStringLiteral("Filename"), photo->FileName.toUtf8() },
                { section, QStringLiteral("ImageLeft"), "0" },
                { section, QStringLiteral("ImageTop"), "0" } });
    });
}

bool PictureBoxes::CreateBoxWithPhoto(QPoint at, const QString& file)
{
    // 0 stands both for no open card and for no free number; either way nothing has been changed
    // when false is returned.
    const int number = cardOpen() ? FreeBoxNumber() : 0;
    if (number == 0)
        return false;
    // The new box keeps the usual size and lies wholly on the picture where it fits.
    const QSize picture = m_canvas.picture()->size();
    // The inner limit pulls the box back from the far edge, the outer one wins on a small picture.
    // If the usual width were 200, a drop at x 550 on a picture 600 wide would give 400, and a
    // picture 150 wide would give 0 instead of -50.
    const int left
        = std::max(0, std::min(at.x(), picture.width() - CardCanvas::DefaultBoxSize.width()));
    const int top
        = std::max(0, std::min(at.y(), picture.height() - CardCanvas::DefaultBoxSize.height()));
    const QString section = PictureSection(number);
    // One step to take back: the box and its photo.
    m_canvas.history().record(tr("Drop Photo"), [&] {
        // The order matters: the entry must be in the INI file before the rebuild makes the box,
        // and SetPhoto() returns without doing anything if the box has no photo control yet.
        WriteIniValues(m_card.IniFile,
            { { section, QStringLiteral("Visible"), "Yes" },
                { section, QStringLiteral("Left"), QByteArray::number(left) },
                { section, QStringLiteral("Top"), QByteArray::number(top) } });
        m_canvas.BuildCanvas();
        m_canvas.SelectPictureBox(number);
        SetPhoto(number, file);
    });
    return true;
}

bool PictureBoxes::eventFilter(QObject* watched, QEvent* event)
{
    // Hide is let through along with the mouse events because a photo hidden during a pan has to
    // end that pan.
    if (!IsMouseEvent(event) && event->type() != QEvent::Hide)
        return QObject::eventFilter(watched, event);
    const PictureBoxGroup group = m_canvas.pictureBox(TagOf(watched));
    // The tag only proposes a group. The comparisons below check that the control really belongs
    // to it, so a control left over from before a rebuild is not taken for its successor.
    if (!group)
        return QObject::eventFilter(watched, event);
    if (watched == group.photo)
        return photoEvent(group.photo, event);
    if (watched == group.heightHandle || watched == group.widthHandle)
        return handleEvent(group, static_cast<QWidget*>(watched), event);
    if (watched == group.moveButton)
        return moveButtonEvent(group.moveButton, event);
    if (watched == group.box)
        return boxEvent(group.box, event);
    return QObject::eventFilter(watched, event);
}

bool PictureBoxes::photoEvent(PictureControl* photo, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        // The pan is ended without storing a position, and false lets the hiding go ahead.
        m_pan.abandon(photo);
        return false;
    }
    switch (MouseAction(event)) {
    case Mouse::Down:
        m_pan.img_Pic1MouseDown(photo, PositionOf(event));
        break;
    case Mouse::Move:
        m_pan.img_Pic1MouseMove(photo, PositionOf(event));
        break;
    case Mouse::Up:
        m_pan.img_Pic1MouseUp(photo);
        break;
    case Mouse::None:
        break;
    }
    // Nothing reaches the box beneath: a press on the photo is no click on the box.
    return IsMouseEvent(event);
}

bool PictureBoxes::handleEvent(const PictureBoxGroup& group, QWidget* handle, QEvent* event)
{
    // The height handle drags vertically, the width handle horizontally; the choice holds for all
    // three actions.
    const bool height = handle == group.heightHandle;
    switch (MouseAction(event)) {
    case Mouse::Down:
        height ? m_boxDrag.pnl_PicNS1MouseDown(handle, PositionOf(event))
               : m_boxDrag.pnl_PicWE1MouseDown(handle, PositionOf(event));
        break;
    case Mouse::Move:
        height ? m_boxDrag.pnl_PicNS1MouseMove(handle, PositionOf(event))
               : m_boxDrag.pnl_PicWE1MouseMove(handle, PositionOf(event));
        break;
    case Mouse::Up:
        height ? m_boxDrag.pnl_PicNS1MouseUp(handle) : m_boxDrag.pnl_PicWE1MouseUp(handle);
        break;
    case Mouse::None:
        break;
    }
    // Hide events arrive here as well, for instance when a pan hides the handles. They match no
    // action and are passed on.
    return IsMouseEvent(event);
}

bool PictureBoxes::moveButtonEvent(QWidget* button, QEvent* event)
{
    switch (MouseAction(event)) {
    case Mouse::Down:
        m_boxDrag.btn_PicMove1MouseDown(button, PositionOf(event));
        break;
    case Mouse::Move:
        m_boxDrag.btn_PicMove1MouseMove(button, PositionOf(event));
        break;
    case Mouse::Up:
        m_boxDrag.btn_PicMove1MouseUp(button);
        break;
    case Mouse::None:
        break;
    }
    // Mouse input ends at the button, so using it is not also taken as a click on what lies
    // beneath.
    return IsMouseEvent(event);
}

bool PictureBoxes::boxEvent(PictureBoxPanel* box, QEvent* event)
{
    switch (MouseAction(event)) {
    case Mouse::Down:
        // Only a single press arms a click. The second press of a double click does not, so its
        // release cannot open the file dialog again.
        if (event->type() == QEvent::MouseButtonPress)
            m_boxPressed = box;
        break;
    case Mouse::Up: {
        // A click needs press and release on the same box, with the release still inside it;
        // dragging off the box cancels.
        const bool click = m_boxPressed == box && box->rect().contains(PositionOf(event));
        // Cleared before the click is handled, so one press leads to one dialog at most, even if
        // more events arrive while it is open.
        m_boxPressed = nullptr;
        if (click)
            pnl_Pic1Click(box);
        break;
    }
    case Mouse::Move:
    case Mouse::None:
        break;
    }
    // The card picture beneath must not take this for a click on itself.
    return IsMouseEvent(event);
}
