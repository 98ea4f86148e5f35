/*
 * Moves the mail account between the settings store and SmtpAccount, and fills one in from a table
 * of known providers. Load and Save mirror each other field by field, with the security passing
 * through a pair of text conversions that must agree. Preset touches no settings: it builds a new
 * account from the address alone and leaves storing it to the caller.
 */
#include "mail/SmtpAccount.h"

#include "settings/Settings.h"

#include <algorithm>
#include <vector>

// Fields holding only spaces count as empty. The port is not looked at, and neither is the display
// name.
bool SmtpAccount::isComplete() const
{
    return !address.trimmed().isEmpty() && !host.trimmed().isEmpty()
        && !userName.trimmed().isEmpty();
}

// Changing the user name or the server leads to a different key, so a password stored under the
// former pair is no longer found. Port and security play no part.
QString SmtpAccount::passwordKey() const
{
    return userName + QLatin1Char('@') + host;
}

namespace {

// The domains must be written in lower case, because Preset lowers the address's domain and then
// compares it exactly.
struct ProviderPreset {
    std::vector<const char*> domains;
    const char* host;
    int port;
    SmtpSecurity security;
};

// clang-format off
const ProviderPreset Presets[] = {
    { { "gmail.com", "googlemail.com" }, "smtp.gmail.com", 465, SmtpSecurity::SslTls },
    { { "outlook.com", "hotmail.com", "live.com", "msn.com", "outlook.de", "hotmail.de",
        "hotmail.co.uk", "live.de", "live.co.uk" }, "smtp-mail.outlook.com", 587,
        SmtpSecurity::StartTls },
    { { "yahoo.com", "yahoo.co.uk", "yahoo.de", "yahoo.fr", "ymail.com" },
        "smtp.mail.yahoo.com", 465, SmtpSecurity::SslTls },
    { { "gmx.de", "gmx.net", "gmx.at", "gmx.ch" }, "mail.gmx.net", 465, SmtpSecurity::SslTls },
    { { "gmx.com", "gmx.co.uk", "gmx.us" }, "mail.gmx.com", 465, SmtpSecurity::SslTls },
    { { "web.de" }, "smtp.web.de", 587, SmtpSecurity::StartTls },
    { { "icloud.com", "me.com", "mac.com" }, "smtp.mail.me.com", 587, SmtpSecurity::StartTls },
    { { "fastmail.com", "fastmail.fm" }, "smtp.fastmail.com", 465, SmtpSecurity::SslTls },
    // Proton mail leaves the machine through the Proton Bridge running beside it.
    { { "proton.me", "protonmail.com", "protonmail.ch", "pm.me" }, "127.0.0.1", 1025,
        SmtpSecurity::StartTls },
};
// clang-format on

} // namespace

namespace SmtpAccounts {

// These texts are what the settings hold, and SecurityFromSettingValue compares against them.
// Rewording one would make accounts stored with the former text read as SslTls.
QString SecuritySettingValue(SmtpSecurity security)
{
    switch (security) {
    case SmtpSecurity::StartTls:
        return QStringLiteral("STARTTLS");
    case SmtpSecurity::Plain:
        return QStringLiteral("Plain");
    case SmtpSecurity::SslTls:
        // Leaves the switch so that the function returns a text for a value outside the enum too.
        break;
    }
    return QStringLiteral("SSL/TLS");
}

SmtpSecurity SecurityFromSettingValue(const QString& value)
{
    // Anything unknown reads as the safest choice, never as plain.
    if (value == SecuritySettingValue(SmtpSecurity::StartTls))
        return SmtpSecurity::StartTls;
    if (value == SecuritySettingValue(SmtpSecurity::Plain))
        return SmtpSecurity::Plain;
    return SmtpSecurity::SslTls;
}

// 465 is the port for TLS from the first byte, 587 the submission port, where a connection starts
// unencrypted; STARTTLS and Plain therefore share it.
int DefaultPort(SmtpSecurity security)
{
    return security == SmtpSecurity::SslTls ? 465 : 587;
}

SmtpAccount Load()
{
    SmtpAccount account;
    account.displayName = Settings::Account::DisplayName.read();
    account.address = Settings::Account::Address.read();
    account.host = Settings::Account::Host.read();
    account.port = Settings::Account::Port.read();
    account.security = SecurityFromSettingValue(Settings::Account::Security.read());
    account.userName = Settings::Account::UserName.read();
    return account;
}

void Save(const SmtpAccount& account)
{
    // The settings store's writes fail silently by design (see Settings).
    Settings::Account::DisplayName.write(account.displayName);
    Settings::Account::Address.write(account.address);
    Settings::Account::Host.write(account.host);
    Settings::Account::Port.write(account.port);
    Settings::Account::Security.write(SecuritySettingValue(account.security));
    Settings::Account::UserName.write(account.userName);
}

std::optional<SmtpAccount> Preset(const QString& address)
{
    const QString trimmed = address.trimmed();
    const int at = trimmed.lastIndexOf(QLatin1Char('@'));
    // Rejects text without an @ (-1) and text that starts with its only @ (0), as neither has a
    // name before the domain.
    if (at < 1)
        return std::nullopt;
    // A domain typed as "GMX.de" becomes "gmx.de" and yields mail.gmx.net, port 465, SslTls. A
    // subdomain such as "mail.gmx.de" matches nothing, since whole domains are compared.
    const QString domain = trimmed.mid(at + 1).toLower();
    for (const ProviderPreset& preset : Presets) {
        if (std::none_of(preset.domains.begin(), preset.domains.end(),
                [&domain](const char* known) { return domain == QLatin1String(known); }))
            continue;
        // The display name stays empty, as an address does not tell it.
        SmtpAccount account;
        account.address = trimmed;
        account.userName = trimmed;
        account.host = QLatin1String(preset.host);
        account.port = preset.port;
        account.security = preset.security;
        return account;
    }
    return std::nullopt;
}

} // namespace SmtpAccounts
