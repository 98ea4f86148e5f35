#include "mail/DesktopMail.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QUrl>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(DesktopMail)
};

} // namespace

namespace DesktopMail {

QString ExecutableName(DesktopMailProgram program)
{
    switch (program) {
    case DesktopMailProgram::Thunderbird:
        return QStringLiteral("thunderbird");
    case DesktopMailProgram::KMail:
        return QStringLiteral("kmail");
    case DesktopMailProgram::Evolution:
        return QStringLiteral("evolution");
    case DesktopMailProgram::XdgEmail:
        break;
    }
    return QStringLiteral("xdg-email");
}

QString DisplayName(DesktopMailProgram program)
{
    switch (program) {
    case DesktopMailProgram::Thunderbird:
        return QStringLiteral("Thunderbird");
    case DesktopMailProgram::KMail:
        return QStringLiteral("KMail");
    case DesktopMailProgram::Evolution:
        return QStringLiteral("Evolution");
    case DesktopMailProgram::XdgEmail:
        break;
    }
    return Tr::tr("your desktop's mail program");
}

QString SettingValue(DesktopMailProgram program)
{
    return program == DesktopMailProgram::XdgEmail ? ExecutableName(program) : DisplayName(program);
}

std::optional<DesktopMailProgram> FromSettingValue(const QString& value)
{
    for (DesktopMailProgram program : AllPrograms)
        if (value == SettingValue(program))
            return program;
    return std::nullopt;
}

} // namespace DesktopMail

namespace {

// Everything but letters, digits and "-._~" becomes %XX of its UTF-8 bytes: no quote, comma,
// "&", "?", "=" or line break is left to end a field.
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A file URL without a literal comma: Thunderbird splits its attachment list at commas after
// decoding the value once.
QString FileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path)
        .toString(QUrl::FullyEncoded)
        .replace(QLatin1Char(','), QLatin1String("%2C"));
}

// Thunderbird reads "key=value" pairs split at commas; an unquoted value is URL-decoded, so an
// encoded one arrives unchanged whatever it holds.
QStringList ThunderbirdArguments(const DesktopMessage& message)
{
    QStringList fields;
    const auto add = [&fields](const char* key, const QString& value) {
        if (!value.isEmpty())
            fields << QLatin1String(key) + QLatin1Char('=') + Encoded(value);
    };
    add("to", message.to);
    add("cc", message.cc);
    add("subject", message.subject);
    add("attachment", FileUrl(message.picture));
    if (!message.messageFile.isEmpty()) {
        add("format", QStringLiteral("html"));
        add("message", message.messageFile);
    }
    return { QStringLiteral("-compose"), fields.join(QLatin1Char(',')) };
}

// Values joined to their options with "=" and the recipients after "--": no text can be read
// as an option.
QStringList KMailArguments(const DesktopMessage& message)
{
    QStringList arguments { QStringLiteral("--composer") };
    const auto add = [&arguments](const char* option, const QString& value) {
        if (!value.isEmpty())
            arguments << QLatin1String(option) + value;
    };
    add("--subject=", message.subject);
    add("--cc=", message.cc);
    add("--body=", message.body);
    add("--attach=", message.picture);
    arguments << QStringLiteral("--");
    if (!message.to.isEmpty())
        arguments << message.to;
    return arguments;
}

// "mailto:to?cc=...&subject=..."; the recipients keep their "@" for readability only.
QString MailtoAddress(const DesktopMessage& message, bool withBody)
{
    QStringList query;
    const auto add = [&query](const char* key, const QString& value) {
        if (!value.isEmpty())
            query << QLatin1String(key) + QLatin1Char('=') + Encoded(value);
    };
    add("cc", message.cc);
    add("subject", message.subject);
    if (withBody) {
        add("body", message.body);
        add("attach", FileUrl(message.picture));
    }
    QString address = QStringLiteral("mailto:")
        + QString::fromLatin1(QUrl::toPercentEncoding(message.to, QByteArrayLiteral("@")));
    if (!query.isEmpty())
        address += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return address;
}

// xdg-email takes each value as the argument after its option, whatever it starts with; the
// recipients go in a mailto: address, which no option parser mistakes for an option.
QStringList XdgEmailArguments(const DesktopMessage& message)
{
    QStringList arguments { QStringLiteral("--utf8") };
    const auto add = [&arguments](const char* option, const QString& value) {
        if (!value.isEmpty())
            arguments << QLatin1String(option) << value;
    };
    add("--subject", message.subject);
    add("--cc", message.cc);
    add("--body", message.body);
    add("--attach", message.picture);
    DesktopMessage recipients;
    recipients.to = message.to;
    arguments << MailtoAddress(recipients, false);
    return arguments;
}

// A picture that cannot be read stays a file address, which the user can still unblock.
QString InlinePicture(const QString& picture)
{
    const QImage image(picture);
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return FileUrl(picture);
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString AsHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>\n"));
}

} // namespace

QStringList DesktopMailArguments(DesktopMailProgram program, const DesktopMessage& message)
{
    switch (program) {
    case DesktopMailProgram::Thunderbird:
        return ThunderbirdArguments(message);
    case DesktopMailProgram::KMail:
        return KMailArguments(message);
    case DesktopMailProgram::Evolution:
        return { MailtoAddress(message, true) };
    case DesktopMailProgram::XdgEmail:
        break;
    }
    return XdgEmailArguments(message);
}

QString DesktopMailHtml(const QString& picture, const QString& text, const QString& signature)
{
    return CardMessageHtml(InlinePicture(picture), text, signature);
}

QString CardMessageHtml(const QString& pictureSource, const QString& text, const QString& signature)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
                                  "<body>\n");
    if (!pictureSource.isEmpty())
        html += QStringLiteral("<p><img src=\"") + pictureSource.toHtmlEscaped()
            + QStringLiteral("\" alt=\"\"></p>\n");
    if (!text.isEmpty())
        html += QStringLiteral("<p>") + AsHtml(text) + QStringLiteral("</p>\n");
    if (!signature.isEmpty())
        html += QStringLiteral("<div class=\"moz-signature\">") + AsHtml(signature)
            + QStringLiteral("</div>\n");
    return html + QStringLiteral("</body></html>\n");
}

QString DesktopMailBody(const QString& text, const QString& signature)
{
    if (text.isEmpty() || signature.isEmpty())
        return text + signature;
    return text + QStringLiteral("\n\n") + signature;
}
