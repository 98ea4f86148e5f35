#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real mail server for the tests (aiosmtpd through tests/mail/smtp_sink.py) on 127.0.0.1 at a
// free port, with a self-signed certificate for 127.0.0.1 and one user; it stores what it takes
// in a folder. Ended when this object goes, and on its own after a while.
class SmtpTestServer {
public:
    static const QString User;
    static const QString Password;

    enum class Mode { Ssl, StartTls, Plain };

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // Empty when the server listens; otherwise what went wrong.
    QString start(Mode mode);
    int port() const { return m_port; }
    // The certificate the server shows, for the sender's CA file.
    QString certificate() const;

    // The stored messages' files, in the order they came.
    QStringList messageFiles() const;
    // The envelope of a stored message: "from" and "rcpt".
    QJsonObject envelope(const QString& messageFile) const;
    // What Python's email package reads from a stored message (tests/mail/read_card_message.py).
    QJsonObject parsed(const QString& messageFile) const;

private:
    QString makeCertificate();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// Debian's Python, which has the Debian packages the mail tests use; empty when missing.
QString DebianPython();
