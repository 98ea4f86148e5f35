/*
 * Builds a dialog from controls at hand-set pixel positions, with no layout. The constructor does
 * all the work: addLabel and AddButton name and place each control as a child of the dialog, which
 * then owns it. Afterwards the Save As File button hands over to SaveRenderedCardAs, and OK
 * accepts the dialog, which closes it.
 */
#include "mail/Tfrm_PasteCard.h"

#include "mail/SaveRenderedCardAs.h"
#include "ui/DialogFrame.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QPushButton* AddButton(QWidget* form, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

Tfrm_PasteCard::Tfrm_PasteCard(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_PasteCard"));
    // The dialog frees itself once closed, so it has to be created with new, and its pointer must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetFixedDialogFrame(this, ClientSize);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 4, 447, 231);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(14, 15, 32, 32);
    image->setPixmap(QIcon(QStringLiteral(":/icons/pastecard.png")).pixmap(32, 32));

    // The 0 by 0 rectangle gives just a position; addLabel then sizes the label to its text.
    addLabel("Label1", tr("Greeting Card creation completed!"), QRect(59, 23, 0, 0), true);
    addLabel("Label2",
        tr("Your new greeting card has been created and copied to the clipboard. You may now "
           "insert your greeting card into an email message."),
        QRect(14, 58, 429, 41), false, true);
    addLabel("Label3", tr("To insert your greeting card follow these steps:"),
        QRect(14, 102, 307, 21), true);
    addLabel("Label4", QStringLiteral("1."), QRect(14, 128, 0, 0), true);
    addLabel(
        "Label5", tr("Place your cursor into an email message."), QRect(34, 128, 261, 21), false);
    addLabel("Label6", QStringLiteral("2."), QRect(14, 158, 0, 0), true);
    addLabel("Label7",
        tr("Hold down your CTRL (Control) Key and press the \"V\" key on your keyboard."),
        QRect(34, 158, 405, 43), false, true);
    addLabel("Label8", QStringLiteral("3."), QRect(14, 202, 0, 0), true);
    addLabel("Label9", tr("You're done! Your new greeting card is now ready to send. : )"),
        QRect(32, 202, 407, 21), false);

    QPushButton* saveAs
        = AddButton(this, "btn_SaveAs", tr("Save As File..."), QRect(290, 244, 87, 23));
    QPushButton* ok = AddButton(this, "Button1", tr("OK"), QRect(390, 244, 65, 23));
    // As default button OK answers Enter, and with the focus it answers Space too.
    ok->setDefault(true);
    ok->setFocus();
    connect(saveAs, &QPushButton::clicked, this, &Tfrm_PasteCard::btn_SaveAsClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* Tfrm_PasteCard::addLabel(
    const char* name, const QString& text, QRect geometry, bool bold, bool wraps)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    // The desktop's font, so a larger one (or longer words) makes the window grow, never cut.
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(wraps);
    // Top alignment keeps a step's number level with the first line of its text: "2." and the
    // wrapped Label7 both start at y = 158.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    // This comes last because adjustSize measures with the font and wrapping set above.
    if (geometry.isEmpty())
        label->adjustSize(); // sized to its text
    return label;
}

void Tfrm_PasteCard::btn_SaveAsClick()
{
    SaveRenderedCardAs(this);
}

// Runs at each show, so a dialog that was moved, hidden and shown again is centred anew. On a free
// area of 1920 by 1040 at (0, 0), a 463 by 275 window goes to (959 - 231, 519 - 137) = (728, 382).
void Tfrm_PasteCard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the owner.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
