#include "common/CardFixtures.h"
#include "common/MailStandIns.h"
#include "common/TestEnvironment.h"
#include "mail/DesktopMailFinder.h"
#include "mail/MailProgramLauncher.h"
#include "mail/SentCardFiles.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Finding the desktop's mail program, the card files a send hands over, and starting the
// program.
class DesktopMailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env.reset(); }
    void findsTheProgram_data();
    void findsTheProgram();
    void sentCardsLiveUntilOld();
    void launchReportsAnEarlyEnd_data();
    void launchReportsAnEarlyEnd();
    void aRunningProgramOutlivesTheLaunch();

private:
    TestEnvironment m_env;
};

namespace {

// Turns an empty optional into "none", so the tables can state "no program" as plain text in the
// same column as the program names.
QString NameOf(const std::optional<DesktopMailProgram>& program)
{
    return program ? DesktopMail::ExecutableName(*program) : QStringLiteral("none");
}

// QVERIFY returns only from this helper when the open fails; the calling test goes on and fails
// later, at whatever reads the file.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that can't be opened reads as empty, the same as an empty file, so comparisons need a
// non-empty expected value to prove anything.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void DesktopMailTest::findsTheProgram_data()
{
    QTest::addColumn<QString>("handler"); // empty: no xdg-mime at all
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("setting");
    // "chosen" may name a program that isn't installed, while "installedProgram" is "none" in that
    // case. The two columns differ only in the last row, where the options name Evolution and only
    // Thunderbird is there.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("installedProgram");
    const QString tb = QStringLiteral("thunderbird");
    const QString evo = QStringLiteral("evolution");
    const QString kmail = QStringLiteral("kmail");
    const QString xdg = QStringLiteral("xdg-email");
    const QString none = QStringLiteral("none");
    QTest::newRow("Thunderbird handler")
        << "thunderbird.desktop" << QStringList { tb, xdg } << "" << tb << tb;
    QTest::newRow("Thunderbird by its reverse-domain name")
        << "net.thunderbird.Thunderbird.desktop" << QStringList { tb } << "Automatic" << tb << tb;
    QTest::newRow("Evolution handler")
        << "org.gnome.Evolution.desktop" << QStringList { tb, evo } << "" << evo << evo;
    QTest::newRow("KMail handler")
        << "org.kde.kmail2.desktop" << QStringList { kmail } << "" << kmail << kmail;
    // Thunderbird is installed too but isn't taken: the handler is KMail, and xdg-email is the way
    // to reach it.
    QTest::newRow("handler's program missing: xdg-email reaches it")
        << "org.kde.kmail2.desktop" << QStringList { tb, xdg } << "" << xdg << xdg;
    QTest::newRow("other handler")
        << "claws-mail.desktop" << QStringList { xdg } << "" << xdg << xdg;
    QTest::newRow("handler, nothing to reach it")
        << "thunderbird.desktop" << QStringList { evo } << "" << none << none;
    // The finder's own order counts, not the order of this list: kmail stands first here, yet
    // evolution is expected.
    QTest::newRow("no handler: the first program on the PATH")
        << "" << QStringList { kmail, evo, xdg } << "" << evo << evo;
    // Without a handler xdg-email has nothing to pass the card to, so its presence alone doesn't
    // count as a mail program.
    QTest::newRow("no handler, only xdg-email") << "" << QStringList { xdg } << "" << none << none;
    QTest::newRow("options name KMail")
        << "thunderbird.desktop" << QStringList { tb, kmail } << "KMail" << kmail << kmail;
    QTest::newRow("options name a missing program")
        << "thunderbird.desktop" << QStringList { tb } << "Evolution" << evo << none;
}

void DesktopMailTest::findsTheProgram()
{
    QFETCH(QString, handler);
    QFETCH(QStringList, installed);
    QFETCH(QString, setting);
    QFETCH(QString, chosen);
    QFETCH(QString, installedProgram);
    MailStandIns standIns(m_env.path(QStringLiteral("standins")));
    for (const QString& program : installed)
        standIns.install(program);
    if (!handler.isEmpty())
        standIns.setDefaultHandler(handler);
    Settings::MailProgram.write(setting);

    QCOMPARE(DesktopMailFinder::DefaultMailHandler(), handler);
    QCOMPARE(NameOf(DesktopMailFinder::ChosenProgram()), chosen);
    QCOMPARE(NameOf(DesktopMailFinder::InstalledProgram()), installedProgram);
}

void DesktopMailTest::sentCardsLiveUntilOld()
{
    const QString rendered = m_env.programFolder() + QStringLiteral("/temp.jpg");
    WriteBytes(rendered, "first render");
    const QDateTime now = QDateTime::currentDateTime();
    const SentCard first = SentCardFiles::Keep(rendered, now);
    QVERIFY(first.picture.startsWith(SentCardFiles::Folder() + QLatin1Char('/')));
    QCOMPARE(QFileInfo(first.picture).fileName(), QStringLiteral("Greeting.jpg"));
    QCOMPARE(QFileInfo(first.messageFile()).path(), first.folder);

    // The next render rewrites the temporary picture; the sent copy stays as it was.
    WriteBytes(rendered, "second render");
    // One day on is still within the keeping period, so this call must leave the first folder
    // alone.
    const SentCard second = SentCardFiles::Keep(rendered, now.addDays(1));
    QVERIFY(second.folder != first.folder);
    QCOMPARE(Bytes(first.picture), QByteArray("first render"));
    QCOMPARE(Bytes(second.picture), QByteArray("second render"));

    // A send days later clears both; what else is in the folder stays.
    const QString other = SentCardFiles::Folder() + QStringLiteral("/notes");
    QVERIFY(QDir().mkpath(other));
    // The first card is now KeepDays and one hour old. The second was kept with a time one day
    // later, about 23 hours short of KeepDays, and must go as well; both folders were really made
    // moments ago in this run.
    const SentCard later
        = SentCardFiles::Keep(rendered, now.addDays(SentCardFiles::KeepDays).addSecs(3600));
    QVERIFY(!QFile::exists(first.folder));
    QVERIFY(!QFile::exists(second.folder));
    QVERIFY(QFile::exists(later.picture));
    QVERIFY(QFile::exists(other));

    // A rendered bitmap is kept as PNG, the same picture.
    const QString bitmap = m_env.programFolder() + QStringLiteral("/temp.bmp");
    // QImage equality also compares the pixel format, so both sides are brought to RGB32 before
    // they are compared.
    const QImage card = SolidPicture(90, 60, Qt::darkRed).convertToFormat(QImage::Format_RGB32);
    QVERIFY(PictureIO::Save(card, bitmap));
    const SentCard png = SentCardFiles::Keep(bitmap, now);
    QCOMPARE(QFileInfo(png.picture).fileName(), QStringLiteral("Greeting.png"));
    QCOMPARE(QImage(png.picture, "PNG").convertToFormat(QImage::Format_RGB32), card);

    // Nothing to copy: no folder.
    QVERIFY(SentCardFiles::Keep(m_env.path(QStringLiteral("missing.jpg")), now).folder.isEmpty());
    QVERIFY(SentCardFiles::Keep(m_env.path(QStringLiteral("missing.bmp")), now).folder.isEmpty());
}

void DesktopMailTest::launchReportsAnEarlyEnd_data()
{
    QTest::addColumn<int>("exitCode"); // -1: no such program
    QTest::addColumn<QString>("failure");
    QTest::newRow("handed over") << 0 << QString();
    QTest::newRow("error") << 1 << QStringLiteral("it ended with exit code 1");
    QTest::newRow("missing") << -1 << QStringLiteral("it could not be started");
}

void DesktopMailTest::launchReportsAnEarlyEnd()
{
    QFETCH(int, exitCode);
    QFETCH(QString, failure);
    MailStandIns standIns(m_env.path(QStringLiteral("standins")));
    // With -1 nothing is installed, so the path below names a file that doesn't exist and the
    // launch must fail to start.
    if (exitCode >= 0)
        standIns.install(QStringLiteral("thunderbird"), exitCode);
    const QString program = m_env.path(QStringLiteral("standins/bin/thunderbird"));

    // The second argument contains a space: it must arrive as one argument, which fails if the
    // command line is ever joined and split again.
    const MailProgramLauncher::Outcome outcome = MailProgramLauncher::Launch(
        program, { QStringLiteral("-compose"), QStringLiteral("a b") });

    QCOMPARE(outcome.failure, failure);
    QCOMPARE(outcome.started, failure.isEmpty());
    if (exitCode >= 0)
        QCOMPARE(standIns.arguments(QStringLiteral("thunderbird")),
            (QStringList { QStringLiteral("-compose"), QStringLiteral("a b") }));
}

void DesktopMailTest::aRunningProgramOutlivesTheLaunch()
{
    const QString marker = m_env.path(QStringLiteral("still running"));
    const QString program = m_env.path(QStringLiteral("mailer"));
    // The script sleeps for a second and then creates an empty file at the path in its first
    // argument, so the marker's appearance proves that it ran to its end.
    WriteBytes(program, "#!/bin/sh\n/bin/sleep 1\n: > \"$1\"\n");
    // The owner needs the execute bit to start the script and the read bit for /bin/sh to read it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);

    QElapsedTimer timer;
    timer.start();
    // The watch of 100 ms ends long before the script's one second, so the launch has to count as
    // started while the program is still running.
    const MailProgramLauncher::Outcome outcome
        = MailProgramLauncher::Launch(program, { marker }, 100);

    QVERIFY(outcome.started);
    QVERIFY(timer.elapsed() < 900); // the watch ended, the program did not
    QVERIFY(!QFile::exists(marker));
    // Polls for up to five seconds; the marker is due after about one, and would not appear if the
    // end of the watch had killed the script.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
}

QTEST_MAIN(DesktopMailTest)
#include "tst_desktopmail.moc"
