/*
 * Runs a mail server script as a child process and reads back the files found in its mail folder.
 * start() makes a certificate if there is none, launches the script and waits until it reports its
 * port; the destructor ends it. Setup steps return an empty string on success and the reason on
 * failure, while the JSON readers return an empty object when they fail.
 */
#include "common/SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

// start() passes this name and the password below to the script as its login arguments.
const QString SmtpTestServer::User = QStringLiteral("card-sender");
const QString SmtpTestServer::Password = QStringLiteral("Pw-7f3e-Secret-Velloma");

namespace {

// The limit for each wait on openssl, on the server's READY line and on the message reader.
constexpr int StartMilliseconds = 20000;

QString Script(const char* name)
{
    // The macro must expand to a string literal, because it is joined to the slash at compile
    // time.
    return QStringLiteral(VELLOMA_MAIL_TEST_SCRIPTS "/") + QLatin1String(name);
}

QString ModeName(SmtpTestServer::Mode mode)
{
    switch (mode) {
    case SmtpTestServer::Mode::StartTls:
        return QStringLiteral("starttls");
    case SmtpTestServer::Mode::Plain:
        return QStringLiteral("plain");
    case SmtpTestServer::Mode::Ssl:
        // Ssl leaves the switch for the final return. Without a default label, a compiler can warn
        // when a new mode is not handled.
        break;
    }
    return QStringLiteral("ssl");
}

} // namespace

QString DebianPython()
{
    const QFileInfo python(QStringLiteral("/usr/bin/python3"));
    return python.isExecutable() ? python.filePath() : QString();
}

SmtpTestServer::SmtpTestServer()
{
    // The folder must exist before start() names it to the server.
    QDir(m_dir.path()).mkpath(QStringLiteral("mail"));
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // the server ends when its input closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        // The second wait lets the killed process finish before its QProcess is destroyed.
        m_process.waitForFinished(5000);
    }
}

QString SmtpTestServer::certificate() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

QString SmtpTestServer::makeCertificate()
{
    QProcess openssl;
    // Merging the channels puts what openssl writes to its error output into the failure text
    // below.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("/usr/bin/openssl"),
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
            QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
            QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")),
            QStringLiteral("-out"), certificate() });
    if (!openssl.waitForFinished(StartMilliseconds) || openssl.exitCode() != 0)
        return QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAll());
    return QString();
}

QString SmtpTestServer::start(Mode mode)
{
    if (DebianPython().isEmpty())
        return QStringLiteral("/usr/bin/python3 is missing");
    // A second start() on the same object reuses the certificate.
    if (!QFileInfo::exists(certificate())) {
        const QString failure = makeCertificate();
        if (!failure.isEmpty())
            return failure;
    }
    // The script's errors go straight to the test's own error output, leaving its standard output
    // for the READY line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(DebianPython(),
        { Script("smtp_sink.py"), QStringLiteral("--folder"),
            m_dir.filePath(QStringLiteral("mail")), QStringLiteral("--mode"), ModeName(mode),
            QStringLiteral("--cert"), certificate(), QStringLiteral("--key"),
            m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("--user"), User,
            QStringLiteral("--password"), Password });
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < StartMilliseconds && m_process.state() != QProcess::NotRunning) {
        // Lines already buffered are read without waiting. Waits last at most 500 ms, so an ended
        // process or a spent time limit is noticed soon.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(500))
            continue;
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("READY ")) {
            // "READY " has six characters, so "READY 2525" gives port 2525; other lines are
            // skipped.
            m_port = line.mid(6).toInt();
            return QString();
        }
    }
    return QStringLiteral("the mail server did not start (is python3-aiosmtpd installed?)");
}

QStringList SmtpTestServer::messageFiles() const
{
    QDir mail(m_dir.filePath(QStringLiteral("mail")));
    QStringList files;
    for (const QString& name : mail.entryList({ QStringLiteral("*.eml") }, QDir::Files, QDir::Name))
        files << mail.filePath(name);
    return files;
}

QJsonObject SmtpTestServer::envelope(const QString& messageFile) const
{
    // The last four characters are cut off, so the name must end in ".eml": "a.eml" leads to
    // "a.json" beside it.
    QFile file(messageFile.chopped(4) + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject SmtpTestServer::parsed(const QString& messageFile) const
{
    QProcess reader;
    reader.start(DebianPython(), { Script("read_card_message.py"), messageFile });
    // A timeout, a reader that cannot start and a non-zero exit code all give an empty object.
    if (!reader.waitForFinished(StartMilliseconds) || reader.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
