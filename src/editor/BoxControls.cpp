/*
 * Builds, finds, hides and destroys the groups of widgets that form the text and picture boxes,
 * and paints the simple ones. No table of boxes is kept: a group is looked up by object names made
 * of a prefix and the box number, so creation and lookup must use the same prefixes and parents.
 * Text box members are siblings under the picture; a picture box instead holds its photo and
 * handles as children, with the move button beside it. Creation order sets the stacking, later
 * widgets lying above earlier ones.
 */
#include "editor/BoxControls.h"

#include "editor/TextWrap.h"
#include "platform/Accessibility.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVariant>

namespace {

// Supplies tr() to the free functions here. Translations are filed under the name BoxControls, so
// changing it would lose them.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(BoxControls)
};

} // namespace

namespace {

// The one place names are formed: "Label" and 3 give "Label3", for creation and lookup alike.
QString NameOf(const char* prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

// Returns the control with its own type, so creation can assign it to the group member directly.
// The explicit hide matters for children: showing their parent later does not show them.
template <typename T> T* Named(T* control, const char* prefix, int number)
{
    control->setObjectName(NameOf(prefix, number));
    SetTag(control, number);
    control->hide();
    return control;
}

QIcon FourWayArrow()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(7, 1, 7, 12);
    painter.drawLine(1, 7, 12, 7);
    // Each triangle has its tip on the edge of the 14-pixel square and its base three pixels
    // inward, such as the upper one from (7, 0) to the line y = 3.
    const QPolygon heads[] = {
        QPolygon({ QPoint(7, 0), QPoint(4, 3), QPoint(10, 3) }),
        QPolygon({ QPoint(7, 13), QPoint(4, 10), QPoint(10, 10) }),
        QPolygon({ QPoint(0, 7), QPoint(3, 4), QPoint(3, 10) }),
        QPolygon({ QPoint(13, 7), QPoint(10, 4), QPoint(10, 10) }),
    };
    painter.setBrush(Qt::black);
    for (const QPolygon& head : heads)
        painter.drawPolygon(head);
    return QIcon(pixmap);
}

} // namespace

// A null control and one that has no tag both give 0.
int TagOf(const QObject* control)
{
    return control ? control->property("tag").toInt() : 0;
}

void SetTag(QObject* control, int number)
{
    control->setProperty("tag", number);
}

TextLabel::TextLabel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TextLabel::setText(const QString& text)
{
    m_text = text;
    update();
}

void TextLabel::setTextColor(const QColor& color)
{
    m_color = color;
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    const QFontMetrics metrics(font());
    int y = 0;
    for (const QString& line : WrapLines(m_text, font(), width())) {
        // A line is drawn whole or not at all. With a line height of 15 and a widget height of 40,
        // lines at 0 and 15 are drawn; the third would end at 45 and stops the loop.
        if (y + metrics.height() > height())
            break; // lines that do not fit are not shown
        DrawCardLine(painter, font(), line, QRect(0, y, width(), metrics.height()), m_alignment);
        y += metrics.height();
    }
}

BoxFrame::BoxFrame(Qt::PenStyle style, int penWidth, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_penWidth(penWidth)
{
    // The frame covers the whole area of its box, so clicks must pass through it to the widgets
    // behind.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoxFrame::setPenColor(const QColor& color)
{
    m_color = color;
    update();
}

void BoxFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_penWidth, m_style, Qt::SquareCap, Qt::MiterJoin));
    // Pulls the rectangle in so the whole pen width falls inside the widget. A pen of 1 adjusts by
    // (0, 0, -1, -1), a pen of 2 by (1, 1, -1, -1) and a pen of 3 by (1, 1, -2, -2): even and odd
    // widths spread differently about the line.
    const int inset = m_penWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1 + (m_penWidth % 2 ? 0 : 1),
        -inset - 1 + (m_penWidth % 2 ? 0 : 1)));
}

SizeHandle::SizeHandle(Qt::CursorShape cursor, QSize size, QWidget* parent)
    : QWidget(parent)
{
    setCursor(cursor);
    setFixedSize(size);
}

void SizeHandle::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

QString PictureBoxPanel::Caption()
{
    return Tr::tr("Click to insert photo");
}

PictureBoxPanel::PictureBoxPanel(QWidget* parent)
    : QFrame(parent)
{
    // Without this the background role set next would not be painted.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void PictureBoxPanel::paintEvent(QPaintEvent* event)
{
    // The base class draws the border first, then the caption goes inside it. The photo is a child
    // widget, so once shown it covers the caption.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, Caption());
}

TextBoxGroup CreateTextBoxGroup(QWidget* picture, int number)
{
    TextBoxGroup group;
    // The frame first, so it lies behind the other members.
    group.shape = Named(new BoxFrame(Qt::DotLine, 1, picture), "Shape", number);
    group.label = Named(new TextLabel(picture), "Label", number);
    group.label->setAccessibleName(Tr::tr("Text box %1").arg(number));
    SetAccessibleRole(group.label, QAccessible::StaticText);
    group.memo = Named(new QPlainTextEdit(picture), "Memo", number);
    group.memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    group.memo->setFrameShape(QFrame::NoFrame);
    group.memo->setAccessibleName(Tr::tr("Message text"));
    // The handles come last, so they lie above the label and the memo and can be grabbed.
    group.widthHandle
        = Named(new SizeHandle(Qt::SizeHorCursor, QSize(7, 8), picture), "shp_WE", number);
    group.heightHandle
        = Named(new SizeHandle(Qt::SizeVerCursor, QSize(7, 8), picture), "shp_NS", number);
    return group;
}

PictureBoxGroup CreatePictureBoxGroup(QWidget* picture, int number)
{
    PictureBoxGroup group;
    group.box = Named(new PictureBoxPanel(picture), "pnl_Pic", number);
    group.box->setAccessibleName(Tr::tr("Picture box %1").arg(number));
    SetAccessibleRole(group.box, QAccessible::Graphic);
    // A child of the panel, so it moves and is clipped with it. The handles made after it lie on
    // top of the photo.
    group.photo = Named(new PictureControl(group.box), "img_Pic", number);
    group.photo->FitIn = PictureIO::FitIn::Never;
    group.photo->CenterImage = false;
    group.photo->BackgroundColor = Qt::white;
    group.photo->AutoSize = true;
    group.heightHandle
        = Named(new SizeHandle(Qt::SizeVerCursor, QSize(8, 8), group.box), "pnl_PicNS", number);
    group.widthHandle
        = Named(new SizeHandle(Qt::SizeHorCursor, QSize(8, 8), group.box), "pnl_PicWE", number);
    // Placed on the picture, not in the panel, so it can sit outside the box; whoever moves or
    // hides the box must handle the button too.
    group.moveButton = Named(new QToolButton(picture), "btn_PicMove", number);
    group.moveButton->setFixedSize(16, 16);
    group.moveButton->setIcon(FourWayArrow());
    group.moveButton->setCursor(Qt::SizeAllCursor);
    group.moveButton->setAccessibleName(Tr::tr("Move picture box"));
    return group;
}

TextBoxGroup FindTextBoxGroup(const QWidget* picture, int number)
{
    TextBoxGroup group;
    group.label
        = picture->findChild<TextLabel*>(NameOf("Label", number), Qt::FindDirectChildrenOnly);
    // The label decides whether the box exists, in line with the group's bool operator. The
    // members looked up after it may still be null.
    if (!group.label)
        return TextBoxGroup();
    group.memo
        = picture->findChild<QPlainTextEdit*>(NameOf("Memo", number), Qt::FindDirectChildrenOnly);
    group.shape
        = picture->findChild<BoxFrame*>(NameOf("Shape", number), Qt::FindDirectChildrenOnly);
    group.widthHandle
        = picture->findChild<SizeHandle*>(NameOf("shp_WE", number), Qt::FindDirectChildrenOnly);
    group.heightHandle
        = picture->findChild<SizeHandle*>(NameOf("shp_NS", number), Qt::FindDirectChildrenOnly);
    return group;
}

PictureBoxGroup FindPictureBoxGroup(const QWidget* picture, int number)
{
    PictureBoxGroup group;
    group.box = picture->findChild<PictureBoxPanel*>(
        NameOf("pnl_Pic", number), Qt::FindDirectChildrenOnly);
    if (!group.box)
        return PictureBoxGroup();
    // Searched from the panel, since these are its children and a direct-children search on the
    // picture would miss them.
    group.photo = group.box->findChild<PictureControl*>(NameOf("img_Pic", number));
    group.heightHandle = group.box->findChild<SizeHandle*>(NameOf("pnl_PicNS", number));
    group.widthHandle = group.box->findChild<SizeHandle*>(NameOf("pnl_PicWE", number));
    group.moveButton = picture->findChild<QToolButton*>(
        NameOf("btn_PicMove", number), Qt::FindDirectChildrenOnly);
    return group;
}

namespace {

// A destroyed member loses its name at once, so a box built anew under the same number is the
// only one found, and goes when control returns to the event loop: a handler of the box may
// still be running.
void Retire(QWidget* member)
{
    // Members that a lookup did not find are null and are passed over.
    if (!member)
        return;
    member->hide();
    member->setObjectName(QString());
    // Nested children lose their names too, since findChild searches deeper levels by default and
    // could still return them before the deletion.
    for (QObject* child : member->findChildren<QObject*>())
        child->setObjectName(QString());
    member->deleteLater();
}

} // namespace

void DestroyGroup(const TextBoxGroup& group)
{
    // The casts give the list one element type, which a braced list in a range loop needs.
    for (QWidget* member : { static_cast<QWidget*>(group.label), static_cast<QWidget*>(group.memo),
             static_cast<QWidget*>(group.shape), static_cast<QWidget*>(group.widthHandle),
             static_cast<QWidget*>(group.heightHandle) })
        Retire(member);
}

void DestroyGroup(const PictureBoxGroup& group)
{
    Retire(group.moveButton);
    Retire(group.box); // its photo and handles go with it
}

void HideGroup(const TextBoxGroup& group)
{
    for (QWidget* member : { static_cast<QWidget*>(group.label), static_cast<QWidget*>(group.memo),
             static_cast<QWidget*>(group.shape), static_cast<QWidget*>(group.widthHandle),
             static_cast<QWidget*>(group.heightHandle) })
        if (member)
            member->hide();
    // Puts a recoloured frame back to black, so the box does not come back in its last colour.
    if (group.shape)
        group.shape->setPenColor(Qt::black);
}

void HideGroup(const PictureBoxGroup& group)
{
    // The photo and handles are hidden by themselves as well as with the panel; otherwise showing
    // the panel again would bring them back.
    for (QWidget* member : { static_cast<QWidget*>(group.box), static_cast<QWidget*>(group.photo),
             static_cast<QWidget*>(group.heightHandle), static_cast<QWidget*>(group.widthHandle),
             static_cast<QWidget*>(group.moveButton) })
        if (member)
            member->hide();
}
