#pragma once
#include <QString>

#include <optional>

// How the connection to the outgoing server is protected. Plain sends the password and the card
// readable by anyone on the way, so the account page warns when it is chosen.
enum class SmtpSecurity { SslTls, StartTls, Plain };

// The user's own mail account that Velloma sends cards through. The password is not part of it:
// it lives in the desktop's keyring or is asked for at each send.
struct SmtpAccount {
    QString displayName;
    QString address;
    QString host;
    int port = 465;
    SmtpSecurity security = SmtpSecurity::SslTls;
    QString userName;

    // Enough to try a send: an address, a server and a user name.
    bool isComplete() const;
    // The key of its password in the keyring: the user name at the server.
    QString passwordKey() const;
};

namespace SmtpAccounts {

// The value of the "Mail Program" setting that makes Velloma send cards itself.
inline const QString SettingValue = QStringLiteral("Velloma");

// The account from the settings; defaults where nothing is stored.
SmtpAccount Load();
// Stores every field but the password, which the account does not hold.
void Save(const SmtpAccount& account);

QString SecuritySettingValue(SmtpSecurity security);
SmtpSecurity SecurityFromSettingValue(const QString& value);
int DefaultPort(SmtpSecurity security);

// The server, port and security of a well-known provider, chosen by the address's domain (the
// other fields are the address's own: the user name is the address); none for other domains.
std::optional<SmtpAccount> Preset(const QString& address);

} // namespace SmtpAccounts
