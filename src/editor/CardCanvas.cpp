/*
 * Shows the open card by reading its INI and turning each visible box section into a group of
 * child controls on the picture. BuildCanvas resets the state, clears the old groups, reads the
 * INI once and builds the boxes; LayoutCanvas then places the picture and whatever hangs on its
 * geometry. Undo, redo and revert come in through the history's cardChanged signal, which leads to
 * ShowChangedCard and a full rebuild. Controls are looked up by box number each time, and only the
 * current boxes and the counts are kept in m_state.
 */
#include "editor/CardCanvas.h"

#include "card/CardFile.h"
#include "card/IniFile.h"
#include "editor/CardHistory.h"
#include "editor/KeywordsPanel.h"
#include "editor/TextWrap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CardCanvas)
};

} // namespace

namespace {

// The lowest byte is red, so 255 gives pure red and 16711680 (0xFF0000) gives pure blue.
QColor ColorOfStored(int value)
{
    // Stored as 0x00BBGGRR.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString DefaultText()
{
    return Tr::tr("Click Here to create your own message.");
}

} // namespace

CardCanvas::CardCanvas(const TOpenCard& card, CardHistory& history, QWidget* parent)
    : QFrame(parent)
    , m_card(card)
    , m_history(history)
{
    setObjectName(QStringLiteral("Panel1"));
    setAccessibleName(Tr::tr("Card picture"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setMinimumSize(60, 40);

    m_frame = new BoxFrame(Qt::SolidLine, 2, this);
    m_frame->setObjectName(QStringLiteral("shp_Image"));
    m_frame->hide();

    m_picture = new PictureControl(this);
    m_picture->setObjectName(QStringLiteral("dImage1"));
    m_picture->setAccessibleName(Tr::tr("Card picture"));
    m_picture->FitIn = PictureIO::FitIn::Never;
    m_picture->BackgroundColor = Qt::black;
    m_picture->ShowError = false;
    m_picture->AutoSize = true;
    // Mouse events go to the picture and not to the pane, so the pane has to watch them to report
    // pictureClicked.
    m_picture->installEventFilter(this);
    m_picture->hide();

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("ScrollBar1"));
    m_scroll->setAccessibleName(Tr::tr("Scroll card"));
    m_scroll->setFixedWidth(16);
    m_scroll->setPageStep(20);
    m_scroll->setSingleStep(5);
    m_scroll->setRange(0, 0);
    // Passing true keeps the horizontal position, so scrolling does not undo the centring done by
    // loadPicture.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { LayoutCanvas(true); });

    m_keywords = new KeywordsPanel(card, history, this);
    connect(&history, &CardHistory::cardChanged, this, &CardCanvas::ShowChangedCard);
}

bool CardCanvas::loadPicture(const QString& path, Qt::CursorShape cursor)
{
    m_picture->FileName = path;
    const bool loaded = m_picture->Load();
    if (!loaded)
        m_picture->resize(0, 0); // nothing to show, not an empty black box
    m_picture->setCursor(cursor);
    // A newly shown picture is centred in the whole pane; later layouts leave out the scroll bar.
    m_picture->move((contentsRect().width() - m_picture->width()) / 2, m_picture->y());
    return loaded;
}

void CardCanvas::showCardParts(bool picture, bool frame, bool keywords)
{
    m_picture->setVisible(picture);
    m_frame->setVisible(frame);
    m_keywords->setVisible(keywords);
}

int CardCanvas::centredPictureLeft() const
{
    // With a pane 800 wide, a bar of 16 and a picture of 400 this gives (800 - 16 - 400) / 2 =
    // 192, where loadPicture gives 200. A picture wider than the room left gets a negative left
    // and is cut on both sides.
    return (contentsRect().width() - m_scroll->width() - m_picture->width()) / 2;
}

QString CardCanvas::section(const char* kind, int number) const
{
    return QLatin1String(kind) + QString::number(number);
}

// A section without a Visible key counts as "No", so a box never written is free. With Textbox1
// set to "Yes" and no Textbox2 the answer is 2. The file is read anew on each call, so a number
// stays free until its section is written.
int CardCanvas::FreeBoxNumber(const QString& iniFile, const char* kind, int count)
{
    const IniValues ini = IniValues::fromFile(iniFile);
    for (int n = 1; n <= count; ++n)
        if (ini.string(QLatin1String(kind) + QString::number(n), QStringLiteral("Visible"),
                QStringLiteral("No"))
            == QLatin1String("No"))
            return n;
    return 0;
}

void CardCanvas::BuildCanvas()
{
    // Both current boxes must be 0 here: the build functions take the first visible box as current
    // only while none is set, and they count up from zero.
    m_state = CanvasState();
    // Comes before the check for an open card, so that closing a card leaves no boxes behind.
    ClearCanvasBoxes();
    m_picture->setAccessibleName(m_card.isOpen()
            ? Tr::tr("Card: %1").arg(QFileInfo(m_card.CardFile).completeBaseName())
            : Tr::tr("Card picture"));
    if (m_card.IniFile.isEmpty())
        return;
    // Setting the fields can write to the INI through their change handlers, so this is done
    // before the values for the boxes are read.
    m_keywords->showCardValues();
    const IniValues ini = IniValues::fromFile(m_card.IniFile);
    // One loop serves both kinds; picture boxes stop at 10 while text boxes go on to 20.
    for (int n = 1; n <= MaxTextBoxes; ++n) {
        if (n <= MaxPictureBoxes
            && ini.yes(section("Picturebox", n), QStringLiteral("Visible"), QStringLiteral("No")))
            buildPictureBox(n, ini);
        if (ini.yes(section("Textbox", n), QStringLiteral("Visible"), QStringLiteral("No")))
            buildTextBox(n, ini);
    }
    // The build only sets the handles; this colours the frames too. With no text box shown the
    // number is 0, which matches no box.
    SelectTextBox(m_state.currentTextBox);
}

void CardCanvas::ShowChangedCard()
{
    // Has to be a copy, since BuildCanvas resets m_state and makes the first visible boxes
    // current.
    const CanvasState before = m_state;
    BuildCanvas();
    const TextBoxGroup text = textBox(before.currentTextBox);
    // Finding the group is not enough, because box 1 stays alive but hidden when the card no
    // longer shows it. isVisibleTo looks at the label's own state below the picture, so it also
    // works while the picture itself is hidden.
    if (text && text.label->isVisibleTo(m_picture)) {
        SelectTextBox(before.currentTextBox);
        // The build has already announced the style of the first visible box, so the style of the
        // restored one is sent after it.
        ShowTextboxStyle(before.currentTextBox);
    }
    const PictureBoxGroup picture = pictureBox(before.currentPictureBox);
    if (picture && picture.box->isVisibleTo(m_picture))
        SelectPictureBox(before.currentPictureBox);
}

// Reuses a group that is still there, which after ClearCanvasBoxes is box 1, and creates the
// others. pictureBoxCreated goes out only for a new group, so handlers are not attached twice to a
// reused one.
void CardCanvas::buildPictureBox(int n, const IniValues& ini)
{
    ++m_state.pictureBoxCount;
    PictureBoxGroup group = pictureBox(n);
    if (!group) {
        group = CreatePictureBoxGroup(m_picture, n);
        Q_EMIT pictureBoxCreated(n);
    }
    const QString sec = section("Picturebox", n);
    group.box->setGeometry(ini.integer(sec, QStringLiteral("Left"), 0),
        ini.integer(sec, QStringLiteral("Top"), 0),
        ini.integer(sec, QStringLiteral("Width"), DefaultBoxSize.width()),
        ini.integer(sec, QStringLiteral("Height"), DefaultBoxSize.height()));
    // Needs the box at its final size, because the photo's offset is checked against it.
    placePhoto(group, n, ini);
    group.box->show();
    group.moveButton->show();
    group.moveButton->raise();
    PlacePictureHandles(n);
    if (m_state.currentPictureBox == 0)
        m_state.currentPictureBox = n;
    group.widthHandle->setVisible(m_state.currentPictureBox == n);
    group.heightHandle->setVisible(m_state.currentPictureBox == n);
}

// Clears the old photo first, so a reused box whose file is unset, gone or unreadable ends up
// empty instead of showing the previous picture.
void CardCanvas::placePhoto(const PictureBoxGroup& group, int n, const IniValues& ini)
{
    const QString sec = section("Picturebox", n);
    const QString file = ini.string(sec, QStringLiteral("Filename"), QString());
    group.photo->Clear();
    group.photo->hide();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    group.photo->FileName = file;
    if (!group.photo->Load())
        return;
    // The offset is relative to the box. For a photo 300 wide, -299 still leaves one column in
    // view and is kept, while -300 is reset to 0; in a box 200 wide, so is 200 or more.
    int left = ini.integer(sec, QStringLiteral("ImageLeft"), 0);
    int top = ini.integer(sec, QStringLiteral("ImageTop"), 0);
    // A photo panned wholly out of its box comes back to the corner.
    if (left >= group.box->width() || left <= -group.photo->width())
        left = 0;
    if (top >= group.box->height() || top <= -group.photo->height())
        top = 0;
    group.photo->move(left, top);
    group.photo->setCursor(Qt::OpenHandCursor);
    group.photo->show();
    group.photo->lower();
}

// Sets up the label that displays the text and the memo beside it with the same font, alignment
// and text. Keys missing from the INI fall back to Arial 14 bold, black, at the top left corner in
// the default size.
void CardCanvas::buildTextBox(int n, const IniValues& ini)
{
    ++m_state.textBoxCount;
    TextBoxGroup group = textBox(n);
    if (!group) {
        group = CreateTextBoxGroup(m_picture, n);
        Q_EMIT textBoxCreated(n);
    }
    const QString sec = section("Textbox", n);
    group.label->setGeometry(ini.integer(sec, QStringLiteral("Left"), 0),
        ini.integer(sec, QStringLiteral("Top"), 0),
        ini.integer(sec, QStringLiteral("Width"), DefaultBoxSize.width()),
        ini.integer(sec, QStringLiteral("Height"), DefaultBoxSize.height()));
    QFont font(ini.string(sec, QStringLiteral("Font Name"), QStringLiteral("Arial")));
    // QFont accepts only point sizes above zero, so a stored 0 or negative size becomes 1.
    font.setPointSize(std::max(1, ini.integer(sec, QStringLiteral("Font Size"), 14)));
    font.setBold(ini.yes(sec, QStringLiteral("Font Bold"), QStringLiteral("Yes")));
    font.setItalic(ini.yes(sec, QStringLiteral("Font Italic"), QStringLiteral("No")));
    font.setUnderline(ini.yes(sec, QStringLiteral("Font Underline"), QStringLiteral("No")));
    group.label->setFont(font);
    group.memo->setFont(font);
    group.label->setTextColor(ColorOfStored(ini.integer(sec, QStringLiteral("Font Color"), 0)));
    const Qt::Alignment alignment = AlignmentOf(ini.integer(sec, QStringLiteral("Alignment"), 0));
    group.label->setAlignment(alignment);
    // Starts from the memo's present option, so that only the alignment changes and its other text
    // settings survive.
    QTextOption option = group.memo->document()->defaultTextOption();
    option.setAlignment(alignment);
    group.memo->document()->setDefaultTextOption(option);
    const QString text = DecodeLineBreaks(ini.string(sec, QStringLiteral("Text"), DefaultText()));
    group.label->setText(text);
    group.memo->setPlainText(text);
    // Runs after the label has its font and alignment, since ShowTextboxStyle reads them from the
    // label. Later boxes find a current one and skip this.
    if (m_state.currentTextBox == 0) {
        m_state.currentTextBox = n;
        ShowTextboxStyle(n);
    }
    group.widthHandle->setVisible(m_state.currentTextBox == n);
    group.heightHandle->setVisible(m_state.currentTextBox == n);
    group.label->show();
    group.shape->show();
    group.memo->hide();
    PlaceTextHandles(n);
}

// Box 1 of each kind is only hidden and is used again by the next build; the others are destroyed.
// m_state is left as it is, so BuildCanvas resets it separately.
void CardCanvas::ClearCanvasBoxes()
{
    for (int n = 1; n <= MaxTextBoxes; ++n) {
        const TextBoxGroup group = textBox(n);
        if (group && n == 1)
            HideGroup(group);
        else if (group)
            DestroyGroup(group);
    }
    for (int n = 1; n <= MaxPictureBoxes; ++n) {
        const PictureBoxGroup group = pictureBox(n);
        if (group && n == 1)
            HideGroup(group);
        else if (group)
            DestroyGroup(group);
    }
}

void CardCanvas::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    LayoutCanvas();
}

void CardCanvas::LayoutCanvas(bool scrollOnly)
{
    const QRect client = contentsRect();
    if (!scrollOnly) {
        // QRect::right() is the last column inside, hence the + 1; the - 1 leaves one column free
        // at the edge. For a client area 800 wide starting at 0, the bar of 16 starts at 783 and
        // column 799 stays empty.
        m_scroll->setGeometry(client.right() + 1 - m_scroll->width() - 1, client.top(),
            m_scroll->width(), client.height());
        m_picture->move(client.left() + centredPictureLeft(), m_picture->y());
    }
    // The picture rests 4 pixels below the top and moves up by the scroll value: at 30 its top is
    // 26 pixels above the client area. The boxes are its children and move along.
    m_picture->move(m_picture->x(), client.top() + 4 - m_scroll->value());
    // Taken from the picture's geometry, so it must follow both moves; the keywords panel in turn
    // is placed from the frame.
    m_frame->setGeometry(m_picture->geometry().adjusted(-2, -2, 2, 2));
    m_keywords->setGeometry(
        m_frame->x(), m_frame->y() + m_frame->height() + 3, m_frame->width(), m_keywords->height());
    if (m_card.IniFile.isEmpty())
        return;
    const IniValues ini = IniValues::fromFile(m_card.IniFile);
    // Puts each visible text box back where the INI has it, on scrolling too. A move therefore has
    // to be written to the INI, or the next layout takes it back.
    for (int n = 1; n <= MaxTextBoxes; ++n) {
        const TextBoxGroup group = textBox(n);
        if (!group || !group.label->isVisibleTo(m_picture))
            continue;
        const QString sec = section("Textbox", n);
        group.label->move(ini.integer(sec, QStringLiteral("Left"), 0),
            ini.integer(sec, QStringLiteral("Top"), 0));
        PlaceTextHandles(n);
    }
}

// Shape, memo and handles share the label's coordinates within the picture. For a label at 10, 20
// sized 200 by 100, the width handle goes to 206, 66 on the right edge and the height handle to
// 106, 116 on the bottom edge.
void CardCanvas::PlaceTextHandles(int number)
{
    const TextBoxGroup group = textBox(number);
    if (!group)
        return;
    const QRect bounds = group.label->geometry();
    const int l = bounds.x(), t = bounds.y(), w = bounds.width(), h = bounds.height();
    group.shape->setGeometry(bounds);
    group.memo->setGeometry(bounds);
    group.widthHandle->move(l + w - 4, t + h / 2 - 4);
    group.heightHandle->move(l + w / 2 - 4, t + h - 4);
    group.widthHandle->raise();
    group.heightHandle->raise();
}

// Two coordinate systems meet here: the move button is placed within the picture, the handles
// within the box. For a box at 30, 40 sized 200 by 100, the button goes to 214, 124 and the width
// handle to 192, 42. Moving the box thus calls for placing the button again, while its handles
// follow.
void CardCanvas::PlacePictureHandles(int number)
{
    const PictureBoxGroup group = pictureBox(number);
    if (!group)
        return;
    const QRect bounds = group.box->geometry();
    group.moveButton->move(bounds.x() + bounds.width() - 16, bounds.y() + bounds.height() - 16);
    group.widthHandle->move(bounds.width() - 8, bounds.height() / 2 - 8);
    group.heightHandle->move(bounds.width() / 2 - 8, bounds.height() - 8);
    group.widthHandle->raise();
    group.heightHandle->raise();
}

void CardCanvas::ShowTextboxStyle(int number)
{
    const TextBoxGroup group = textBox(number);
    if (group)
        Q_EMIT textboxStyleShown(group.label->font(), group.label->alignment());
}

// The number is stored unchecked, and 0 leaves no box marked. No style is sent from here, so
// callers that want the tool bar to follow also call ShowTextboxStyle.
void CardCanvas::SelectTextBox(int number)
{
    for (int n = 1; n <= MaxTextBoxes; ++n) {
        const TextBoxGroup group = textBox(n);
        if (!group || !group.label->isVisibleTo(m_picture))
            continue;
        const bool current = n == number;
        group.shape->setPenColor(current ? Qt::red : Qt::black);
        group.widthHandle->setVisible(current);
        group.heightHandle->setVisible(current);
    }
    m_state.currentTextBox = number;
}

void CardCanvas::SelectPictureBox(int number)
{
    for (int n = 1; n <= MaxPictureBoxes; ++n) {
        const PictureBoxGroup group = pictureBox(n);
        if (!group || !group.box->isVisibleTo(m_picture))
            continue;
        group.widthHandle->setVisible(n == number);
        group.heightHandle->setVisible(n == number);
    }
    m_state.currentPictureBox = number;
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so the
// position is checked and dragging off the picture cancels the click. The event is passed on in
// either case.
bool CardCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && m_picture->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        Q_EMIT pictureClicked();
    return QFrame::eventFilter(watched, event);
}
