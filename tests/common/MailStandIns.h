#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Stand-ins for the desktop's mail programs (thunderbird, kmail, evolution, xdg-email) and for
// xdg-mime, in a folder (emptied first) that is the whole PATH while this object lives. Each mail
// program records its arguments and a copy of the sent-card folder as it was when it ran.
class MailStandIns {
public:
    explicit MailStandIns(const QString& folder);
    ~MailStandIns();
    MailStandIns(const MailStandIns&) = delete;
    MailStandIns& operator=(const MailStandIns&) = delete;

    // A program that records and ends with this exit code.
    void install(const QString& name, int exitCode = 0);
    // A Thunderbird profile in the home folder (the test's own), with an account to send from
    // or only the Local Folders that a closed account wizard leaves.
    static void writeThunderbirdProfile(bool withAccount);
    // xdg-mime answering this desktop file as the default mailto: handler.
    void setDefaultHandler(const QString& desktopFile);

    bool ran(const QString& name) const;
    QStringList arguments(const QString& name) const;
    // A file of the sent-card folder as the program saw it; empty when it was not there.
    QByteArray seen(const QString& name, const QString& sentFile) const;

private:
    void writeScript(const QString& name, const QByteArray& body);
    QString recordFolder(const QString& name) const;

    QString m_folder;
    QByteArray m_oldPath;
};
