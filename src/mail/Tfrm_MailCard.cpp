/*
 * Collects recipients, subject and extras for a card and hands them back through the
 * MailCardResult the caller passed in. The constructor builds the controls for the chosen mail
 * route and loads the stored choices while m_guard keeps the check box handlers quiet; the first
 * show lifts the guard. From then on the plain text, promotion and signature choices go to the
 * settings at once, so Cancel does not undo them. Recipients, subject and the two direct-send
 * options reach the result only through btn_SendClick, which also adds the three entries to their
 * list files; the other ways out mark the result as cancelled.
 */
#include "mail/Tfrm_MailCard.h"

#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "mail/FrequentEntries.h"
#include "mail/MailPreview.h"
#include "mail/SaveRenderedCardAs.h"
#include "platform/Accessibility.h"
#include "platform/PictureControl.h"
#include "settings/Settings.h"
#include "ui/DialogFrame.h"
#include "ui/RunShowingErrors.h"
#include "ui/ShellServices.h"
#include "ui/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString Tfrm_MailCard::NoSignatureFile()
{
    return tr("No signature file selected. Click the Browse button to select a signature file.");
}

QString Tfrm_MailCard::SignatureHelp()
{
    return tr("Creating a Signature File:\n\r\n\r"
              "1. Use your favorite editor to create a custom signature file and save it "
              "with a \".txt\" extension.\n\r\n\r"
              "2. After you've created your signature file, you may then click the "
              "\"Browse...\" button to select it as the active signature file.");
}

// Kept out of tr(), unlike the captions, so the same topic is asked for in every language.
const QString Tfrm_MailCard::HelpTopic = QStringLiteral("Sending a Card or Stationary");

namespace {

constexpr int PreviewLeft = 224;

// Names the control and places it; an empty size leaves it sized to its caption.
template <typename Widget> Widget* Placed(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QLatin1String(name));
    // QRect(224, 268, 0, 0) counts as empty, so the control takes the size its caption needs and
    // only the corner is used; a longer translation is then not cut off. The caption must already
    // be set.
    if (geometry.isEmpty()) {
        widget->adjustSize();
        widget->move(geometry.topLeft());
    } else {
        widget->setGeometry(geometry);
    }
    return widget;
}

// Builds a caption with an editable list 16 pixels below it: for top 20 the box covers 36 to 57,
// which leaves room before the next caption at 64.
QComboBox* AddEntry(QWidget* parent, const char* labelName, const QString& caption,
    const char* boxName, int top, const QString& listFile)
{
    Placed(new QLabel(caption, parent), labelName, QRect(12, top, 40, 16));
    auto* box = Placed(new QComboBox(parent), boxName, QRect(12, top + 16, 202, 21));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // entries are added when the card is created
    // The spoken name is the caption without its last character, "To:" becoming "To", so a
    // translated caption must also end in a single colon.
    SetComboBoxName(box, caption.chopped(1));
    LoadFrequentEntries(box, listFile);
    box->setCurrentIndex(-1); // the list offers entries, the field starts empty
    return box;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    return Placed(new QPushButton(caption, parent), name, geometry);
}

} // namespace

// This path and the two below serve both for loading the lists in buildEntries and for writing
// them in btn_SendClick, so both ends work on the same file.
QString Tfrm_MailCard::FrequentToPath()
{
    return PathIn(ProgramFolder(), QStringLiteral("Frequent To.txt"));
}

QString Tfrm_MailCard::FrequentCCPath()
{
    return PathIn(ProgramFolder(), QStringLiteral("Frequent CC.txt"));
}

QString Tfrm_MailCard::FrequentSubjectPath()
{
    return PathIn(ProgramFolder(), QStringLiteral("Frequent Subject.txt"));
}

// The result is held by reference and written when the dialog ends, so it must outlive the dialog.
// Controls inside the group are placed relative to its corner, not the dialog's. FormCreate runs
// last because it fills in controls made by the build steps.
Tfrm_MailCard::Tfrm_MailCard(
    QWidget* owner, const AolEdition& edition, const MailMode& mode, MailCardResult& result)
    : QDialog(owner)
    , m_result(result)
{
    setObjectName(QStringLiteral("frm_MailCard"));
    SetFixedDialogFrame(this, ClientSize);
    auto* group = Placed(
        new QGroupBox(tr("Preview Greeting Card"), this), "GroupBox1", QRect(8, 6, 486, 317));
    buildPreview(group, PreviewFor(edition, mode));
    // Both branches fill the same space under the preview. On the other routes m_separately and
    // m_attachCard stay null, and code that uses them has to test for that.
    if (mode.route == MailRoute::DirectSmtp)
        buildDirectOptions(group);
    else
        buildDestination(group, mode);
    buildEntries(group);
    buildOptions(group);
    buildButtons();
    SetTabOrderByPosition(this);
    FormCreate();
}

void Tfrm_MailCard::buildPreview(QWidget* group, const QImage& preview)
{
    m_preview = Placed(new QLabel(group), "Image1", QRect(PreviewLeft, 20, 0, 0));
    m_preview->setAccessibleName(tr("Message preview"));
    m_preview->setPixmap(QPixmap::fromImage(preview));
    // The label was placed before it had a picture, so its size is taken again from the pixmap.
    m_preview->adjustSize();

    // Created after the preview label and with the same parent, so it is drawn on top of it. Its
    // corner at 232, 96 lies 8 across and 76 down in the preview picture, whose own corner is at
    // 224, 20.
    m_card = Placed(new PictureControl(group), "dImage1", QRect(232, 96, 197, 129));
    m_card->setAccessibleName(tr("Card picture"));
    m_card->BackgroundColor = palette().color(QPalette::Base);
    m_card->ShowError = false;

    m_textboxText = Placed(new QLabel(tr("<Plain message text from Textbox>"), group),
        "lbl_TextboxText", QRect(236, 228, 181, 17));
    // Plain text is required here: with automatic detection, words in angle brackets can be taken
    // for a markup tag and disappear. The signature label below has the same need.
    m_textboxText->setTextFormat(Qt::PlainText);
    m_signature
        = Placed(new QLabel(tr("<Signature>"), group), "lbl_Signature", QRect(236, 244, 181, 17));
    m_signature->setTextFormat(Qt::PlainText);
}

void Tfrm_MailCard::buildDestination(QWidget* group, const MailMode& mode)
{
    // Below the preview, the width of the preview pictures.
    auto* destination = Placed(new QLabel(DestinationText(mode), group), "lbl_MailProgram",
        QRect(PreviewLeft, 266, 256, 44));
    destination->setTextFormat(Qt::PlainText);
    destination->setWordWrap(true);
    destination->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Tfrm_MailCard::buildDirectOptions(QWidget* group)
{
    // Below the preview, where the other routes name the mail program.
    m_separately = Placed(new QCheckBox(tr("Send to each person separately"), group),
        "chk_Separately", QRect(PreviewLeft, 268, 0, 0));
    m_attachCard = Placed(new QCheckBox(tr("Attach the card as a file"), group), "chk_AttachCard",
        QRect(PreviewLeft, 288, 0, 0));
}

// Has no effect on routes without these boxes. Neither box is connected to a setting, so the
// caller has to carry the choices from one send to the next.
void Tfrm_MailCard::fillInSendOptions(bool separately, bool attach)
{
    if (m_separately)
        m_separately->setChecked(separately);
    if (m_attachCard)
        m_attachCard->setChecked(attach);
}

void Tfrm_MailCard::buildEntries(QWidget* group)
{
    m_to = AddEntry(group, "Label4", tr("To:"), "cmb_To", 20, FrequentToPath());
    m_cc = AddEntry(group, "Label5", tr("CC:"), "cmb_CC", 64, FrequentCCPath());
    m_subject
        = AddEntry(group, "Label6", tr("Subject:"), "cmb_Subject", 108, FrequentSubjectPath());
}

void Tfrm_MailCard::buildOptions(QWidget* group)
{
    auto* signature = Placed(
        new QGroupBox(tr("Signature Option"), group), "GroupBox2", QRect(12, 152, 201, 109));
    m_includeSignature = Placed(
        new QCheckBox(tr("Include Signature"), signature), "CheckBox3", QRect(12, 20, 120, 17));
    m_sigFile = Placed(new QLineEdit(signature), "txt_SigFile", QRect(12, 44, 177, 21));
    // The path can be chosen with Browse but not typed, which keeps the field and the stored
    // setting in step.
    m_sigFile->setReadOnly(true);
    m_sigFile->setAccessibleName(tr("Signature file"));
    auto* newFile = AddButton(signature, "Button1", tr("New"), QRect(48, 76, 65, 23));
    auto* browse = AddButton(signature, "btn_Browse", tr("Browse..."), QRect(124, 76, 65, 23));
    m_plainText = Placed(new QCheckBox(tr("Include Greeting Message as plain text."), group),
        "CheckBox1", QRect(12, 268, 205, 17));
    m_promo = Placed(
        new QCheckBox(tr("Include Velloma Promo"), group), "CheckBox2", QRect(12, 288, 150, 17));

    // toggled also fires when code changes a box. FormCreate therefore needs the guard, and
    // CheckBox3Click relies on it to store its own unticking.
    connect(m_plainText, &QCheckBox::toggled, this, &Tfrm_MailCard::CheckBox1Click);
    connect(m_promo, &QCheckBox::toggled, this, &Tfrm_MailCard::CheckBox2Click);
    connect(m_includeSignature, &QCheckBox::toggled, this, &Tfrm_MailCard::CheckBox3Click);
    connect(newFile, &QPushButton::clicked, this, &Tfrm_MailCard::Button1Click);
    connect(browse, &QPushButton::clicked, this, &Tfrm_MailCard::btn_BrowseClick);
}

void Tfrm_MailCard::buildButtons()
{
    auto* help = AddButton(this, "btn_Help", tr("Help"), QRect(176, 334, 65, 23));
    auto* saveAs = AddButton(this, "btn_SaveAs", tr("Save As File..."), QRect(254, 334, 87, 23));
    auto* send = AddButton(this, "btn_Send", tr("Create"), QRect(352, 334, 65, 23));
    auto* cancel = AddButton(this, "btn_Cancel", tr("Cancel"), QRect(428, 334, 65, 23));
    send->setDefault(true);
    QPalette olive = send->palette();
    // Olive on a light button; a light olive keeps the contrast on a dark one.
    const bool darkButton = olive.color(QPalette::Button).lightness() < 128;
    olive.setColor(QPalette::ButtonText, darkButton ? QColor(204, 204, 102) : QColor(128, 128, 0));
    send->setPalette(olive);
    connect(help, &QPushButton::clicked, this, &Tfrm_MailCard::btn_HelpClick);
    connect(saveAs, &QPushButton::clicked, this, &Tfrm_MailCard::btn_SaveAsClick);
    // Create is wrapped because writing a list file can raise an error, which is then shown to the
    // user instead of leaving the click handler.
    connect(send, &QPushButton::clicked, this,
        [this] { RunShowingErrors([this] { btn_SendClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &Tfrm_MailCard::btn_CancelClick);
}

// Runs with m_guard still set, so loading a choice does not write it back. The handlers return
// early for the same reason, and the two preview labels have to be shown or hidden here. The guard
// also prevents the missing-file message, since the signature box is ticked before the file name
// is filled in.
void Tfrm_MailCard::FormCreate()
{
    m_plainText->setChecked(Settings::AppendTextbox.read());
    m_textboxText->setVisible(m_plainText->isChecked());
    m_promo->setChecked(Settings::AppendPromo.read());
    m_includeSignature->setChecked(Settings::AppendSignature.read());
    m_signature->setVisible(m_includeSignature->isChecked());
    m_sigFile->setText(Settings::SigFile.read());
    m_to->setFocus();
}

// Lifting the guard here rather than in the constructor lets a caller prepare the dialog before
// showing it without changing the settings.
void Tfrm_MailCard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_MailCard::FormShow()
{
    m_guard = false;
}

// Sets the text of the fields without adding it to their lists; btn_SendClick reads the same text
// back.
void Tfrm_MailCard::fillIn(const QString& to, const QString& cc, const QString& subject)
{
    m_to->setEditText(to);
    m_cc->setEditText(cc);
    m_subject->setEditText(subject);
}

void Tfrm_MailCard::showSentCard(const QImage& card)
{
    m_card->setImage(card);
    m_card->Show();
    m_promo->setEnabled(false);
}

void Tfrm_MailCard::showCard(const QString& renderedFile)
{
    m_card->FileName = renderedFile;
    m_card->Load();
    m_card->Show();
}

void Tfrm_MailCard::CheckBox1Click()
{
    if (m_guard)
        return;
    const bool on = m_plainText->isChecked();
    Settings::AppendTextbox.write(on);
    m_textboxText->setVisible(on);
}

void Tfrm_MailCard::CheckBox2Click()
{
    if (!m_guard)
        Settings::AppendPromo.write(m_promo->isChecked());
}

// Ticking the box with no file chosen shows the message and unticks it. That second run passes the
// test below, as the box is now off, stores false and hides the label; the first run then returns
// without storing anything itself.
void Tfrm_MailCard::CheckBox3Click()
{
    if (m_guard)
        return;
    if (m_includeSignature->isChecked() && m_sigFile->text().isEmpty()) {
        ShowMessageBox(NoSignatureFile(), MessageButtons::Ok | MessageIcon::Information);
        m_includeSignature->setChecked(false); // runs this again, which stores "No"
        return;
    }
    const bool on = m_includeSignature->isChecked();
    Settings::AppendSignature.write(on);
    m_signature->setVisible(on);
}

// A cancelled file dialog gives an empty name and keeps the old file. Choosing one does not tick
// the signature box.
void Tfrm_MailCard::btn_BrowseClick()
{
    const QString file
        = Prompts().openFileName(this, QString(), QString(), QStringLiteral("*.txt"));
    if (file.isEmpty())
        return;
    m_sigFile->setText(file);
    Settings::SigFile.write(file);
}

void Tfrm_MailCard::Button1Click()
{
    ShowMessageBox(SignatureHelp(), MessageButtons::Ok | MessageIcon::Information);
}

void Tfrm_MailCard::btn_SaveAsClick()
{
    SaveRenderedCardAs(this);
}

void Tfrm_MailCard::btn_HelpClick()
{
    ShowHelpTopic(HelpTopic);
}

// Each text is copied before its box is handed to RememberFrequentEntry, so a change made to the
// box there cannot alter what is sent. Cancelled is cleared and the dialog accepted only after all
// three lists have been written.
void Tfrm_MailCard::btn_SendClick()
{
    // A list file that cannot be written raises its error here and the dialog stays open.
    m_result.To = m_to->currentText();
    RememberFrequentEntry(m_to, FrequentToPath(), FrequentOrder::Sorted);
    m_result.CC = m_cc->currentText();
    RememberFrequentEntry(m_cc, FrequentCCPath(), FrequentOrder::Sorted);
    m_result.Subject = m_subject->currentText();
    RememberFrequentEntry(m_subject, FrequentSubjectPath(), FrequentOrder::Sorted);
    // The pointer test comes first: on routes without the box it yields false instead of reading
    // through null.
    m_result.SendSeparately = m_separately && m_separately->isChecked();
    m_result.AttachCard = m_attachCard && m_attachCard->isChecked();
    m_result.Cancelled = false;
    QDialog::accept();
}

void Tfrm_MailCard::btn_CancelClick()
{
    reject();
}

// Cancelled is set before the base class ends the dialog, so a caller waiting in exec() finds the
// result already marked.
void Tfrm_MailCard::reject()
{
    // Escape and the title-bar button come here too: closing never delivers empty fields.
    m_result.Cancelled = true;
    QDialog::reject();
}
