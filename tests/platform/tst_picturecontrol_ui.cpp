/*
 * Exercises a PictureControl widget through its public fields and checks where the picture lands,
 * which pixels get painted, and how loading succeeds or fails. A test sets up the control, hands
 * it a picture through setImage or names a file for Load, then reads back pictureRect, size,
 * errorText or a grabbed image of the widget. Qt Test runs a slot once for each row built by the
 * _data slot of the same name. The files involved live in one temporary folder shared by the whole
 * run.
 */
#include "common/CardFixtures.h"
#include "platform/PictureControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using PictureIO::FitIn;
// QTest columns and QFETCH carry values inside a QVariant, which needs FitIn known as a metatype.
Q_DECLARE_METATYPE(PictureIO::FitIn)

namespace {

// Shares no channel with the pure red pictures, so an exact colour comparison tells picture from
// background.
const QColor Background(0, 128, 0);

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Counts by adding each comparison as 0 or 1. The match is exact, so a pixel that is merely
// blended with the background counts too.
int pixelsOtherThan(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != colour;
    return count;
}

} // namespace

class TestPictureControl : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so a file written by one test is still there for later
    // ones. The name missing.jpg must therefore stay unused by the tests that write.
    QTemporaryDir m_dir;
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }

private Q_SLOTS:
    void pictureRect_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<FitIn>("fit");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QRect>("expected");
        // The control is 100 by 100.
        QTest::newRow("small, centred")
            << QSize(50, 20) << FitIn::IfLarger << true << QRect(25, 40, 50, 20);
        QTest::newRow("small, top-left")
            << QSize(50, 20) << FitIn::IfLarger << false << QRect(0, 0, 50, 20);
        // 200 * 100 / 300 is 66.7, rounded to 67 high. The 33 spare rows halve to 16.5, and the
        // top edge takes 16.
        QTest::newRow("wide fitted, centred")
            << QSize(300, 200) << FitIn::IfLarger << true << QRect(0, 16, 100, 67);
        QTest::newRow("tall fitted, top-left")
            << QSize(200, 300) << FitIn::Always << false << QRect(0, 0, 67, 100);
        // The origin goes negative, (100 - 300) / 2 = -100 and (100 - 200) / 2 = -50, so the
        // control shows the middle of the picture.
        QTest::newRow("large unfitted, centred")
            << QSize(300, 200) << FitIn::Never << true << QRect(-100, -50, 300, 200);
    }
    void pictureRect()
    {
        QFETCH(QSize, picture);
        QFETCH(FitIn, fit);
        QFETCH(bool, centre);
        QFETCH(QRect, expected);
        PictureControl control;
        control.resize(100, 100);
        control.FitIn = fit;
        control.CenterImage = centre;
        control.setImage(filled(picture, Qt::red));
        QCOMPARE(control.pictureRect(), expected);
    }

    void paintsPictureOnBackground()
    {
        PictureControl control;
        control.resize(100, 100);
        control.BackgroundColor = Background;
        control.setImage(filled(QSize(40, 20), Qt::red));
        const QImage shot = control.grab().toImage();
        const QRect drawn = control.pictureRect();
        QCOMPARE(shot.pixelColor(drawn.center()), QColor(Qt::red));
        // Stepping one pixel left needs a gap beside the picture, so this relies on the control's
        // default placement not being the left edge.
        QCOMPARE(shot.pixelColor(drawn.left() - 1, drawn.center().y()), Background);
        QCOMPARE(shot.pixelColor(0, 0), Background);
        // Ties the painted area to pictureRect: drawn at 40 by 20, exactly 800 pixels may differ,
        // and a frame or stray mark outside would raise the count.
        QCOMPARE(pixelsOtherThan(shot, Background), drawn.width() * drawn.height());
    }

    void loadsFileAndAutoSizes_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QSize>("expected");
        // The control starts at 10 by 10, unlike the 64 by 48 file, so the two rows cannot pass
        // with the same behaviour.
        QTest::newRow("auto size") << true << QSize(64, 48);
        QTest::newRow("fixed size") << false << QSize(10, 10);
    }
    void loadsFileAndAutoSizes()
    {
        QFETCH(bool, autoSize);
        QFETCH(QSize, expected);
        const QString path = m_dir.filePath(QStringLiteral("photo.bmp"));
        QVERIFY(PictureIO::Save(filled(QSize(64, 48), Qt::blue), path));
        PictureControl control;
        control.resize(10, 10);
        control.AutoSize = autoSize;
        control.FileName = path;
        QVERIFY(control.Load());
        QCOMPARE(control.GetImageWidth(), 64);
        QCOMPARE(control.GetImageHeight(), 48);
        QVERIFY(control.errorText().isEmpty());
        QCOMPARE(control.size(), expected);
    }

    void loadLetsPendingEventsThrough()
    {
        bool ran = false;
        // A zero timer fires only when events are processed. The test runs no event loop before
        // its check, so ran can turn true only inside Load, here even though the file is missing.
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        PictureControl control;
        control.FileName = m_dir.filePath(QStringLiteral("missing.jpg"));
        control.Load();
        QVERIFY(ran);
    }

    void showsErrorOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("showError");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void showsErrorOnlyWhenAsked()
    {
        QFETCH(bool, showError);
        PictureControl control;
        control.resize(200, 100);
        control.BackgroundColor = Background;
        control.ShowError = showError;
        // Gives the control a good picture first, so the null image checked below proves that a
        // failed Load drops the old one.
        control.setImage(filled(QSize(20, 20), Qt::red));
        control.FileName = write(QStringLiteral("letter.jpg"), QByteArray("Not a picture at all."));
        QVERIFY(!control.Load());
        QVERIFY(control.image().isNull());
        QVERIFY(!control.errorText().isEmpty());
        QVERIFY(control.pictureRect().isEmpty());
        QCOMPARE(pixelsOtherThan(control.grab().toImage(), Background) > 0, showError);

        // Clear has to remove the message as well: in the "shown" row the same grab held error
        // pixels a moment ago and must now be plain background.
        control.Clear();
        QVERIFY(control.errorText().isEmpty());
        QCOMPARE(pixelsOtherThan(control.grab().toImage(), Background), 0);
    }
};

// Widgets need a full QApplication, unlike the tests that run with a core application.
QTEST_MAIN(TestPictureControl)
#include "tst_picturecontrol_ui.moc"
