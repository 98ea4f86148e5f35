/*
 * Shows a fixed-size dialog whose texts lie on top of a banner picture, with two links and two
 * buttons below. The constructor first builds the banner, which creates the version label, then
 * the links and buttons, and only then looks for the picture file. Depending on that file it shows
 * the picture, paints a gradient instead or reports an error. Both links open something outside
 * the program and then close the dialog, while Help leaves it open.
 */
#include "browse/Tfrm_About.h"

#include "BuildConfig.h"
#include "base/ProgramFolder.h"
#include "base/UserPrompts.h"
#include "settings/Settings.h"
#include "ui/DialogFrame.h"
#include "ui/ShellServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QProcess>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

const QString Tfrm_About::BannerFileName = QStringLiteral("vlmbanner.bmp");
const QString Tfrm_About::ForumKeyword = QStringLiteral("Tarsel");

namespace {

// A larger font or a longer translation widens a text on the banner; it moves in from the
// banner's right and bottom edges rather than be cut there.
void FitInBanner(QLabel* label)
{
    // The label grows to its size hint but never shrinks, then moves without changing size. On the
    // 446 pixel wide banner the right limit is 441, so a text at 299 that needs 160 pixels would
    // end at 458 and is moved to start at 282.
    QRect placed(label->pos(), label->size().expandedTo(label->sizeHint()));
    const QRect banner = label->parentWidget()->rect().adjusted(4, 2, -4, -2);
    placed.moveRight(std::min(placed.right(), banner.right()));
    placed.moveBottom(std::min(placed.bottom(), banner.bottom()));
    label->setGeometry(placed);
}

// The label must be a child of the banner, since its position and the fitting are both relative to
// the parent.
QLabel* WhiteText(const QString& text, QWidget* parent, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(geometry);
    FitInBanner(label);
    return label;
}

QLabel* Link(const QString& name, const QString& text, QWidget* parent, QPoint at)
{
    // The link target is only a placeholder: the label emits linkActivated and the caller connects
    // what should happen. The text is escaped because it is placed inside markup.
    auto* label = new QLabel(
        QStringLiteral("<a href=\"#\" style=\"color: blue; text-decoration: underline\">%1</a>")
            .arg(text.toHtmlEscaped()),
        parent);
    label->setObjectName(name);
    // Assistive tools get the plain text here instead of the markup the label holds.
    label->setAccessibleName(text);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    label->move(at);
    label->adjustSize();
    return label;
}

// Without the banner picture the panel is painted dark, so the white texts stay readable.
void PaintFallbackBanner(QLabel* banner)
{
    // The gradient runs corner to corner in the label's own pixels, so the banner must have its
    // final geometry before this is called.
    QLinearGradient gradient(0, 0, banner->width(), banner->height());
    gradient.setColorAt(0, QColor(0x1b, 0x2a, 0x5e));
    gradient.setColorAt(1, QColor(0x6a, 0x2c, 0x70));
    QPalette palette = banner->palette();
    palette.setBrush(QPalette::Window, gradient);
    banner->setPalette(palette);
    // A label does not paint its window brush by itself; without this the gradient would not
    // appear.
    banner->setAutoFillBackground(true);
    QLabel* title = WhiteText(QStringLiteral("Velloma"), banner, { 20, 30, 250, 60 });
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(44);
    font.setBold(true);
    title->setFont(font);
}

} // namespace

Tfrm_About::Tfrm_About(bool useOutlookExpress, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_About"));
    SetFixedDialogFrame(this, { 455, 229 });
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    // This has to come before the version is filled in below, because it sets m_version.
    QWidget* banner = buildBanner(useOutlookExpress);
    buildLinks();
    buildButtons();

    const QString bannerFile = SuppliedFile(BannerFileName);
    // The picture label is found by its object name, so the name given in buildBanner must stay
    // the same as this one.
    auto* picture = banner->findChild<QLabel*>(QStringLiteral("img_Banner"));
    if (!QFileInfo::exists(bannerFile)) {
        // A missing file is no error: no message appears and the version is still filled in below.
        PaintFallbackBanner(picture); // the artwork is not installed
    } else if (const QPixmap pixmap(bannerFile); !pixmap.isNull()) {
        picture->setPixmap(pixmap);
    } else {
        ShowApplicationError(tr("Bitmap image is not valid."));
        return; // the version keeps its design-time text
    }
    m_version->setText(VersionText());
    // The label was fitted to its placeholder text, so it is fitted again for the real version,
    // which may be wider.
    FitInBanner(m_version);
}

QString Tfrm_About::VersionText()
{
    return tr("Version: %1.%2.%3.%4")
        .arg(VELLOMA_VERSION_MAJOR)
        .arg(VELLOMA_VERSION_MINOR)
        .arg(VELLOMA_VERSION_PATCH)
        .arg(VELLOMA_VERSION_TWEAK);
}

QWidget* Tfrm_About::buildBanner(bool useOutlookExpress)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(4, 4, 448, 138);
    auto* banner = new QLabel(panel);
    banner->setObjectName(QStringLiteral("img_Banner"));
    banner->setAccessibleName(tr("Velloma banner"));
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The panel is 448 by 138 with a frame of one pixel on each side, which leaves 446 by 136 for
    // the picture.
    banner->setGeometry(1, 1, 446, 136);
    m_version = WhiteText(tr("Version 0.0.0"), banner, { 299, 38, 140, 16 });
    m_version->setObjectName(QStringLiteral("lbl_Version"));
    WhiteText(tr("A Tarsel Software product"), banner, { 264, 117, 178, 16 })
        ->setObjectName(QStringLiteral("lbl_Maker"));
    // Kept hidden: which mail program the cards go to is shown elsewhere.
    QLabel* mailMode = WhiteText(
        useOutlookExpress ? tr("For Outlook Express and Outlook 2000") : tr("For America Online"),
        banner, { 299, 54, 138, 37 });
    mailMode->setObjectName(QStringLiteral("lbl_For"));
    mailMode->setWordWrap(true);
    // A child made before its dialog is shown appears together with it unless it is hidden
    // explicitly.
    mailMode->hide();
    return panel;
}

void Tfrm_About::buildLinks()
{
    (new QLabel(tr("AOL Forum: "), this))->move(8, 152);
    QLabel* forum = Link(
        QStringLiteral("lbl_Forum"), tr("Keyword : %1").arg(ForumKeyword), this, { 84, 152 });
    connect(forum, &QLabel::linkActivated, this, &Tfrm_About::lbl_ForumClick);

    (new QLabel(tr("On the Web:"), this))->move(8, 172);
    QLabel* web
        = Link(QStringLiteral("lbl_Web"), QLatin1String(VELLOMA_WEB_HOST), this, { 84, 172 });
    connect(web, &QLabel::linkActivated, this, &Tfrm_About::lbl_WebClick);
}

void Tfrm_About::buildButtons()
{
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("btn_Help"));
    help->setGeometry(24, 200, 65, 23);
    // Push buttons in a dialog become the default when focused. Switching this off here leaves
    // Enter to the Close button.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, &Tfrm_About::btn_HelpClick);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btn_Close"));
    close->setGeometry(384, 200, 65, 23);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrm_About::lbl_ForumClick()
{
    OpenAolKeyword(ForumKeyword);
    accept();
}

void Tfrm_About::lbl_WebClick()
{
    OpenDocument(MakerPage(QString()));
    accept();
}

void Tfrm_About::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

void Tfrm_About::OpenAolKeyword(const QString& keyword)
{
    const QString address = keyword.contains(QStringLiteral("://"))
        ? keyword
        : QStringLiteral("aol://1722:") + keyword;
    // The AOL client's program file in its installation folder; nothing is reported when it
    // cannot be started (no client is installed on most systems).
    const QString program = PathIn(Settings::AolPath.read(), QStringLiteral("aol.exe"));
    QProcess::startDetached(program, { QStringLiteral("-u") + address });
}
