/*
 * Lets a later start of the program pass its files to the running copy over a local socket.
 * handOverToRunningCopy is the sending end and listen the receiving one; both derive the same
 * server name and apply the same size bound. The sender writes one message and disconnects, and
 * that disconnect tells the receiver the message is complete.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

#include <unistd.h>

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

QString SingleInstance::serverName()
{
    // One name per user and program folder's settings home, so isolated runs do not meet.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    // qHash is called without a seed, so two processes with the same settings folder arrive at the
    // same name. User 1000 and a hash of 0xab12 give "velloma-1000-ab12".
    return QStringLiteral("velloma-%1-%2").arg(getuid()).arg(qHash(home), 0, 16);
}

bool SingleInstance::skipsCheck(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("\\InDesign");
}

namespace {

constexpr qsizetype MaxHandOver = 64 * 1024;
constexpr int MaxHandedFiles = 100;

} // namespace

QStringList SingleInstance::GivenFiles(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments.mid(1)) {
        const QString suffix = QFileInfo(argument).suffix().toLower();
        // Paths are made absolute here because the running copy may have another working folder.
        if (suffix == QLatin1String("vlm") || suffix == QLatin1String("vlp"))
            files << QFileInfo(argument).absoluteFilePath();
    }
    return files.mid(0, MaxHandedFiles);
}

QByteArray SingleInstance::HandOverMessage(const QStringList& files)
{
    QByteArray message("s");
    // The line break goes before each path: two files give "s", "/a/x.vlm" and "/b/y.vlp" on three
    // lines, and no files give a plain "s".
    for (const QString& file : files)
        message += '\n' + file.toUtf8();
    return message.left(MaxHandOver);
}

QStringList SingleInstance::FilesOfHandOver(const QByteArray& message)
{
    QStringList files;
    const QList<QByteArray> lines = message.left(MaxHandOver).split('\n');
    for (const QByteArray& line : lines.mid(1, MaxHandedFiles)) {
        const QString file = QString::fromUtf8(line);
        if (QFileInfo(file).isAbsolute())
            files << file;
    }
    return files;
}

bool SingleInstance::handOverToRunningCopy(const QStringList& files)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    // No answer within half a second counts as no running copy.
    if (!socket.waitForConnected(500))
        return false;
    socket.write(HandOverMessage(files));
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName())) {
        // A full second copy leaves the first one listening; a copy that crashed leaves its
        // socket behind, which is taken over.
        QLocalSocket probe;
        probe.connectToServer(serverName());
        if (probe.waitForConnected(200))
            return;
        QLocalServer::removeServer(serverName());
        m_server->listen(serverName());
    }
    // The character alone changes nothing; files handed over are opened.
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Each connection has its own buffer, shared by the two handlers because data may
            // arrive in several pieces.
            auto message = std::make_shared<QByteArray>();
            // The read takes only the room left: with 60000 bytes held, at most 5536 more are
            // kept.
            connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
                *message += socket->read(MaxHandOver - message->size());
                socket->readAll(); // anything past the bound is dropped
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
                // The socket is still emitting this signal, so its deletion waits for the event
                // loop.
                socket->deleteLater();
                const QStringList files = FilesOfHandOver(*message);
                if (!files.isEmpty())
                    Q_EMIT filesReceived(files);
            });
        }
    });
}
