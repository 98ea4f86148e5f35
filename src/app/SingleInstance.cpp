#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

QString SingleInstance::serverName()
{
    // One name per user and program folder's settings home, so isolated runs do not meet.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return QStringLiteral("velloma-%1-%2").arg(getuid()).arg(qHash(home), 0, 16);
}

bool SingleInstance::skipsCheck(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("\\InDesign");
}

bool SingleInstance::handOverToRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(500))
        return false;
    socket.write("s", 1);
    socket.waitForBytesWritten(500);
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
    // The running copy takes the character and does nothing with it: no change is shown.
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
