#pragma once
#include "base/MailRoute.h"

#include <QImage>
#include <QString>

struct AolEdition;

// The preview background of the send dialog for the mail program and edition, in the
// program folder: CompuServe, Outlook Express, AOL UK, AOL AU, else AOL US.
QString PreviewFile(const AolEdition& edition, bool useOutlookExpress);

// The picture in the file; while it is missing, the plain message frame.
QImage PreviewPicture(const QString& file);

// A message window of no program in particular, the size of the preview pictures, with the
// card's place at the same spot: the preview of a desktop mail program.
QImage MessageFrame();

// The preview of the send dialog for this send.
QImage PreviewFor(const AolEdition& edition, const MailMode& mode);

// The mail program of the mode as the user knows it ("Outlook Express", "AOL", "Thunderbird").
QString MailProgramName(const MailMode& mode);

// Where the card goes, for the send dialog: "Your card will open in Thunderbird, ready to send."
QString DestinationText(const MailMode& mode);
