/*
 * Drives the paste-card dialog from a real main window, and the saving of a rendered card under
 * another name. openCard puts a card on disk and shows a window with it open; sendAndAnswer then
 * presses the shortcut while a timer answers the modal dialog and notes what it showed. The save
 * tests need no window: they lay rendered files down by hand and call SaveRenderedCardAs directly.
 * The global OutputIsBitmap says which kind was rendered last, so they set it before that call.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "mail/SaveRenderedCardAs.h"
#include "mail/Tfrm_PasteCard.h"
#include "output/RenderCard.h"
#include "platform/PictureIO.h"
#include "settings/Settings.h"

#include <QAction>
#include <QClipboard>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Still answers from the script; the override only notes the filter string that the save dialog
// would have offered.
class RecordingPrompts : public ScriptedPrompts {
public:
    QStringList filters;
    QString saveFileName(
        QWidget* parent, const QString& title, const QString& path, const QString& filter) override
    {
        filters << filter;
        return ScriptedPrompts::saveFileName(parent, title, path, filter);
    }
};

// Gives an empty array for a missing or unreadable file as well as for an empty one, so two
// missing files compare equal. Check for content first where that matters.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the paste-card dialog showed while it was open.
struct Seen {
    bool shown = false;
    QString caption;
    QSize size;
    QString step2;
    bool okIsDefault = false;
    // Judged by image size alone: 300 by 200, the picture openCard makes.
    bool clipboardHasCard = false;
    // True when the dialog object was destroyed after the send, not merely hidden.
    bool freed = false;
};

} // namespace

// The class is declared in a source file, so its moc output has to be included at the end of that
// file.
class PasteCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sendReachesThePasteDialog();
    void sendWithoutCardDoesNothing();
    void saveAsCopiesTheLastRender_data();
    void saveAsCopiesTheLastRender();
    void saveAsConvertsToPngAndJpeg_data();
    void saveAsConvertsToPngAndJpeg();

private:
    void openCard();
    // Runs send while a timer looks at the dialog, saves as saveAs (when not empty) and closes it.
    Seen sendAndAnswer(const QString& saveAs);

    // Declared before the window so that it is destroyed after it.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_window;
};

// The window is closed before the environment is reset, so it never outlives the files and
// settings it was opened on.
void PasteCardTest::init()
{
    m_window.reset();
    m_env.reset();
}

void PasteCardTest::openCard()
{
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    // The card has to be on disk before the window is shown, because the window opens on that
    // folder.
    MakeCard(
        folder + QStringLiteral("/card.vlm"), SolidPicture(300, 200), "[Main]\r\nArtist=Ann\r\n");
    m_window = ShowMainWindowAtCardsFolder();
    QVERIFY(m_window->state().OpenCard.isOpen());
}

Seen PasteCardTest::sendAndAnswer(const QString& saveAs)
{
    Seen seen;
    QPointer<Tfrm_PasteCard> dialog;
    // The key press below blocks for as long as the dialog is modal, so the dialog has to be
    // answered from a timer. If no paste dialog is active when the timer fires, seen keeps its
    // defaults and shown stays false.
    QTimer::singleShot(0, this, [&] {
        dialog = qobject_cast<Tfrm_PasteCard*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        seen.caption = dialog->windowTitle();
        seen.size = dialog->size();
        seen.step2 = dialog->findChild<QLabel*>(QStringLiteral("Label7"))->text();
        seen.okIsDefault = dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->isDefault();
        seen.clipboardHasCard = QGuiApplication::clipboard()->image().size() == QSize(300, 200);
        if (!saveAs.isEmpty()) {
            // The scripted prompts take the place of the file dialog only while this object lives,
            // so it must exist before the button is clicked.
            ScriptedPrompts prompts;
            prompts.fileNames << saveAs;
            dialog->findChild<QPushButton*>(QStringLiteral("btn_SaveAs"))->click();
        }
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("main window not active");
    QTest::keyClick(m_window.get(), Qt::Key_G, Qt::ControlModifier);
    // An object released with deleteLater is destroyed only when its deferred-delete event is
    // delivered. Delivering those events here makes the QPointer check tell a freed dialog from a
    // leaked one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seen.freed = dialog.isNull();
    return seen;
}

void PasteCardTest::sendReachesThePasteDialog()
{
    // The promotion would add a band to the picture, and the checks for 300 by 200 would then
    // fail.
    Settings::AppendPromo.value.write(QStringLiteral("No"));
    openCard();
    const QString saved = m_env.path(QStringLiteral("out/my card.bmp"));
    QDir().mkpath(QFileInfo(saved).path());
    const Seen seen = sendAndAnswer(saved);

    QVERIFY(seen.shown);
    QVERIFY(seen.freed);
    QCOMPARE(seen.caption, QStringLiteral("Velloma"));
    // The designed size, grown where the desktop's font needs more room.
    QCOMPARE(seen.size.expandedTo(Tfrm_PasteCard::ClientSize), seen.size);
    QCOMPARE(seen.step2,
        QStringLiteral(
            "Hold down your CTRL (Control) Key and press the \"V\" key on your keyboard."));
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.clipboardHasCard);
    QVERIFY(OutputIsBitmap);
    // Comes before the comparison because two missing files would also compare equal.
    QVERIFY(!Bytes(RenderedCardFile(true)).isEmpty());
    QCOMPARE(Bytes(saved), Bytes(RenderedCardFile(true)));
    QCOMPARE(PictureIO::Load(saved).size(), QSize(300, 200));
}

void PasteCardTest::sendWithoutCardDoesNothing()
{
    openCard();
    m_window->opener()->EmptyCanvas();
    // Clears away any earlier rendering, so that a file found at the end could only come from this
    // send.
    QFile::remove(RenderedCardFile(true));
    QVERIFY(!sendAndAnswer(QString()).shown);
    QVERIFY(!QFile::exists(RenderedCardFile(true)));
}

// Each row gives the kind rendered last, the name typed, whether a.bmp is already there, and the
// outcome. A name without an extension takes the render's own: "a" with a bitmap becomes "a.bmp".
void PasteCardTest::saveAsCopiesTheLastRender_data()
{
    using Answers = QList<DialogAnswer>;
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Answers>("answers"); // the one replace question
    QTest::addColumn<QString>("written"); // empty: nothing written
    const DialogAnswer yes = DialogAnswer::Yes, no = DialogAnswer::No;
    QTest::newRow("jpeg") << false << QStringLiteral("a.jpg") << false << Answers()
                          << QStringLiteral("a.jpg");
    QTest::newRow("bitmap without extension")
        << true << QStringLiteral("a") << false << Answers() << QStringLiteral("a.bmp");
    QTest::newRow("cancelled") << true << QString() << false << Answers() << QString();
    QTest::newRow("replace: No") << true << QStringLiteral("a.bmp") << true << Answers { no }
                                 << QString();
    QTest::newRow("replace: Yes") << true << QStringLiteral("a.bmp") << true << Answers { yes }
                                  << QStringLiteral("a.bmp");
}

void PasteCardTest::saveAsCopiesTheLastRender()
{
    QFETCH(bool, bitmap);
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(QList<DialogAnswer>, answers);
    QFETCH(QString, written);
    // Both kinds on disk: only the last render's kind is copied.
    WriteFile(RenderedCardFile(true), "bitmap bytes");
    WriteFile(RenderedCardFile(false), "jpeg bytes");
    OutputIsBitmap = bitmap;
    const QString folder = m_env.path(QStringLiteral("out"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (exists)
        WriteFile(folder + QStringLiteral("/a.bmp"), "kept");
    RecordingPrompts prompts;
    // With no name queued, the save dialog counts as cancelled.
    if (!chosen.isEmpty())
        prompts.fileNames << folder + QLatin1Char('/') + chosen;
    prompts.answers = answers;

    SaveRenderedCardAs(nullptr);

    // The render's own kind comes first in the filter. A JPEG render is not offered as a bitmap.
    QCOMPARE(prompts.filters,
        QStringList {
            bitmap ? QStringLiteral("*.bmp;;*.png;;*.jpg") : QStringLiteral("*.jpg;;*.png") });
    QCOMPARE(prompts.messages.size(), answers.size());
    if (exists) {
        // The sizes were compared above and both rows with an existing file queue one answer, so
        // first() has a message to return.
        QCOMPARE(prompts.messages.first().text, OverwriteQuestion());
        QCOMPARE(prompts.messages.first().style, MessageButtons::YesNo | MessageIcon::Question);
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Cancelling and refusing the replacement must both leave the folder as it was, including the
    // old file's bytes.
    if (written.isEmpty()) {
        QCOMPARE(files, exists ? QStringList { QStringLiteral("a.bmp") } : QStringList());
        if (exists)
            QCOMPARE(Bytes(folder + QStringLiteral("/a.bmp")), QByteArray("kept"));
        return;
    }
    // Comparing the whole listing also catches a second file left beside the copy.
    QCOMPARE(files, QStringList { written });
    QCOMPARE(Bytes(folder + QLatin1Char('/') + written),
        bitmap ? QByteArray("bitmap bytes") : QByteArray("jpeg bytes"));
}

void PasteCardTest::saveAsConvertsToPngAndJpeg_data()
{
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bitmap as PNG") << true << QStringLiteral("a.png") << QByteArray("png");
    QTest::newRow("bitmap as JPEG") << true << QStringLiteral("a.jpg") << QByteArray("jpeg");
    QTest::newRow("JPEG as PNG") << false << QStringLiteral("a.PNG") << QByteArray("png");
}

void PasteCardTest::saveAsConvertsToPngAndJpeg()
{
    QFETCH(bool, bitmap);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, format);
    // A gradient gives every pixel its own colour, so shifted or flipped pixels would show. The
    // largest values are 59 * 4 = 236 and 39 * 6 = 234, within the 255 a channel holds.
    QImage card(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            card.setPixel(x, y, qRgb(x * 4, y * 6, 90));
    QVERIFY(card.save(RenderedCardFile(bitmap)));
    // Read back from disk so that the loss of a JPEG render is already in the reference. The PNG
    // made from it can then be compared pixel by pixel.
    const QImage rendered(RenderedCardFile(bitmap));
    OutputIsBitmap = bitmap;
    const QString target = m_env.path(QStringLiteral("out/") + chosen);
    QDir().mkpath(QFileInfo(target).path());
    RecordingPrompts prompts;
    prompts.fileNames << target;

    SaveRenderedCardAs(nullptr);

    QCOMPARE(prompts.texts(), QStringList());
    QImageReader reader(target);
    // The reader looks at the file's data, so a plain copy under a new extension would not pass.
    QCOMPARE(reader.format(), format);
    // QImage comparison also looks at the pixel format, so both sides are brought to RGB32.
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), rendered.size());
    if (format == "png")
        QCOMPARE(
            saved, rendered.convertToFormat(QImage::Format_RGB32)); // lossless: the same pixels
}

// Written out because QTEST_MAIN would create a plain QApplication instead of the program's own
// application class.
int main(int argc, char** argv)
{
    VellomaApplication app(argc, argv);
    PasteCardTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pastecard_ui.moc"
