/*
 * Reads, writes and removes passwords in the desktop's keyring, one QtKeychain job for each
 * request. Run makes the asynchronous jobs look synchronous by waiting in a local event loop, so
 * other events of the program may be handled during a call. Failures come back as nullopt or
 * false, without the cause.
 */
#include "mail/KeychainPasswordStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString Service = QStringLiteral("Velloma");
const QString ProbeKey = QStringLiteral("Velloma keyring probe");

// Runs the job to its end; the keyring answers through D-Bus, so the caller waits in an event
// loop of its own.
QKeychain::Error Run(QKeychain::Job& job, const QString& key)
{
    // The jobs live on the callers' stacks, so they must not delete themselves when finished.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });
    job.start();
    // A quit before exec has no effect, so entering the loop after an early finish would wait
    // forever.
    if (!finished) // it may have finished at once
        loop.exec();
    return job.error();
}

} // namespace

bool KeychainPasswordStore::isAvailable()
{
    if (!m_available) {
        QKeychain::ReadPasswordJob probe(Service);
        const QKeychain::Error error = Run(probe, ProbeKey);
        // A missing entry counts as available, because the keyring had to answer to say so. Either
        // result is kept for the life of this object.
        m_available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    return *m_available;
}

std::optional<QString> KeychainPasswordStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(Service);
    if (Run(job, key) != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainPasswordStore::write(const QString& key, const QString& password)
{
    QKeychain::WritePasswordJob job(Service);
    job.setTextData(password);
    return Run(job, key) == QKeychain::NoError;
}

bool KeychainPasswordStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(Service);
    return Run(job, key) == QKeychain::NoError;
}
