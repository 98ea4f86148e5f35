#pragma once
#include "mail/PasswordStore.h"

#include <QMap>

// A keyring in memory, or none at all (available false): what a desktop without a Secret Service
// offers, as in the tests.
class StandInPasswordStore : public PasswordStore {
public:
    explicit StandInPasswordStore(bool available = true)
        : available(available)
    {
    }

    bool available;
    QMap<QString, QString> passwords;
    int writes = 0;

    bool isAvailable() override { return available; }
    std::optional<QString> read(const QString& key) override
    {
        if (!available || !passwords.contains(key))
            return std::nullopt;
        return passwords.value(key);
    }
    bool write(const QString& key, const QString& password) override
    {
        ++writes;
        if (!available)
            return false;
        passwords.insert(key, password);
        return true;
    }
    bool remove(const QString& key) override { return passwords.remove(key) > 0; }
};
