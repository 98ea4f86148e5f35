#pragma once
#include "mail/PasswordStore.h"

#include <optional>

// The desktop's keyring through the Secret Service (QtKeychain), under the service "Velloma".
// Never falls back to a file: without a keyring nothing is kept.
class KeychainPasswordStore : public PasswordStore {
public:
    bool isAvailable() override;
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& password) override;
    bool remove(const QString& key) override;

private:
    std::optional<bool> m_available;
};
