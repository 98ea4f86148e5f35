/*
 * Reads typed recipient fields into mailboxes and writes mailboxes and header text in the form a
 * mail message needs. Reading splits a field into entries, separates name from address and sorts
 * the entries into sendable and rejected. Writing leaves simple ASCII alone and quotes or encodes
 * the rest. Line breaks are turned into spaces on both paths, so that typed text cannot begin a
 * header line of its own.
 */
#include "mail/MailHeaders.h"

#include <QRegularExpression>

namespace {

// Longest text kept unencoded; longer ones are encoded so that they fold within line limits.
constexpr int LongestPlainText = 200;
// UTF-8 bytes of one encoded word: its base64 with "=?UTF-8?B?" and "?=" stays within 75.
constexpr int BytesPerWord = 45;

bool IsPlainAscii(const QString& text)
{
    // Control characters fail the test as well, so text with a tab in it is encoded.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

QString OneLine(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return text;
}

bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

QByteArray EncodedWords(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArrayList words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // 45 bytes become 60 base64 characters, 72 with the 12 around them. With 50 two-byte
        // letters, 100 bytes, the cut at 45 would fall inside a letter and moves back to 44; the
        // words then hold 44, 44 and 12 bytes. Keeping end above start makes each turn advance.
        qsizetype end = qMin(start + BytesPerWord, utf8.size());
        // Never split a character between two words.
        while (end < utf8.size() && end > start + 1 && IsUtf8Continuation(utf8.at(end)))
            --end;
        words << "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return words.join("\r\n ");
}

// Characters a display name may hold without quotes (RFC 5322 atext and spaces).
bool IsAtomText(const QString& name)
{
    static const QRegularExpression atoms(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]*$"));
    return atoms.match(name).hasMatch();
}

QByteArray QuotedString(const QString& name)
{
    // Mailbox passes only plain ASCII here, so the Latin-1 conversion loses nothing. Backslashes
    // are doubled first; done second, it would also double those that escape the quotes.
    QByteArray quoted = name.toLatin1();
    quoted.replace('\\', "\\\\");
    quoted.replace('"', "\\\"");
    return '"' + quoted + '"';
}

QString WithoutQuotes(QString name)
{
    name = name.trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QLatin1String("\\\""), QLatin1String("\""));
    return name;
}

QStringList SplitEntries(const QString& field)
{
    QStringList entries;
    QString current;
    bool quoted = false;
    bool angled = false;
    for (const QChar c : field) {
        // A separator counts only outside quotes and angle brackets, so "Doe, Jo" in quotes stays
        // in one piece. The quotes and brackets are kept in the entry for ParseEntry. A quote that
        // is never closed makes the rest of the field one entry.
        if (c == QLatin1Char('"') && !angled)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angled = true;
        else if (c == QLatin1Char('>') && !quoted)
            angled = false;
        else if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !quoted && !angled) {
            entries << current;
            current.clear();
            continue;
        }
        current += c;
    }
    entries << current;
    return entries;
}

MailAddress ParseEntry(const QString& entry)
{
    const int open = entry.lastIndexOf(QLatin1Char('<'));
    if (open < 0 || !entry.endsWith(QLatin1Char('>')))
        return { QString(), entry };
    return { WithoutQuotes(entry.left(open)),
        entry.mid(open + 1, entry.size() - open - 2).trimmed() };
}

} // namespace

namespace MailHeaders {

bool IsSendableAddress(const QString& address)
{
    // The domain must begin and end with a letter or digit and needs no dot, so "ann@localhost"
    // passes. Spaces, brackets and non-ASCII letters do not.
    static const QRegularExpression plain(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return address.size() <= 254 && plain.match(address).hasMatch();
}

AddressList ParseAddresses(const QString& field)
{
    AddressList list;
    // A line break is not a separator: two addresses on two lines with no comma join into one
    // entry, which is rejected. Empty entries, as after a trailing comma, are skipped without
    // complaint.
    for (const QString& raw : SplitEntries(OneLine(field))) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const MailAddress mailbox = ParseEntry(entry);
        if (IsSendableAddress(mailbox.address))
            list.addresses << mailbox;
        else
            list.rejected << entry;
    }
    return list;
}

QByteArray EncodedText(const QString& text)
{
    const QString line = OneLine(text);
    // Text that merely looks like an encoded word is encoded itself, or a mail reader would decode
    // it and show something else.
    const bool looksEncoded = line.contains(QLatin1String("=?"));
    if (IsPlainAscii(line) && !looksEncoded && line.size() <= LongestPlainText)
        return line.toLatin1();
    return EncodedWords(line);
}

QByteArray Mailbox(const MailAddress& mailbox)
{
    const QByteArray address = mailbox.address.toLatin1();
    const QString name = OneLine(mailbox.name).trimmed();
    if (name.isEmpty())
        return address;
    QByteArray phrase;
    // Encoding is tested before quoting, because encoded words are not recognized inside a quoted
    // string.
    if (!IsPlainAscii(name) || name.contains(QLatin1String("=?")))
        phrase = EncodedWords(name);
    else if (IsAtomText(name))
        phrase = name.toLatin1();
    else
        phrase = QuotedString(name);
    return phrase + " <" + address + '>';
}

QByteArray MailboxList(const QList<MailAddress>& mailboxes)
{
    QByteArrayList parts;
    for (const MailAddress& mailbox : mailboxes)
        parts << Mailbox(mailbox);
    // The space after the line break marks a continuation, so a long list stays one header with
    // one mailbox a line.
    return parts.join(",\r\n ");
}

QString DisplayList(const QList<MailAddress>& mailboxes)
{
    QStringList shown;
    for (const MailAddress& mailbox : mailboxes)
        shown << (mailbox.name.isEmpty()
                ? mailbox.address
                : mailbox.name + QStringLiteral(" <") + mailbox.address + QLatin1Char('>'));
    return shown.join(QStringLiteral(", "));
}

} // namespace MailHeaders
