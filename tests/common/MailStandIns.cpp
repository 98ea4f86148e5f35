/*
 * Replaces desktop programs with shell scripts that leave traces on disk, which the query methods
 * read afterwards. The constructor swaps PATH and the destructor puts it back, so objects whose
 * lifetimes overlap must end in reverse order. install writes a script that fills ran/<name> under
 * the folder; ran, arguments and seen look there, and a later run of the same program replaces the
 * record.
 */
#include "common/MailStandIns.h"

#include "common/CardFixtures.h"
#include "mail/SentCardFiles.h"
#include "mail/ThunderbirdProfile.h"

#include <QDir>
#include <QFile>

namespace {

// Makes one shell word of any text: it's becomes 'it'\''s', closing the quotes, adding an escaped
// quote and opening them again.
QByteArray Quoted(const QString& text)
{
    QByteArray quoted = text.toLocal8Bit();
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

} // namespace

MailStandIns::MailStandIns(const QString& folder)
    : m_folder(folder)
    , m_oldPath(qgetenv("PATH"))
{
    QDir(m_folder).removeRecursively(); // nothing left from an earlier test
    QDir().mkpath(m_folder + QStringLiteral("/bin"));
    qputenv("PATH", QString(m_folder + QStringLiteral("/bin")).toLocal8Bit());
}

MailStandIns::~MailStandIns()
{
    qputenv("PATH", m_oldPath);
}

void MailStandIns::writeScript(const QString& name, const QByteArray& body)
{
    QFile script(m_folder + QStringLiteral("/bin/") + name);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the stand-in %s", qPrintable(name));
    script.write("#!/bin/sh\n" + body);
    // Closed before anyone runs it: the content is flushed, and Linux refuses to execute a file
    // that is open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString MailStandIns::recordFolder(const QString& name) const
{
    return m_folder + QStringLiteral("/ran/") + name;
}

void MailStandIns::install(const QString& name, int exitCode)
{
    const QByteArray record = Quoted(recordFolder(name));
    writeScript(name,
        "/bin/rm -rf " + record + "\n/bin/mkdir -p " + record + "\n: > " + record
            + "/args\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> " + record
            + "/args; done\n/bin/cp -R " + Quoted(SentCardFiles::Folder()) + ' ' + record
            + "/sent 2>/dev/null\nexit " + QByteArray::number(exitCode) + '\n');
}

void MailStandIns::writeThunderbirdProfile(bool withAccount)
{
    const QString folder = ThunderbirdProfile::ProfilesFolder();
    WriteFile(folder + QStringLiteral("/profiles.ini"),
        "[Profile0]\nName=default\nIsRelative=1\nPath=t.default\nDefault=1\n");
    QByteArray prefs = "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n";
    if (withAccount)
        prefs += "user_pref(\"mail.account.account1.identities\", \"id1\");\n";
    WriteFile(folder + QStringLiteral("/t.default/prefs.js"), prefs);
}

void MailStandIns::setDefaultHandler(const QString& desktopFile)
{
    // Prints the same answer whatever it is asked and keeps no record, so ran("xdg-mime") stays
    // false.
    writeScript(QStringLiteral("xdg-mime"), "printf '%s\\n' " + Quoted(desktopFile) + '\n');
}

bool MailStandIns::ran(const QString& name) const
{
    return QFile::exists(recordFolder(name) + QStringLiteral("/args"));
}

QStringList MailStandIns::arguments(const QString& name) const
{
    QFile file(recordFolder(name) + QStringLiteral("/args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    const QByteArray all = file.readAll();
    // Zero bytes end the arguments, so spaces and line breaks survive. "a\0b\0" splits into "a",
    // "b" and an empty piece; an empty file gives just the empty piece, so there is always one to
    // remove.
    for (const QByteArray& argument : all.split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    arguments.removeLast(); // after the last terminator
    return arguments;
}

QByteArray MailStandIns::seen(const QString& name, const QString& sentFile) const
{
    const QString relative = QDir(SentCardFiles::Folder()).relativeFilePath(sentFile);
    QFile file(recordFolder(name) + QStringLiteral("/sent/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
