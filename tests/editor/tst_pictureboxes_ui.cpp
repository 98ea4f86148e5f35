/*
 * Checks picture boxes on an open card: creating, deleting, filling, panning, resizing, moving and
 * dropping photos on them. Each test writes a card with openCard(), keeps the window in m_window,
 * sends mouse or drop events to the widgets of a box and then compares the geometry on the canvas
 * with the keys in the card's INI. Where an action must change nothing, the whole INI is compared
 * byte for byte. Most expected numbers follow from the 400 by 300 picture and the two boxes of
 * twoBoxes(), so changing those sizes means working out the data rows again.
 */
#include "app/CommandTable.h"
#include "app/Tfrm_VLMMain.h"
#include "app/VellomaApplication.h"
#include "card/IniFile.h"
#include "common/CardFixtures.h"
#include "common/MainWindowFixture.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "editor/CardCanvas.h"
#include "editor/PhotoDrop.h"
#include "editor/PictureBoxes.h"
#include "library/CardOpener.h"
#include "library/LibraryPane.h"
#include "platform/PictureIO.h"

#include <QAction>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using Points = QList<QPoint>;

// Remembers how the file dialog was asked for.
class RecordingPrompts : public ScriptedPrompts {
public:
    // Counts cancelled dialogs too, so a test can tell that a click opened none.
    int asked = 0;
    QString title;
    QString filter;
    QString startFolder;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& fileFilter) override
    {
        ++asked;
        title = caption;
        filter = fileFilter;
        startFolder = folder;
        // The request is noted first; the scripted file names then decide the answer. With none
        // scripted the dialog counts as cancelled.
        return ScriptedPrompts::openFileName(parent, caption, folder, fileFilter);
    }
};

// A 400 by 300 card open in the main window. Box 1 sits at 20,30 (200 by 100) holding a
// 300 by 200 photo; box 2 at 150,150 (120 by 80) is empty.
class PictureBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void createAsksThenTakesTheFirstFreeNumber_data();
    void createAsksThenTakesTheFirstFreeNumber();
    void commandsWithoutCardOrBox();
    void deleteRemovesTheCurrentBox();
    void choosingAPhotoKeepsTheCurrentBox();
    void panningStoresTheOffsetsAndReloads();
    void pointerIsHeldInsideTheBox_data();
    void pointerIsHeldInsideTheBox();
    void panThroughTheWindowSystem();
    void photoWhollyOutsideIsForgotten_data();
    void photoWhollyOutsideIsForgotten();
    void rebuildDuringPanFreesThePointer();
    void handlesResizeWithinLimits_data();
    void handlesResizeWithinLimits();
    void moveButtonMovesWithinThePicture_data();
    void moveButtonMovesWithinThePicture();
    void droppedPhotoFillsABoxOrMakesOne_data();
    void droppedPhotoFillsABoxOrMakesOne();
    void dropOnAFullCardSaysSo();

private:
    QByteArray twoBoxes() const;
    std::unique_ptr<Tfrm_VLMMain> openCard(const QByteArray& ini);
    QString key(int number, const char* name) const;
    QByteArray iniBytes() const;
    // Looks the group up at each call, so it also gives the right widgets after the canvas has
    // been rebuilt.
    PictureBoxGroup box(int number) const { return m_window->canvas()->pictureBox(number); }
    bool handlesShown(int number) const;
    void trigger(const char* action)
    {
        m_window->commands()->action(QLatin1String(action))->trigger();
    }
    static void drag(QWidget* control, QPoint from, const Points& moves);
    // Drops files from outside on a point of the card picture; whether the canvas took them.
    bool drop(QPoint onPicture, const QString& file);

    TestEnvironment m_env;
    // Declared after m_env and so destroyed before it, while the card's folder still exists.
    std::unique_ptr<Tfrm_VLMMain> m_window;
    QString m_photo;
};

// Passed as the default when reading a key, so that an absent key can be told from an empty one.
static const QString Missing = QStringLiteral("<missing>");

// A card with every picture box in use, all at their default place.
static QByteArray AllBoxesShown()
{
    QByteArray ini;
    for (int n = 1; n <= CardCanvas::MaxPictureBoxes; ++n)
        ini += "[Picturebox" + QByteArray::number(n) + "]\r\nVisible=Yes\r\n";
    return ini;
}

// There is no cleanup(), so the window of the test before is closed here, before its folders are
// emptied.
void PictureBoxesTest::init()
{
    m_window.reset();
    m_env.reset();
    m_photo = m_env.path(QStringLiteral("photos/sunset.bmp"));
    QDir().mkpath(QFileInfo(m_photo).path());
    QVERIFY(PictureIO::Save(SolidPicture(300, 200, Qt::yellow), m_photo));
}

// Box 1 covers 20..219 by 30..129 and box 2 covers 150..269 by 150..229, so they do not overlap.
// The 300 by 200 photo is larger than box 1 and is cut off by it.
QByteArray PictureBoxesTest::twoBoxes() const
{
    return "[Picturebox1]\r\nVisible=Yes\r\nLeft=20\r\nTop=30\r\nWidth=200\r\nHeight="
           "100\r\nFilename="
        + m_photo.toUtf8()
        + "\r\nImageLeft=0\r\nImageTop=0\r\n"
          "[Picturebox2]\r\nVisible=Yes\r\nLeft=150\r\nTop=150\r\nWidth=120\r\nHeight=80\r\n";
}

// The card is on disk before the window is built. The caller has to store the result in m_window,
// because key(), box() and iniBytes() read from there.
std::unique_ptr<Tfrm_VLMMain> PictureBoxesTest::openCard(const QByteArray& ini)
{
    const QString folder = m_env.programFolder() + QStringLiteral("/Cards And Stationery/Cards");
    MakeCard(folder + QStringLiteral("/boxes.vlm"), SolidPicture(400, 300), ini);
    return ShowMainWindowAtCardsFolder();
}

QString PictureBoxesTest::key(int number, const char* name) const
{
    return ReadIniString(m_window->state().OpenCard.IniFile,
        QStringLiteral("Picturebox%1").arg(number), QLatin1String(name), Missing);
}

// The raw file, for checks that nothing at all was written: rewriting a key in another place or
// form would show as well. A file that cannot be opened gives an empty array.
QByteArray PictureBoxesTest::iniBytes() const
{
    QFile file(m_window->state().OpenCard.IniFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when both handles show; false also when one of the two does. The box must exist, as its
// widgets are used without a test.
bool PictureBoxesTest::handlesShown(int number) const
{
    const PictureBoxGroup group = box(number);
    const bool width = group.widthHandle->isVisibleTo(group.box);
    const bool height = group.heightHandle->isVisibleTo(group.box);
    return width && height;
}

// Each position counts from the control's corner at that moment, so once the control has moved,
// the same numbers mean another point. Without moves this is a plain click at the starting point.
void PictureBoxesTest::drag(QWidget* control, QPoint from, const Points& moves)
{
    QTest::mousePress(control, Qt::LeftButton, {}, from);
    for (const QPoint& to : moves)
        QTest::mouseMove(control, to);
    QTest::mouseRelease(control, Qt::LeftButton, {}, moves.isEmpty() ? from : moves.last());
}

void PictureBoxesTest::createAsksThenTakesTheFirstFreeNumber_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("created"); // 0: nothing written

    const QByteArray allTaken = AllBoxesShown();
    QTest::newRow("answered No") << QByteArray("[Main]\r\nArtist=Ann\r\n") << int(DialogAnswer::No)
                                 << 0;
    QTest::newRow("first box") << QByteArray("[Main]\r\nArtist=Ann\r\n") << int(DialogAnswer::Yes)
                               << 1;
    // Numbers 1 and 3 are shown, so the new box takes 2 and not 4.
    QTest::newRow("gap before a shown box")
        << QByteArray("[Picturebox1]\r\nVisible=Yes\r\n[Picturebox3]\r\nVisible=Yes\r\n")
        << int(DialogAnswer::Yes) << 2;
    // Visible=No marks a number as free, so box 2 is used again although its section is still in
    // the file.
    QTest::newRow("deleted box comes back")
        << QByteArray("[Picturebox1]\r\nVisible=Yes\r\n[Picturebox2]\r\nVisible=No\r\n")
        << int(DialogAnswer::Yes) << 2;
    QTest::newRow("all ten taken") << allTaken << int(DialogAnswer::Yes) << 0;
}

// Triggers the command once and follows the answer. With nothing to create, file and box count
// stay as they were; otherwise the new box appears under the expected number at its starting
// place.
void PictureBoxesTest::createAsksThenTakesTheFirstFreeNumber()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, answer);
    QFETCH(int, created);
    m_window = openCard(ini);
    const int before = m_window->canvas()->state().pictureBoxCount;
    const QByteArray bytes = iniBytes();
    ScriptedPrompts prompts;
    prompts.answers << DialogAnswer(answer);
    trigger("mnu_NewPicturebox");

    // The question comes before a number is looked for, so it is asked on a full card too. The
    // exact comparison also shows that no other message follows there.
    QCOMPARE(prompts.texts(), QStringList { PictureBoxes::CreateQuestion() });
    QCOMPARE(prompts.messages.first().style, MessageButtons::YesNo | MessageIcon::Question);
    if (created == 0) {
        QCOMPARE(iniBytes(), bytes);
        QCOMPARE(m_window->canvas()->state().pictureBoxCount, before);
        return;
    }
    QCOMPARE(key(created, "Visible"), QStringLiteral("Yes"));
    QCOMPARE(m_window->canvas()->state().pictureBoxCount, before + 1);
    const PictureBoxGroup group = box(created);
    QVERIFY(group.box->isVisibleTo(m_window->canvas()->picture()));
    // A new box starts in the picture's top left corner at 200 by 100, without a photo.
    QCOMPARE(group.box->geometry(), QRect(0, 0, 200, 100));
    QVERIFY(!group.photo->isVisibleTo(group.box));
}

void PictureBoxesTest::commandsWithoutCardOrBox()
{
    // An open card without picture boxes: the deletion still asks, then does nothing.
    m_window = openCard("[Main]\r\nArtist=Ann\r\n");
    const QByteArray bytes = iniBytes();
    ScriptedPrompts prompts;
    prompts.defaultAnswer = DialogAnswer::Yes;
    trigger("mnu_DeletePicturebox");
    QCOMPARE(prompts.texts(), QStringList { PictureBoxes::DeleteQuestion() });
    QCOMPARE(iniBytes(), bytes);

    // No card open: creation asks nothing, deletion asks and does nothing.
    const QString ini = m_window->state().OpenCard.IniFile;
    // Closes the card, after which its INI is gone. That is why the path was read beforehand.
    m_window->opener()->EmptyCanvas();
    prompts.messages.clear();
    trigger("mnu_NewPicturebox");
    QVERIFY(prompts.messages.isEmpty());
    trigger("mnu_DeletePicturebox");
    QCOMPARE(prompts.texts(), QStringList { PictureBoxes::DeleteQuestion() });
    QVERIFY(!QFile::exists(ini)); // written back, not recreated
}

void PictureBoxesTest::deleteRemovesTheCurrentBox()
{
    // The text added here opens a second section named Picturebox2, so the place and the photo of
    // box 2 stand in separate sections. The deletion must clear the keys of both.
    m_window = openCard(twoBoxes() + "[Picturebox2]\r\nFilename=" + m_photo.toUtf8()
        + "\r\nImageLeft=-5\r\nImageTop=7\r\n");
    CardCanvas* canvas = m_window->canvas();
    QCOMPARE(canvas->state().currentPictureBox, 1);
    // Clicking a box's move button makes it the current one, and the delete command works on the
    // current box.
    QTest::mouseClick(box(2).moveButton, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(canvas->state().currentPictureBox, 2);

    ScriptedPrompts prompts;
    // The first deletion is declined and must change nothing; the second goes through.
    prompts.answers << DialogAnswer::No << DialogAnswer::Yes;
    const QByteArray bytes = iniBytes();
    trigger("mnu_DeletePicturebox");
    QCOMPARE(iniBytes(), bytes);
    QVERIFY(box(2).box->isVisibleTo(canvas->picture()));

    trigger("mnu_DeletePicturebox");
    QCOMPARE(prompts.texts(), QStringList(2, PictureBoxes::DeleteQuestion()));
    QCOMPARE(key(2, "Visible"), QStringLiteral("No"));
    // The values go while Visible=No stays, which leaves the number free for the next new box.
    for (const char* name :
        { "Left", "Top", "Width", "Height", "Filename", "ImageLeft", "ImageTop" })
        QCOMPARE(key(2, name), Missing);
    QCOMPARE(key(1, "Width"), QStringLiteral("200"));
    QVERIFY(!box(2) || !box(2).box->isVisibleTo(canvas->picture()));
    QCOMPARE(canvas->state().pictureBoxCount, 1);
    // With box 2 gone, the current box is 1 again and shows its handles.
    QCOMPARE(canvas->state().currentPictureBox, 1);
    QVERIFY(handlesShown(1));
}

// Clicking an empty box asks for a photo without making that box current, so box 1 keeps the
// handles throughout. The dialog is counted over the whole test: cancelled, answered, not opened
// over a photo, and opened once more for a new box.
void PictureBoxesTest::choosingAPhotoKeepsTheCurrentBox()
{
    m_window = openCard(twoBoxes());
    QCOMPARE(m_window->canvas()->state().currentPictureBox, 1);
    RecordingPrompts prompts;
    const QByteArray bytes = iniBytes();
    QTest::mouseClick(box(2).box, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(prompts.asked, 1);
    QCOMPARE(prompts.startFolder, QDir::homePath()); // this home has no Pictures folder
    QCOMPARE(iniBytes(), bytes); // cancelled
    QVERIFY(!box(2).photo->isVisibleTo(box(2).box));

    prompts.fileNames << m_photo;
    QTest::mouseClick(box(2).box, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(prompts.title, QStringLiteral("Select Graphic file"));
    QCOMPARE(prompts.filter, PictureIO::PhotoDialogFilter());
    QVERIFY(prompts.filter.startsWith(
        QStringLiteral("All Pictures (*.bmp *.dib *.gif *.jpg *.jif *.jpeg *.png")));
    const PictureBoxGroup two = box(2);
    QVERIFY(two.photo->isVisibleTo(two.box));
    QCOMPARE(two.photo->geometry(), QRect(0, 0, 300, 200)); // natural size, cut off by the box
    QCOMPARE(key(2, "Filename"), m_photo);
    QCOMPARE(key(2, "ImageLeft"), QStringLiteral("0"));
    QCOMPARE(key(2, "ImageTop"), QStringLiteral("0"));
    QCOMPARE(m_window->canvas()->state().currentPictureBox, 1);
    QVERIFY(handlesShown(1));
    QVERIFY(!handlesShown(2));

    // The photo now covers the box: a click there pans it and asks for no file.
    QTest::mouseClick(two.photo, Qt::LeftButton, {}, QPoint(30, 20));
    // Still the two dialogs from before: the cancelled one and the answered one.
    QCOMPARE(prompts.asked, 2);
    QCOMPARE(key(2, "Filename"), m_photo);

    // The next photo dialog starts where the last photo came from.
    prompts.answers << DialogAnswer::Yes;
    trigger("mnu_NewPicturebox");
    // Boxes 1 and 2 are taken, so the new box is number 3. It is empty, and the click opens the
    // dialog.
    QTest::mouseClick(box(3).box, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(prompts.asked, 3);
    QCOMPARE(prompts.startFolder, QFileInfo(m_photo).path());
}

// Follows one pan from press to release: what is hidden meanwhile, how the photo follows the
// pointer, what is stored, and whether a rebuilt canvas shows the same.
void PictureBoxesTest::panningStoresTheOffsetsAndReloads()
{
    m_window = openCard(twoBoxes());
    // Makes box 2 current, so that the press on box 1's photo has something to change.
    QTest::mouseClick(box(2).moveButton, Qt::LeftButton, {}, QPoint(8, 8));
    const PictureBoxGroup one = box(1);

    QTest::mousePress(one.photo, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(m_window->canvas()->state().currentPictureBox, 1);
    QVERIFY(!handlesShown(2));
    // While the pan lasts, the drag cursor holds for the whole application, and the box loses its
    // frame, handles and move button. All of it must be back after the release.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), m_window->dragCursor().shape());
    QCOMPARE(one.box->frameStyle(), int(QFrame::NoFrame));
    QVERIFY(!handlesShown(1));
    QVERIFY(!one.moveButton->isVisibleTo(m_window->canvas()->picture()));

    // Each position is where the pointer is over the photo as it is then.
    QTest::mouseMove(one.photo, QPoint(30, 45));
    // The pressed point 50,40 is now under 30,45, so the photo shifts by -20,5.
    QCOMPARE(one.photo->pos(), QPoint(-20, 5));
    QTest::mouseMove(one.photo, QPoint(30, 50));
    // The photo has moved, so 30,50 counts from its new corner. That is again -20 across and 10
    // down from the pressed point, which makes -40,15 in all.
    QCOMPARE(one.photo->pos(), QPoint(-40, 15));
    QTest::mouseRelease(one.photo, Qt::LeftButton, {}, QPoint(30, 50));

    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(one.photo->cursor().shape(), m_window->grabCursor().shape());
    QCOMPARE(one.box->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QVERIFY(handlesShown(1));
    QVERIFY(one.moveButton->isVisibleTo(m_window->canvas()->picture()));
    QVERIFY(!m_window->pictureBoxes()->dragState().pressed);
    QCOMPARE(key(1, "ImageLeft"), QStringLiteral("-40"));
    QCOMPARE(key(1, "ImageTop"), QStringLiteral("15"));

    // Builds the boxes anew, so the place found afterwards comes from the stored offsets.
    m_window->canvas()->BuildCanvas();
    QCOMPARE(box(1).photo->pos(), QPoint(-40, 15));
    QVERIFY(box(1).photo->isVisibleTo(box(1).box));
}

void PictureBoxesTest::pointerIsHeldInsideTheBox_data()
{
    QTest::addColumn<QPoint>("pointer"); // over the photo, pressed at 50,40
    QTest::addColumn<QPoint>("photo");
    // The pointer stops at the box's edge (0..199, 0..99); the photo keeps it over the pressed
    // point.
    QTest::newRow("far down-left") << QPoint(-500, 900) << QPoint(0 - 50, 99 - 40);
    // The pointer stops at 199,0, which puts the photo at 149,-40.
    QTest::newRow("far up-right") << QPoint(900, -500) << QPoint(199 - 50, 0 - 40);
    // Within the limits the photo simply follows: 120 - 50 = 70 across and 60 - 40 = 20 down.
    QTest::newRow("inside") << QPoint(120, 60) << QPoint(70, 20);
}

void PictureBoxesTest::pointerIsHeldInsideTheBox()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, photo);
    m_window = openCard(twoBoxes());
    const PictureBoxGroup one = box(1);
    drag(one.photo, QPoint(50, 40), { pointer });
    QCOMPARE(one.photo->pos(), photo);
    QCOMPARE(key(1, "ImageLeft"), QString::number(photo.x()));
    QCOMPARE(key(1, "ImageTop"), QString::number(photo.y()));
    // The pressed point stays inside the box, so a drag like this cannot push the photo wholly
    // out, and the box keeps it.
    QCOMPARE(key(1, "Filename"), m_photo);
}

void PictureBoxesTest::panThroughTheWindowSystem()
{
    // The whole route a real pointer takes: hit test, implicit grab, pointer placement.
    m_window = openCard(twoBoxes());
    RecordingPrompts prompts;
    // Set up before the press, so that a click reaching the card picture at any point of the pan
    // is counted.
    QSignalSpy pictureClicks(m_window->canvas(), &CardCanvas::pictureClicked);
    const PictureBoxGroup one = box(1);
    QWindow* window = m_window->windowHandle();
    // Turns a point over the photo into one of the window. It uses the photo's place at the time
    // of the call, so the same argument gives another window point once the photo has moved.
    const auto at = [&](QPoint overPhoto) { return one.photo->mapTo(m_window.get(), overPhoto); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(QPoint(50, 40)));
    QVERIFY(m_window->pictureBoxes()->isPanning());
    QTest::mouseMove(window, at(QPoint(-500, 40)));
    // Lets the events around placing the pointer run before the photo's place is checked.
    QCoreApplication::processEvents();
    // The pointer is held at the box's left edge, so the photo stops at 0 - 50 = -50.
    QCOMPARE(one.photo->pos(), QPoint(-50, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(QPoint(-500, 40)));
    QCoreApplication::processEvents();

    QVERIFY(!m_window->pictureBoxes()->isPanning());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(key(1, "ImageLeft"), QStringLiteral("-50"));
    QCOMPARE(key(1, "ImageTop"), QStringLiteral("0"));
    // The release lay outside the box. It must neither count as a click on an empty box nor reach
    // the card picture.
    QCOMPARE(prompts.asked, 0);
    QCOMPARE(pictureClicks.count(), 0);
}

void PictureBoxesTest::photoWhollyOutsideIsForgotten_data()
{
    QTest::addColumn<QPoint>("photo"); // where the photo is at the release
    QTest::addColumn<bool>("kept");
    // Box 200 by 100, photo 300 by 200.
    QTest::newRow("last column inside") << QPoint(199, 0) << true;
    // The box's last column is 199, so a photo starting at 200 shows nothing.
    QTest::newRow("past the right edge") << QPoint(200, 0) << false;
    // At -299 the 300 columns end at 0, so one is still inside the box; at -300 they end at -1.
    QTest::newRow("one column left") << QPoint(-299, 0) << true;
    QTest::newRow("past the left edge") << QPoint(-300, 0) << false;
    QTest::newRow("last row inside") << QPoint(0, 99) << true;
    QTest::newRow("below") << QPoint(0, 100) << false;
    // The same for rows: at -199 the 200 rows of the photo end at 0.
    QTest::newRow("one row left") << QPoint(0, -199) << true;
    QTest::newRow("above") << QPoint(0, -200) << false;
}

// Puts the photo at a given place between press and release and checks whether the release stores
// that place or drops the photo.
void PictureBoxesTest::photoWhollyOutsideIsForgotten()
{
    QFETCH(QPoint, photo);
    QFETCH(bool, kept);
    m_window = openCard(twoBoxes());
    const PictureBoxGroup one = box(1);
    QTest::mousePress(one.photo, Qt::LeftButton, {}, QPoint(10, 10));
    // Where the pointer cannot be held (no pointer placement) the photo may end up anywhere.
    one.photo->move(photo);
    // No move event comes in between, so the release judges the place the photo was put at.
    QTest::mouseRelease(one.photo, Qt::LeftButton, {}, QPoint(10, 10));

    QVERIFY(!QGuiApplication::overrideCursor());
    // Dropping the photo removes its name and both offsets together. The box itself stays on the
    // card, empty.
    QCOMPARE(key(1, "Filename"), kept ? m_photo : Missing);
    QCOMPARE(key(1, "ImageLeft"), kept ? QString::number(photo.x()) : Missing);
    QCOMPARE(key(1, "ImageTop"), kept ? QString::number(photo.y()) : Missing);
    QCOMPARE(one.photo->isVisibleTo(one.box), kept);
    QCOMPARE(key(1, "Visible"), QStringLiteral("Yes"));
}

// Rebuilding the canvas in the middle of a pan must end the pan. Otherwise the drag cursor would
// stay on for the whole application, and the next move would act on a press that belongs to the
// old widgets.
void PictureBoxesTest::rebuildDuringPanFreesThePointer()
{
    m_window = openCard(twoBoxes());
    QTest::mousePress(box(1).photo, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(QGuiApplication::overrideCursor());
    m_window->canvas()->BuildCanvas();
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!m_window->pictureBoxes()->isPanning());
    QCOMPARE(box(1).box->frameStyle(), int(QFrame::Box | QFrame::Plain));
    // Read after the rebuild, so the comparison at the end covers just the late move and release.
    const QByteArray bytes = iniBytes();
    QTest::mouseMove(box(1).photo, QPoint(60, 60));
    QTest::mouseRelease(box(1).photo, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(box(1).photo->pos(), QPoint(0, 0));
    QCOMPARE(iniBytes(), bytes);
}

void PictureBoxesTest::handlesResizeWithinLimits_data()
{
    QTest::addColumn<bool>("height"); // which handle
    QTest::addColumn<Points>("moves"); // pointer over the handle, pressed at 4,4
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("written");
    // Box 1: 20,30, 200 by 100, on a 400 by 300 picture.
    QTest::newRow("taller") << true << Points { QPoint(4, 24) } << QSize(200, 120) << true;
    // A box gets no lower than 58, however far the pointer goes; the same limit holds for the
    // width below.
    QTest::newRow("height stops at 58")
        << true << Points { QPoint(4, -500) } << QSize(200, 58) << true;
    // The top lies at 30 on a picture 300 high, so 270 rows are left.
    QTest::newRow("height stops at the bottom")
        << true << Points { QPoint(4, 900) } << QSize(200, 300 - 30) << true;
    // From 4 to 34 is 30 across, added to the width of 200.
    QTest::newRow("wider") << false << Points { QPoint(34, 4) } << QSize(230, 100) << true;
    QTest::newRow("width stops at 58")
        << false << Points { QPoint(-500, 4) } << QSize(58, 100) << true;
    // The left edge lies at 20 on a picture 400 wide, so 380 columns are left.
    QTest::newRow("width stops at the right")
        << false << Points { QPoint(900, 4) } << QSize(400 - 20, 100) << true;
    QTest::newRow("click") << true << Points {} << QSize(200, 100) << false;
    // Each handle follows one direction. Movement in the other one changes no size and writes
    // nothing.
    QTest::newRow("height handle moved across")
        << true << Points { QPoint(40, 4) } << QSize(200, 100) << false;
    QTest::newRow("width handle moved along")
        << false << Points { QPoint(4, 40) } << QSize(200, 100) << false;
}

// Drags one handle of box 1 and checks that the corner stays, that the controls follow the new
// size and that the photo does not move.
void PictureBoxesTest::handlesResizeWithinLimits()
{
    QFETCH(bool, height);
    QFETCH(Points, moves);
    QFETCH(QSize, size);
    QFETCH(bool, written);
    m_window = openCard(twoBoxes());
    const PictureBoxGroup one = box(1);
    one.photo->move(-7, 9); // the photo keeps its place as the box changes
    const QByteArray bytes = iniBytes();
    drag(height ? one.heightHandle : one.widthHandle, QPoint(4, 4), moves);

    QCOMPARE(one.box->geometry(), QRect(QPoint(20, 30), size));
    // The move button is placed on the card picture like the box, so their corners can be compared
    // directly. The two handles lie inside the box and count from its corner.
    QCOMPARE(one.moveButton->geometry().bottomRight(), one.box->geometry().bottomRight());
    // The last row of a rectangle is its top plus the height less one, hence the - 1.
    QCOMPARE(one.heightHandle->geometry().bottom(), size.height() - 1);
    QCOMPARE(one.widthHandle->geometry().right(), size.width() - 1);
    QCOMPARE(one.photo->pos(), QPoint(-7, 9));
    QVERIFY(!m_window->pictureBoxes()->dragState().pressed);
    QVERIFY(!m_window->pictureBoxes()->dragState().dragging);
    if (!written) {
        QCOMPARE(iniBytes(), bytes);
        return;
    }
    QCOMPARE(key(1, height ? "Height" : "Width"),
        QString::number(height ? size.height() : size.width()));
    // The other dimension must still have its value from twoBoxes().
    QCOMPARE(key(1, height ? "Width" : "Height"), QString::number(height ? 200 : 100));
}

void PictureBoxesTest::moveButtonMovesWithinThePicture_data()
{
    QTest::addColumn<Points>("moves"); // pointer over the button (16 by 16), pressed at 8,8
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("written");
    // Box 1: 20,30, 200 by 100, on a 400 by 300 picture.
    QTest::newRow("click") << Points {} << QPoint(20, 30) << false;
    // Down alone does not start a move: the box stays and nothing is stored, even after 52 rows.
    QTest::newRow("straight down") << Points { QPoint(8, 60) } << QPoint(20, 30) << false;
    // The first move starts nothing. The second is 1 across and 52 down from the pressed 8,8, and
    // the way down counts after all: 20 + 1 and 30 + 52 give 21,82.
    QTest::newRow("down, then across starts it")
        << Points { QPoint(8, 60), QPoint(9, 60) } << QPoint(21, 82) << true;
    QTest::newRow("by 30,10") << Points { QPoint(38, 18) } << QPoint(50, 40) << true;
    QTest::newRow("top-left corner") << Points { QPoint(-900, -900) } << QPoint(0, 0) << true;
    // The whole box stays on the picture, so its corner gets no further than 200,200.
    QTest::newRow("bottom-right corner")
        << Points { QPoint(900, 900) } << QPoint(400 - 200, 300 - 100) << true;
}

void PictureBoxesTest::moveButtonMovesWithinThePicture()
{
    QFETCH(Points, moves);
    QFETCH(QPoint, position);
    QFETCH(bool, written);
    m_window = openCard(twoBoxes());
    // Makes box 2 current first, so the checks below can see that the press on box 1 changed it.
    QTest::mouseClick(box(2).moveButton, Qt::LeftButton, {}, QPoint(8, 8));
    // Read after that click, so just the drag of box 1 is judged.
    const QByteArray bytes = iniBytes();
    const PictureBoxGroup one = box(1);
    drag(one.moveButton, QPoint(8, 8), moves);

    // The press made box 1 current whether or not it moved.
    QCOMPARE(m_window->canvas()->state().currentPictureBox, 1);
    QVERIFY(handlesShown(1));
    QVERIFY(!handlesShown(2));
    QCOMPARE(one.box->geometry(), QRect(position, QSize(200, 100)));
    QCOMPARE(one.moveButton->geometry().bottomRight(), one.box->geometry().bottomRight());
    if (!written) {
        QCOMPARE(iniBytes(), bytes);
        return;
    }
    QCOMPARE(key(1, "Left"), QString::number(position.x()));
    QCOMPARE(key(1, "Top"), QString::number(position.y()));
}

bool PictureBoxesTest::drop(QPoint onPicture, const QString& file)
{
    CardCanvas* canvas = m_window->canvas();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    // The events go to the canvas and not to the picture, so the point is converted to the
    // canvas's coordinates.
    const QPoint at = canvas->picture()->mapTo(canvas, onPicture);
    const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
    // Shift held: the file manager proposes a move.
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    // A refused enter ends the attempt, as no drop follows one in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(canvas, &dropped);
    QCoreApplication::processEvents(); // the drop acts once the drag has ended
    // Taken as a copy: accepting a move would let the file manager delete the photo.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

void PictureBoxesTest::droppedPhotoFillsABoxOrMakesOne_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("filled"); // the box that takes the photo, 0 for none
    QTest::addColumn<QPoint>("corner"); // where that box lies afterwards

    const QString png = QStringLiteral("photos/phone.png");
    // 160,160 lies in box 2, which has no photo; the box keeps its place.
    QTest::newRow("on the empty box") << QPoint(160, 160) << png << 2 << QPoint(150, 150);
    // A box that has a photo takes the new one in its stead.
    QTest::newRow("on the box with a photo") << QPoint(30, 40) << png << 1 << QPoint(20, 30);
    // A new box is 200 wide, so at 250 it would reach 450 on a picture 400 wide. It is moved left
    // to 200, while its top stays at 20.
    QTest::newRow("beside the boxes") << QPoint(250, 20) << png << 3 << QPoint(200, 20);
    // Both directions are limited here: 400 - 200 and 300 - 100.
    QTest::newRow("near the far corner") << QPoint(390, 290) << png << 3 << QPoint(200, 200);
    QTest::newRow("a WebP photo") << QPoint(250, 20) << QStringLiteral("photos/phone.webp") << 3
                                  << QPoint(200, 20);
    QTest::newRow("not a photo") << QPoint(250, 20) << QStringLiteral("photos/notes.txt") << 0
                                 << QPoint();
    QTest::newRow("a photo that is not there")
        << QPoint(250, 20) << QStringLiteral("photos/gone.png") << 0 << QPoint();
}

// Drops one file and checks the box that took it: first the stored keys, then the canvas, and last
// a pixel of the rendered card. Rows without a box expect the drop to be refused and the file
// untouched.
void PictureBoxesTest::droppedPhotoFillsABoxOrMakesOne()
{
    QFETCH(QPoint, at);
    QFETCH(QString, file);
    QFETCH(int, filled);
    QFETCH(QPoint, corner);
    const QString photo = m_env.path(file);
    // The image is written for the "phone" rows alone. The file of the "gone" row is never made,
    // which is the point of that row.
    if (QFileInfo(file).baseName() == QLatin1String("phone")) {
        // Whether a format such as WebP can be read depends on the image plugins installed, so
        // such a row is skipped where they are missing.
        if (!PictureIO::IsPhotoExtension(photo))
            QSKIP("This system's Qt reads no photos of this kind");
        QVERIFY(SolidPicture(90, 60, Qt::red).save(photo));
    }
    QFile notes(m_env.path(QStringLiteral("photos/notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("a list") > 0);
    m_window = openCard(twoBoxes());
    ScriptedPrompts prompts;
    const QByteArray bytes = iniBytes();

    QCOMPARE(drop(at, photo), filled != 0);
    if (filled == 0) {
        QCOMPARE(iniBytes(), bytes);
        // A refused drop must not leave an empty third box behind.
        QVERIFY(!box(3));
        return;
    }
    QCOMPARE(key(filled, "Filename"), photo);
    QCOMPARE(key(filled, "ImageLeft"), QStringLiteral("0"));
    QCOMPARE(key(filled, "Visible"), QStringLiteral("Yes"));
    const PictureBoxGroup group = box(filled);
    QCOMPARE(group.box->pos(), corner);
    QVERIFY(group.photo->isVisibleTo(group.box));
    QCOMPARE(group.photo->geometry(), QRect(0, 0, 90, 60));
    // The other box is untouched: box 2 still has no photo if box 1 took the new one, and
    // otherwise box 1 still has its own.
    QCOMPARE(key(filled == 1 ? 2 : 1, "Filename"), filled == 1 ? Missing : m_photo);
    QVERIFY(prompts.messages.isEmpty());

    const QImage card(m_window->RenderCard());
    // 45,30 is the middle of the 90 by 60 photo. The limits allow slight colour differences, yet
    // the yellow photo that box 1 held before would fail on its green.
    const QColor shown = card.pixelColor(corner + QPoint(45, 30));
    QVERIFY2(
        shown.red() > 230 && shown.green() < 30 && shown.blue() < 30, qPrintable(shown.name()));
}

void PictureBoxesTest::dropOnAFullCardSaysSo()
{
    m_window = openCard(AllBoxesShown());
    ScriptedPrompts prompts;
    const QByteArray bytes = iniBytes();
    // The point is clear of the boxes, which lie in the top left corner, so a new box would be
    // needed. The drop is still accepted; the message about the missing room comes afterwards.
    QVERIFY(drop(QPoint(300, 200), m_photo));
    QCOMPARE(iniBytes(), bytes);
    QCOMPARE(prompts.texts(),
        QStringList { PhotoDrop::NoRoomMessage().arg(CardCanvas::MaxPictureBoxes) });
}

int main(int argc, char** argv)
{
    // Created before the test object, whose tests build widgets, and destroyed after it.
    VellomaApplication app(argc, argv);
    PictureBoxesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pictureboxes_ui.moc"
