#pragma once
#include <QString>

#include <optional>

// Where the password of the mail account is kept: the desktop's keyring. Nothing else keeps it.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // False when no keyring can be reached (no Secret Service on this desktop).
    virtual bool isAvailable() = 0;
    // None when there is no password under the key, or it cannot be read.
    [[nodiscard]] virtual std::optional<QString> read(const QString& key) = 0;
    [[nodiscard]] virtual bool write(const QString& key, const QString& password) = 0;
    [[nodiscard]] virtual bool remove(const QString& key) = 0;
};
