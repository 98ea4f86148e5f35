#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// Keeps a second copy of the program from starting. The first copy listens under a name of
// its own user; a later copy that finds it sends the character "s", then the card and pack
// files it was given, one absolute path per line, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when another copy answered (the "s" was handed over); this copy should exit.
    bool handOverToRunningCopy(const QStringList& files = {});
    // Starts listening for later copies.
    void listen();

    static QString serverName();
    // Whether the command line asks for a full second copy: first argument exactly "\InDesign".
    static bool skipsCheck(const QStringList& arguments);
    // The card and pack files among the arguments after the program's name, made absolute.
    static QStringList GivenFiles(const QStringList& arguments);
    // What a later copy sends, and the files a running copy reads back out of it (bounded:
    // the channel is the user's own, but a stuck or runaway sender must not fill memory).
    static QByteArray HandOverMessage(const QStringList& files);
    static QStringList FilesOfHandOver(const QByteArray& message);

Q_SIGNALS:
    // A later copy handed over files to open.
    void filesReceived(const QStringList& files);

private:
    QLocalServer* m_server = nullptr;
};
