/*
 * Builds a fixed-size dialog of texts and four buttons, and turns a picked picture into a card
 * file. Browse passes the picture to MakeCard(), which derives the card's path from the selected
 * folder, settles a clash with an existing card, converts the picture if needed, writes the card
 * and has the navigator open it. MakeCard() returns false when it stops before writing, which
 * leaves the dialog open, and throws VellomaError when the conversion or the writing fails. The
 * other buttons open help or the maker's page, or close the dialog.
 */
#include "packs/Tfrm_New.h"

#include "platform/PictureIO.h"

#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "base/VellomaError.h"
#include "card/CardFile.h"
#include "library/NodePaths.h"
#include "ui/DialogFrame.h"
#include "ui/FileDialogs.h"
#include "ui/ShellServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Gives the free functions below a tr() in the Tfrm_New context, so their texts are translated
// together with the dialog's own.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(Tfrm_New)
};

} // namespace

const QString Tfrm_New::PictureFileName = QStringLiteral("vlmorvenda.bmp");

namespace {

// A new card keeps the user's picture deflated at the usual level.
constexpr int NewCardCompression = 6;

QLabel* Text(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (bold) {
        // Changes a copy of the label's own font, so family and size still follow the style.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The picture of the artist series in a sunken panel; absent when the file is not there,
// so the text takes the whole width.
QWidget* SeriesPicture(QWidget* parent)
{
    const QPixmap picture(SuppliedFile(Tfrm_New::PictureFileName));
    // Also null when the file exists but cannot be decoded as a picture.
    if (picture.isNull())
        return nullptr;
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("pnl_Picture"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(Tr::tr("VLM Orvenda cards"));
    image->setPixmap(picture);
    // The label does not scale its pixmap: a picture larger than 159 by 77 is cut off, not shrunk.
    image->setFixedSize(159, 77);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(image);
    return panel;
}

} // namespace

Tfrm_New::Tfrm_New(const LibraryNavigator& navigator, QWidget* parent)
    : QDialog(parent)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("frm_New"));
    SetFixedDialogFrame(this, { 389, 245 });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // The stretch of 1 gives the frame the height that the button row leaves over.
    layout->addWidget(buildFrame(), 1);
    layout->addWidget(buildButtons());
}

QWidget* Tfrm_New::buildFrame()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    layout->addWidget(
        Text(tr("Add your own Images, Pictures and Photos to Velloma:"), true, frame));
    layout->addWidget(
        Text(tr("To import a favorite graphic file into Velloma, click the browse button "
                "below and select the image you wish to import."),
            false, frame));
    layout->addSpacing(4);
    layout->addWidget(
        Text(tr("Download additional Cards and Stationery from our Web Site:"), true, frame));
    auto* series = new QHBoxLayout;
    series->addWidget(
        Text(tr("Our VLM Orvenda is a line of greeting cards created by popular artists "
                "who have generously provided us with some of their newest, finest "
                "designs."),
            false, frame),
        1, Qt::AlignTop);
    if (QWidget* picture = SeriesPicture(frame))
        series->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(series);
    layout->addStretch(1);
    return frame;
}

QWidget* Tfrm_New::buildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // This table drives the loop below. QT_TR_NOOP only marks a caption for the translators, and
    // tr() looks it up when the button is made. A null click stands for closing the dialog through
    // reject().
    const struct {
        const char* name;
        const char* caption;
        void (Tfrm_New::*click)();
    } buttons[] = { { "btn_Help", QT_TR_NOOP("Help"), &Tfrm_New::btn_HelpClick },
        { "btn_Orvenda", QT_TR_NOOP("Orvenda"), &Tfrm_New::btn_OrvendaClick },
        { "btn_Browse", QT_TR_NOOP("Browse..."), &Tfrm_New::btn_BrowseClick },
        { "btn_Cancel", QT_TR_NOOP("Cancel"), nullptr } };
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(tr(entry.caption), row);
        button->setObjectName(QLatin1String(entry.name));
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
        // press one of them.
        button->setAutoDefault(false);
        if (entry.click)
            connect(button, &QPushButton::clicked, this, entry.click);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(button);
    }
    return row;
}

void Tfrm_New::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Importing your Own Graphics"));
}

void Tfrm_New::btn_OrvendaClick()
{
    OpenDocument(MakerPage(QStringLiteral("/series/Default.htm")));
}

void Tfrm_New::btn_BrowseClick()
{
    const QString picture = AskOpenFile(
        DialogFolder::Photos, this, tr("Select Graphic file"), PictureIO::PhotoDialogFilter());
    // The dialog closes only once a card was made; after an empty choice or a refusal the user can
    // pick again.
    if (!picture.isEmpty() && MakeCard(picture))
        accept();
}

bool Tfrm_New::MakeCard(const QString& picture)
{
    const QString nodePath = m_navigator.SelectedNodePath(true);
    if (nodePath.isEmpty())
        return false;
    const QString folder = NodePaths::FolderOfNodePath(nodePath);
    // The card takes the picture's name, so sunset.bmp and sunset.jpg both lead to sunset.vlm, and
    // the second import meets the question below.
    const QString card
        = PathIn(folder, WithExtension(QFileInfo(picture).fileName(), QStringLiteral(".vlm")));
    if (QFileInfo::exists(card)) {
        if (ShowMessageBox(tr("Overwrite existing Greeting Card?"),
                MessageButtons::YesNo | MessageIcon::Question)
            != DialogAnswer::Yes)
            return false;
        // The open card's working copies must not be written into the new card later.
        if (!m_navigator.WriteBackIfOpen(card))
            return false;
    }
    // A card holds BMP, GIF or JPEG: a photo of another kind goes in as a JPEG at full quality.
    QTemporaryDir converted;
    // The user's own file, unless a conversion is needed. The temporary folder is deleted with its
    // JPEG when the method ends, so the card must be written before that.
    QString cardPicture = picture;
    if (!PictureIO::IsReadableExtension(picture)) {
        // completeBaseName() cuts off just the last extension: beach.june.png becomes
        // beach.june.jpg.
        cardPicture
            = converted.filePath(QFileInfo(picture).completeBaseName() + QStringLiteral(".jpg"));
        const QImage image = PictureIO::Load(picture);
        // A missing temporary folder, an unreadable picture and a failed save end alike, in an
        // error that names the card. An existing card has not been touched at this point.
        if (!converted.isValid() || image.isNull() || !PictureIO::Save(image, cardPicture))
            throw VellomaError::cannotWrite(card);
    }
    // The old card is replaced only by a new card that was written whole.
    if (!WriteWholeCard(card, { cardPicture }, NewCardCompression))
        throw VellomaError::cannotWrite(card);
    // Comes last, because the card's file must be in place before it can be opened. The folder is
    // not passed: it came from the navigator's own selection.
    m_navigator.OpenNewCard(QFileInfo(card).fileName());
    return true;
}
