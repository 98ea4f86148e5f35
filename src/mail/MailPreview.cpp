/*
 * Chooses what the send dialog shows for a mail mode: a background picture and a sentence about
 * where the card goes. PreviewFor goes from the route to a file name and then to the picture, and
 * falls back on a drawn message frame for routes without a picture or when loading yields nothing.
 * The wording takes its own path through DestinationText and MailProgramName. Nothing is kept
 * between calls.
 */
#include "mail/MailPreview.h"

#include "base/ProgramFolder.h"
#include "mail/AolEdition.h"
#include "mail/DesktopMail.h"
#include "platform/PictureIO.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MailPreview)
};

} // namespace

namespace {

// As the preview pictures: the card and the two placeholder lines below it fit.
constexpr QSize PageSize { 256, 242 };
constexpr int HeaderHeight = 64;

} // namespace

QImage MessageFrame()
{
    QImage page(PageSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the page is filled before anything is drawn.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(0, 0, PageSize.width(), HeaderHeight, QColor(236, 236, 236));
    painter.setPen(QColor(200, 200, 200));
    // With a header of 64 the lines fall at y = 14, 30 and 46; the next, 62, is past the limit of
    // 56.
    for (int y = 14; y < HeaderHeight - 8; y += 16)
        painter.drawLine(12, y, PageSize.width() - 12, y); // the message's fields
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, PageSize.width() - 1, PageSize.height() - 1);
    return page;
}

QString PreviewFile(const AolEdition& edition, bool useOutlookExpress)
{
    const char* name = "previewUS.bmp";
    // The order decides when several flags are set: CompuServe wins even over Outlook Express, and
    // Outlook Express wins over the country, so a UK edition sending through Outlook Express gets
    // previewOE.bmp.
    if (edition.AolIsCompuServe)
        name = "previewCS.bmp";
    else if (useOutlookExpress)
        name = "previewOE.bmp";
    else if (edition.AolIsUK)
        name = "previewUK.bmp";
    else if (edition.AolIsAU)
        name = "previewAU.bmp";
    return SuppliedFile(QLatin1String(name));
}

QImage PreviewPicture(const QString& file)
{
    const QImage picture = PictureIO::Load(file);
    return picture.isNull() ? MessageFrame() : picture;
}

QImage PreviewFor(const AolEdition& edition, const MailMode& mode)
{
    if (mode.route == MailRoute::DesktopMail || mode.route == MailRoute::DirectSmtp)
        return MessageFrame();
    return PreviewPicture(PreviewFile(edition, !mode.isAol()));
}

QString MailProgramName(const MailMode& mode)
{
    switch (mode.route) {
    case MailRoute::OutlookExpress:
        return QStringLiteral("Outlook Express");
    case MailRoute::Aol:
        return QStringLiteral("AOL");
    case MailRoute::DirectSmtp:
        return QCoreApplication::translate("MailPreview", "your mail account");
    case MailRoute::DesktopMail:
        break;
    }
    return DesktopMail::DisplayName(mode.program);
}

QString DestinationText(const MailMode& mode)
{
    // Nothing opens on this route, so the "will open in" sentence cannot serve it.
    if (mode.route == MailRoute::DirectSmtp)
        return Tr::tr("Velloma sends your card itself, through your mail account.");
    return Tr::tr("Your card will open in %1, ready to send.").arg(MailProgramName(mode));
}
