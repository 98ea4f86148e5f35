#pragma once
#include <QImage>
#include <QString>

struct AolEdition;

// The preview background of the send dialog for the mail program and edition, in the
// program folder: CompuServe, Outlook Express, AOL UK, AOL AU, else AOL US.
QString PreviewFile(const AolEdition& edition, bool useOutlookExpress);

// The picture in the file; while it is missing, a plain message page of the same place.
QImage PreviewPicture(const QString& file);
