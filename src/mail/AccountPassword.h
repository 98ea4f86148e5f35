#pragma once
#include <QString>

#include <functional>
#include <optional>

class PasswordStore;
struct SmtpAccount;

// The password of the mail account for one send: from the keyring, or asked for. Without a
// keyring it is asked for at every send and kept nowhere.
class AccountPassword {
public:
    static const char* const NoKeyring;
    static const char* const EnterPassword; // "%1" the user name, "%2" the server

    // Shows why, asks for the password; none when the user cancels.
    using Ask = std::function<std::optional<QString>(const QString& why)>;

    AccountPassword(PasswordStore& store, Ask ask);

    [[nodiscard]] std::optional<QString> forSend(const SmtpAccount& account);
    // After the server refused it: the next send asks again.
    void forget(const SmtpAccount& account);

private:
    PasswordStore& m_store;
    Ask m_ask;
};
