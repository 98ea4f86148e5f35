/*
 * Opens the About box and checks its version line, its banner, and what the Help button and the
 * two links do. Messages are collected by ScriptedPrompts, and http addresses are passed to
 * openUrl by a QDesktopServices handler, so no browser starts. The tests find the box's widgets by
 * object name, which must therefore stay the same in the form.
 */
#include "BuildConfig.h"
#include "app/VellomaApplication.h"
#include "browse/Tfrm_About.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "platform/PictureIO.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class AboutTest : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Has to be a slot, because the URL handler calls it by its name.
    void openUrl(const QUrl& url) { opened << url.toString(); }

private Q_SLOTS:
    void init() { m_env.reset(); }
    void versionAndBanner_data();
    void versionAndBanner();
    void linksCloseTheBoxHelpDoesNot();

private:
    QString text(const Tfrm_About& box, const char* name) const
    {
        return box.findChild<QLabel*>(QLatin1String(name))->text();
    }
    TestEnvironment m_env;
    QStringList opened;
};

void AboutTest::versionAndBanner_data()
{
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("messages");
    const QString version = QStringLiteral("Version: ") + QStringLiteral(VELLOMA_VERSION_TEXT);
    QTest::newRow("artwork not installed") << QString() << version << 0;
    QTest::newRow("banner") << QStringLiteral("picture") << version << 0;
    // An unreadable banner gives one message, and the label then shows "Version 0.0.0" instead of
    // the built version.
    QTest::newRow("banner unreadable")
        << QStringLiteral("broken") << QStringLiteral("Version 0.0.0") << 1;
}

void AboutTest::versionAndBanner()
{
    QFETCH(QString, banner);
    QFETCH(QString, version);
    QFETCH(int, messages);
    // Must exist before the box is built: the messages are counted right after construction,
    // without the box being shown.
    ScriptedPrompts prompts;
    const QString file = m_env.programFolder() + QStringLiteral("/vlmbanner.bmp");
    if (banner == QLatin1String("picture"))
        QVERIFY(PictureIO::Save(SolidPicture(446, 136), file));
    else if (banner == QLatin1String("broken"))
        WriteFile(file, "not a bitmap");
    Tfrm_About box(true);
    QCOMPARE(text(box, "lbl_Version"), version);
    QCOMPARE(prompts.messages.size(), messages);
    // A missing file and an unreadable one both leave the label without a picture; only the
    // message count tells them apart.
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("img_Banner"))->pixmap().isNull(),
        banner != QLatin1String("picture"));
}

void AboutTest::linksCloseTheBoxHelpDoesNot()
{
    ScriptedPrompts prompts;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    {
        Tfrm_About box(true);
        box.show();
        box.findChild<QPushButton*>(QStringLiteral("btn_Help"))->click();
        QCOMPARE(prompts.texts(),
            QStringList { QStringLiteral("Could not find the Velloma help file!") });
        QVERIFY(box.isVisible());
        // The signal is emitted directly, as if the link had been clicked. Its "#" is no address:
        // the one opened is built from VELLOMA_WEB_HOST.
        Q_EMIT box.findChild<QLabel*>(QStringLiteral("lbl_Web"))
            ->linkActivated(QStringLiteral("#"));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(
            opened, QStringList { QStringLiteral("http://") + QLatin1String(VELLOMA_WEB_HOST) });
    }
    Tfrm_About box(false);
    box.show();
    Q_EMIT box.findChild<QLabel*>(QStringLiteral("lbl_Forum"))->linkActivated(QStringLiteral("#"));
    QVERIFY(!box.isVisible()); // no AOL client here: nothing is reported
    // The one message is still the help file's from the first box.
    QCOMPARE(prompts.messages.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// Written out instead of using QTEST_MAIN, which would create a plain QApplication rather than a
// VellomaApplication.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    AboutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about_ui.moc"
