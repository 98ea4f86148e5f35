/*
 * Opens nine dialogs one after another, in two font sizes and two languages, and compares the room
 * each caption has with the room it needs. openDialog builds and shows the dialog a data row
 * names, CutCaptions walks its child widgets and returns a line per fault, and a row passes when
 * that list is empty. The font and the translations belong to the whole application, so they are
 * set before the dialog is built, and cleanup takes both back before the next row. A last test
 * compares the column widths of the pack list with its headers and with a long file name and
 * title.
 */
#include "app/Translations.h"
#include "browse/Tfrm_About.h"
#include "browse/Tfrm_Find.h"
#include "common/MainWindowFixture.h"
#include "common/StandInPasswordStore.h"
#include "common/TestEnvironment.h"
#include "mail/AolEdition.h"
#include "mail/Tfrm_MailAccount.h"
#include "mail/Tfrm_MailCard.h"
#include "mail/Tfrm_Options.h"
#include "mail/Tfrm_PasteCard.h"
#include "packs/PackInstaller.h"
#include "packs/Tfrm_New.h"
#include "packs/Tfrm_Pack.h"
#include "print/PrintSetupDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

namespace {

// What a control needs to show its caption whole.
QSize CaptionSize(const QWidget* control)
{
    // A wrapped label can trade width for height, so its present width is taken as given and the
    // height its text needs at that width is compared. The 0 lets any width pass: a label 200 wide
    // whose text runs to three lines of 15 needs about 0x45.
    if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap())
        return { 0, label->heightForWidth(label->width()) };
    // The minimum hint of a group box has room for its title, without asking for the roomier size
    // its content would prefer.
    if (qobject_cast<const QGroupBox*>(control))
        return control->minimumSizeHint();
    // The default hint of a combo box widens with its longest choice; the 0 leaves the height out
    // of the comparison.
    if (qobject_cast<const QComboBox*>(control))
        return { control->sizeHint().width(), 0 };
    return control->sizeHint();
}

// A combo box the user cannot type in shows its choices as captions.
bool IsListOfChoices(const QWidget* control)
{
    const auto* choices = qobject_cast<const QComboBox*>(control);
    return choices && !choices->isEditable();
}

// QAbstractButton takes in push buttons, check boxes, radio buttons and tool buttons.
bool IsCaption(const QWidget* control)
{
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)
        || qobject_cast<const QGroupBox*>(control) || IsListOfChoices(control);
}

// Each shown caption of the window that is cut, lies outside its parent or has a smaller font
// than the desktop's.
QStringList CutCaptions(const QWidget* window)
{
    QStringList faults;
    // QFontInfo gives the point size really in use, also for a font set in pixels, where QFont
    // itself would answer -1.
    const qreal desktopSize = QFontInfo(QApplication::font()).pointSizeF();
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo leaves out controls that stay hidden while the window shows, such as those
        // on a tab page that is not in front.
        if (!IsCaption(control) || !control->isVisibleTo(window))
            continue;
        // Labels and buttons have a text property and group boxes a title; a combo box has neither
        // and is reported by its object name alone.
        const QString name = control->objectName() + QLatin1Char(' ')
            + (control->property("text").isValid() ? control->property("text").toString()
                                                   : control->property("title").toString());
        const QSize needed = CaptionSize(control);
        // A button of 80x25 whose hint is 96x25 is reported as "80x25 for 96x25".
        if (control->width() < needed.width() || control->height() < needed.height())
            faults << QStringLiteral("%1: %2x%3 for %4x%5")
                          .arg(name)
                          .arg(control->width())
                          .arg(control->height())
                          .arg(needed.width())
                          .arg(needed.height());
        // Inside the parent, and below a group box's caption.
        if (!control->parentWidget()->contentsRect().contains(control->geometry()))
            faults << name + QStringLiteral(": outside its parent");
        // The 0.1 absorbs rounding between pixels and points: beside a 13 pt desktop font 12.95
        // passes and 9 is reported.
        if (QFontInfo(control->font()).pointSizeF() < desktopSize - 0.1)
            faults << name + QStringLiteral(": smaller font");
    }
    return faults;
}

} // namespace

// Captions show whole in every dialog, in English and in German, in the desktop's font and in a
// larger one.
class CaptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void captionsShowWhole_data();
    void captionsShowWhole();
    void packColumnsFitHeadersAndValues();

private:
    // Returns null for a name it does not know; otherwise the caller owns the dialog.
    std::unique_ptr<QWidget> openDialog(const QString& which);

    // Members are destroyed in reverse order, so the main window goes before the environment it
    // was opened in.
    TestEnvironment m_env;
    std::unique_ptr<Tfrm_VLMMain> m_main;
    StandInPasswordStore m_passwords { false }; // no keyring: the longest note
    MailCardResult m_result;
    QFont m_desktopFont;
};

void CaptionsTest::initTestCase()
{
    // Saved before any row changes it: cleanup restores this font, and the larger font is derived
    // from it.
    m_desktopFont = QApplication::font();
    m_main = ShowMainWindowAtCardsFolder();
}

void CaptionsTest::cleanup()
{
    // Without this the 13 pt font would carry over into rows that ask for the desktop's own.
    QApplication::setFont(m_desktopFont);
    RemoveTranslations();
}

std::unique_ptr<QWidget> CaptionsTest::openDialog(const QString& which)
{
    std::unique_ptr<QWidget> dialog;
    if (which == QLatin1String("options"))
        dialog = std::make_unique<Tfrm_Options>();
    else if (which == QLatin1String("send"))
        dialog = std::make_unique<Tfrm_MailCard>(nullptr, AolEdition(), MailMode {}, m_result);
    else if (which == QLatin1String("packs"))
        dialog = std::make_unique<Tfrm_Pack>();
    else if (which == QLatin1String("new card"))
        dialog = std::make_unique<Tfrm_New>(m_main->navigator(), nullptr);
    else if (which == QLatin1String("find"))
        dialog = std::make_unique<Tfrm_Find>(m_main->navigator(), nullptr);
    else if (which == QLatin1String("about"))
        dialog = std::make_unique<Tfrm_About>(false, nullptr);
    else if (which == QLatin1String("paste card"))
        dialog = std::make_unique<Tfrm_PasteCard>(nullptr);
    else if (which == QLatin1String("print setup"))
        dialog = std::make_unique<PrintSetupDialog>();
    else if (which == QLatin1String("mail account"))
        dialog = std::make_unique<Tfrm_MailAccount>(nullptr, m_passwords);
    if (dialog) {
        // The unique_ptr deletes the dialog; one that also deleted itself on closing would be
        // freed twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        // Delivers the pending show and layout events, so that the sizes measured afterwards are
        // the final ones.
        QCoreApplication::processEvents();
    }
    return dialog;
}

void CaptionsTest::captionsShowWhole_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<qreal>("points"); // 0: the desktop's font as it is
    QTest::addColumn<QString>("language"); // empty: English
    // Nine dialogs, two sizes and two languages give 36 rows, with names such as "find at 13 pt
    // de".
    for (const char* which : { "options", "send", "paste card", "packs", "new card", "find",
             "print setup", "about", "mail account" }) {
        for (const qreal points : { 0.0, 13.0 }) {
            for (const char* language : { "", "de" })
                QTest::addRow("%s at %g pt %s", which, points, language)
                    << QString::fromLatin1(which) << points << QString::fromLatin1(language);
        }
    }
}

void CaptionsTest::captionsShowWhole()
{
    QFETCH(QString, which);
    QFETCH(qreal, points);
    QFETCH(QString, language);
    // Fails the row when German cannot be installed, rather than measuring English captions under
    // a German row name.
    if (!language.isEmpty())
        QCOMPARE(InstallTranslations({ language }), language);
    // CutCaptions reads the application's font later, so the larger size is also the bar for the
    // smaller-font check.
    if (points > 0) {
        QFont larger = m_desktopFont;
        larger.setPointSizeF(points);
        QApplication::setFont(larger);
    }
    const std::unique_ptr<QWidget> dialog = openDialog(which);
    // Null here means that a name in the data table has no branch in openDialog.
    QVERIFY(dialog);
    const QStringList cut = CutCaptions(dialog.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

void CaptionsTest::packColumnsFitHeadersAndValues()
{
    const QString pack = QStringLiteral("a pack with a long file name.vlp");
    QFile file(m_env.programFolder() + QStringLiteral("/Cards And Stationery/") + pack);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file and its record are both in place before the dialog opens, so the list has long
    // values to fit.
    QVERIFY(PackInstaller::WriteRecord(
        pack, QStringLiteral("A Greeting Card Pack With A Long Name"), 123456));
    const std::unique_ptr<QWidget> dialog = openDialog(QStringLiteral("packs"));
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lv_Packs"));
    QVERIFY(list);
    // With no rows only the headers would be tested.
    QVERIFY(list->topLevelItemCount() > 0);
    for (int column = 0; column < list->columnCount(); ++column) {
        QVERIFY2(list->columnWidth(column) >= list->header()->sectionSizeHint(column),
            qPrintable(list->headerItem()->text(column)));
        // QTreeWidget has this method protected, while the base class declares it public. The cast
        // gets past that, and the virtual call still runs the tree's own version.
        QVERIFY2(list->columnWidth(column)
                >= static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column),
            qPrintable(list->headerItem()->text(column)));
    }
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions_ui.moc"
