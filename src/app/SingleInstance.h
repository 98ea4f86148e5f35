#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// Keeps a second copy of the program from starting. The first copy listens under a name of
// its own user; a later copy that finds it sends the character "s" and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when another copy answered (the "s" was handed over); this copy should exit.
    bool handOverToRunningCopy();
    // Starts listening for later copies.
    void listen();

    static QString serverName();
    // Whether the command line asks for a full second copy: first argument exactly "\InDesign".
    static bool skipsCheck(const QStringList& arguments);

private:
    QLocalServer* m_server = nullptr;
};
