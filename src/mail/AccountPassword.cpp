/*
 * Gets the password for a send from the keyring, or from the user through the supplied callback.
 * An answer is stored under the account's key, so later sends find it until forget removes it. The
 * store is held by reference and must outlive this object.
 */
#include "mail/AccountPassword.h"

#include "mail/PasswordStore.h"
#include "mail/SmtpAccount.h"

#include <QCoreApplication>

const char* const AccountPassword::NoKeyring = QT_TRANSLATE_NOOP(
    "AccountPassword", "No keyring is available, so Velloma does not keep your password.");
const char* const AccountPassword::EnterPassword
    = QT_TRANSLATE_NOOP("AccountPassword", "Enter the password of %1 at %2.");

AccountPassword::AccountPassword(PasswordStore& store, Ask ask)
    : m_store(store)
    , m_ask(std::move(ask))
{
}

std::optional<QString> AccountPassword::forSend(const SmtpAccount& account)
{
    const QString enter = QCoreApplication::translate("AccountPassword", EnterPassword)
                              .arg(account.userName, account.host);
    if (!m_store.isAvailable())
        return m_ask(
            QCoreApplication::translate("AccountPassword", NoKeyring) + QLatin1Char('\n') + enter);
    if (const auto stored = m_store.read(account.passwordKey()))
        return stored;
    // No value means the user cancelled. An empty answer is passed on too but never stored, since
    // a stored one would be returned without asking.
    const auto entered = m_ask(enter);
    // Not kept when the keyring refuses it: the next send asks again.
    if (entered && !entered->isEmpty())
        (void)m_store.write(account.passwordKey(), *entered);
    return entered;
}

void AccountPassword::forget(const SmtpAccount& account)
{
    if (m_store.isAvailable())
        (void)m_store.remove(account.passwordKey());
}
