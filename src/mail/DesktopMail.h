#pragma once
#include "base/MailRoute.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace DesktopMail {

inline constexpr DesktopMailProgram AllPrograms[] = { DesktopMailProgram::Thunderbird,
    DesktopMailProgram::KMail, DesktopMailProgram::Evolution, DesktopMailProgram::XdgEmail };

// The executable looked for on the PATH ("thunderbird", "kmail", "evolution", "xdg-email").
QString ExecutableName(DesktopMailProgram program);
// The name the user sees ("Thunderbird", "KMail", "Evolution", "your desktop's mail program").
QString DisplayName(DesktopMailProgram program);
// The value of the "Mail Program" setting that chooses it; "Automatic" chooses none.
QString SettingValue(DesktopMailProgram program);
std::optional<DesktopMailProgram> FromSettingValue(const QString& value);
inline const QString Automatic = QStringLiteral("Automatic");

} // namespace DesktopMail

// What goes to the mail program. The picture is attached; messageFile, when set, is an HTML
// message that shows the card above the text (Thunderbird); body is the same text as plain text.
struct DesktopMessage {
    QString to;
    QString cc;
    QString subject;
    QString body;
    QString picture; // full path of the card picture
    QString messageFile; // full path of the HTML message; empty for programs that take none
};

// The arguments for the program, each a separate argument of the started process. Every field
// is quoted as the program's own syntax requires, so no text can add or change a field or be
// taken as an option.
QStringList DesktopMailArguments(DesktopMailProgram program, const DesktopMessage& message);

// The HTML message for Thunderbird: the card inline, then the text and the signature. The card
// goes in as a PNG data: address; Thunderbird blocks file: pictures in a message it is given.
QString DesktopMailHtml(const QString& picture, const QString& text, const QString& signature);

// The same message with the card picture at the address given (a data: or cid: address); with
// no address, the text alone.
QString CardMessageHtml(
    const QString& pictureSource, const QString& text, const QString& signature);

// The plain text of the message: the text, a blank line, the signature; either may be empty.
QString DesktopMailBody(const QString& text, const QString& signature);
