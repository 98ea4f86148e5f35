#include "mail/MailProgramLauncher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MailProgramLauncher)
};

} // namespace

namespace MailProgramLauncher {

namespace {

// A process that can be let go of: once released, deleting it neither kills the program nor
// waits for it, and the program lives on as the desktop's own.
class ReleasableProcess : public QProcess {
public:
    void release() { setProcessState(QProcess::NotRunning); }
};

QString FailureOf(const QProcess& process)
{
    if (process.error() == QProcess::FailedToStart)
        return Tr::tr("it could not be started");
    if (process.exitStatus() == QProcess::CrashExit)
        return Tr::tr("it stopped unexpectedly");
    if (process.exitCode() != 0)
        return Tr::tr("it ended with exit code %1").arg(process.exitCode());
    return QString();
}

} // namespace

Outcome Launch(const QString& executable, const QStringList& arguments, int watchMs)
{
    // The mail program must live on, also after this program ends; a QProcess destroyed while
    // its program runs would kill it, so one still running after the watch is released. Its
    // channels lead nowhere, so nothing it writes can block on or be cut off from a pipe of ours.
    ReleasableProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop watch;
    QObject::connect(&process, &QProcess::finished, &watch, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &watch, &QEventLoop::quit);
    QTimer::singleShot(watchMs, &watch, &QEventLoop::quit);
    process.start();
    // Windows repaint while we watch, but clicks and keys wait: a second send must not start
    // inside this one.
    if (process.state() != QProcess::NotRunning)
        watch.exec(QEventLoop::ExcludeUserInputEvents);

    Outcome outcome;
    if (process.state() != QProcess::NotRunning) {
        process.release();
        outcome.started = true;
        return outcome;
    }
    outcome.failure = FailureOf(process);
    outcome.started = outcome.failure.isEmpty();
    return outcome;
}

} // namespace MailProgramLauncher
