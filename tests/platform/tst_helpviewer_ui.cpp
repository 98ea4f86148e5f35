/*
 * Tests help look-up at three levels: the parser alone on a small built-in page, the supplied help
 * file, and the viewer window. A key that leads to one topic yields an anchor, while an ambiguous
 * or unknown one yields the index keyword to select. The window tests put a help file in the test
 * environment's program folder, ask for a keyword, then compare the viewer's topic, page text and
 * selection. The environment is reset before each test and data row, so each places the files it
 * needs itself.
 */
#include "app/VellomaApplication.h"
#include "common/CardFixtures.h"
#include "common/ScriptedPrompts.h"
#include "common/TestEnvironment.h"
#include "platform/HelpFile.h"
#include "platform/HelpViewer.h"
#include "ui/ShellServices.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QtTest>

// The help file format, its look-up by partial key, the supplied help file and the window.
class HelpViewerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row.
    void init() { m_env.reset(); }
    void lookUp_data();
    void lookUp();
    void topicsAndAnchors();
    void suppliedHelpAnswersEveryKeywordAndHasNoDeadLinks();
    void showHelpTopicOpensTheTopicOrTheIndex_data();
    void showHelpTopicOpensTheTopicOrTheIndex();
    void linksLeadToTheTopicHoldingTheAnchor();
    void missingOrUnreadableFileIsReported();

private:
    // The path comes from the environment of the test run; an unset variable gives an empty path.
    static QString suppliedHelp() { return qEnvironmentVariable("VELLOMA_HELP_FILE"); }
    TestEnvironment m_env;
};

namespace {

// Built to hold the hard cases: a heading with inner markup, an anchor on an h3 inside another
// topic, and a keyword, Signature, listed twice with different targets. The index is out of
// alphabetical order, with mixed case, so the look-up results below show sorting that ignores
// case.
const char* const SmallHelp
    = R"(<html><head><title>Test Help</title><style>h2 { color: red; }</style></head><body>
<h1><a name="contents"></a>Contents</h1><p><a href="#sending">Send</a></p>
<h2><a name="sending"></a>Sending <i>cards</i></h2><p>How to send.</p><h3><a name="signature"></a>Signature</h3>
<h2><a name="options"></a>Options</h2><p>Settings.</p>
<h2><a name="index"></a>Index</h2>
<p><a href="#contents">Contents</a><br><a href="#sending">Sending a Card</a><br>
<a href="#signature">Signature</a><br><a href="#options">Signature</a><br>
<a href="#options">Options</a><br><a href="#sending">send button</a></p>
</body></html>)";

HelpFile Small()
{
    HelpFile help;
    help.loadHtml(QString::fromUtf8(SmallHelp));
    return help;
}

} // namespace

// In order, ignoring case, the keywords are Contents, Options, send button, Sending a Card,
// Signature, Signature. Each row expects either an anchor or an index keyword, with the other left
// empty.
void HelpViewerTest::lookUp_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("indexKeyword");
    QTest::newRow("exact, any case")
        << QStringLiteral(" sending a card ") << QStringLiteral("sending") << QString();
    QTest::newRow("partial, one topic")
        << QStringLiteral("Opt") << QStringLiteral("options") << QString();
    // Matches both "send button" and "Sending a Card", but both link to the same topic, so there
    // is no ambiguity.
    QTest::newRow("partial, keywords of one topic")
        << QStringLiteral("Send") << QStringLiteral("sending") << QString();
    // An exact match is still ambiguous here: one entry leads to the anchor inside the sending
    // topic, the other to options.
    QTest::newRow("keyword of two topics")
        << QStringLiteral("Signature") << QString() << QStringLiteral("Signature");
    // Matches lead to sending and options, so the first match in order is chosen for the index.
    QTest::newRow("partial, several topics")
        << QStringLiteral("S") << QString() << QStringLiteral("send button");
    // Nothing begins with "Pictures"; in order it would stand between Options and "send button",
    // so the latter is the next one.
    QTest::newRow("no match: the next keyword")
        << QStringLiteral("Pictures") << QString() << QStringLiteral("send button");
    QTest::newRow("past the end: the last")
        << QStringLiteral("Zebra") << QString() << QStringLiteral("Signature");
    QTest::newRow("empty key: the first") << QString() << QString() << QStringLiteral("Contents");
}

void HelpViewerTest::lookUp()
{
    QFETCH(QString, key);
    QFETCH(QString, anchor);
    QFETCH(QString, indexKeyword);
    const HelpFile::LookUp found = Small().lookUp(key);
    QCOMPARE(found.anchor, anchor);
    QCOMPARE(found.indexKeyword, indexKeyword);
}

void HelpViewerTest::topicsAndAnchors()
{
    const HelpFile help = Small();
    QCOMPARE(help.title(), QStringLiteral("Test Help"));
    // The h1 and h2 headings make topics, in file order. The h3 anchor "signature" is not among
    // them.
    QCOMPARE(help.topics(),
        (QStringList { QStringLiteral("contents"), QStringLiteral("sending"),
            QStringLiteral("options"), QStringLiteral("index") }));
    // The title is plain text: the italic tags within the heading are dropped.
    QCOMPARE(help.topicTitle(QStringLiteral("sending")), QStringLiteral("Sending cards"));
    // An anchor below a topic's heading belongs to that topic; an unknown one gives an empty
    // string, which the dead link check further down relies on.
    QCOMPARE(help.topicOfAnchor(QStringLiteral("signature")), QStringLiteral("sending"));
    QCOMPARE(help.topicOfAnchor(QStringLiteral("nowhere")), QString());
    const QString page = help.topicPage(QStringLiteral("sending"));
    QVERIFY(
        page.contains(QLatin1String("h2 { color: red; }"))); // the style sheet goes with each page
    QVERIFY(page.contains(QLatin1String("How to send.")));
    // Text of the next topic must not leak in, so the page ends where the following h2 starts.
    QVERIFY(!page.contains(QLatin1String("Settings.")));
    QVERIFY(!HelpFile().loadHtml(QStringLiteral("no html here")));
}

void HelpViewerTest::suppliedHelpAnswersEveryKeywordAndHasNoDeadLinks()
{
    HelpFile help;
    QVERIFY2(help.load(suppliedHelp()), qPrintable(suppliedHelp()));
    // The keywords the program's Help buttons and menu ask for each lead to one topic.
    const QStringList asked { QStringLiteral("Contents"),
        QStringLiteral("Sending a Card or Stationary"),
        QStringLiteral("Finding Cards and Stationery"),
        QStringLiteral("Importing your Own Graphics"),
        QStringLiteral("Extra Card and Stationery Packs") };
    // A set, so two keywords leading to the same topic would leave it smaller than the list and
    // fail the size comparison.
    QSet<QString> reached;
    for (const QString& keyword : asked) {
        const QString anchor = help.lookUp(keyword).anchor;
        QVERIFY2(!anchor.isEmpty(), qPrintable(keyword));
        reached << help.topicOfAnchor(anchor);
    }
    QCOMPARE(reached.size(), asked.size());
    // Every link inside the file names an anchor that exists.
    QFile file(suppliedHelp());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Captures the anchor name between the # and the closing quote: href="#sending" gives
    // "sending". Links without a leading # are not matched.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const QString anchor = it.next().captured(1);
        QVERIFY2(!help.topicOfAnchor(anchor).isEmpty(), qPrintable(anchor));
    }
    // Guards the loop above, which would pass without checking anything if the pattern matched no
    // links.
    QVERIFY(links > 50);
    // Topics on editing text boxes, photos, folders and cards are there.
    for (const char* topic : { "textboxes", "photos", "folders", "keywords" })
        QVERIFY2(help.topics().contains(QLatin1String(topic)), topic);
}

// An empty third column means the key opens its topic directly. Otherwise the index opens and the
// column holds the start of the keyword expected to be selected.
void HelpViewerTest::showHelpTopicOpensTheTopicOrTheIndex_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Contents") << QStringLiteral("Contents") << QStringLiteral("contents")
                              << QString();
    QTest::newRow("send dialog") << QStringLiteral("Sending a Card or Stationary")
                                 << QStringLiteral("sending") << QString();
    QTest::newRow("find dialog") << QStringLiteral("Finding Cards and Stationery")
                                 << QStringLiteral("finding") << QString();
    QTest::newRow("new card dialog") << QStringLiteral("Importing your Own Graphics")
                                     << QStringLiteral("importing") << QString();
    QTest::newRow("pack dialog") << QStringLiteral("Extra Card and Stationery Packs")
                                 << QStringLiteral("packs") << QString();
    QTest::newRow("partial key") << QStringLiteral("thumb") << QStringLiteral("thumbnails")
                                 << QString();
    // The window's list adds a parenthesis after a keyword that has several topics, to tell the
    // entries apart, hence the open bracket in the prefix.
    QTest::newRow("two topics") << QStringLiteral("Signature") << QStringLiteral("index")
                                << QStringLiteral("Signature (");
    // No keyword matches, so the index opens at the next one in order, which begins with "Promo".
    QTest::newRow("unknown") << QStringLiteral("Postcards") << QStringLiteral("index")
                             << QStringLiteral("Promo");
}

void HelpViewerTest::showHelpTopicOpensTheTopicOrTheIndex()
{
    QFETCH(QString, keyword);
    QFETCH(QString, topic);
    QFETCH(QString, selected);
    ScriptedPrompts prompts;
    // QFile::copy does not overwrite, so this succeeds in each row only because the file of the
    // row before is gone after the reset.
    QVERIFY(QFile::copy(suppliedHelp(), m_env.programFolder() + QStringLiteral("/velloma.hlp")));
    ShowHelpTopic(keyword);
    HelpViewer* viewer = HelpViewer::Instance();
    QVERIFY(viewer->isVisible());
    // The topic must open without any message to the user.
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(viewer->currentTopic(), topic);
    HelpFile help;
    help.load(suppliedHelp());
    auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("txt_Topic"));
    QVERIFY(page->toPlainText().startsWith(help.topicTitle(topic)));
    if (!selected.isEmpty()) {
        QVERIFY2(
            viewer->selectedKeyword().startsWith(selected), qPrintable(viewer->selectedKeyword()));
        // The test runs this way round because the page marks the bare keyword while the list
        // entry has more: "Signature (" starts with "Signature".
        QVERIFY(selected.startsWith(page->textCursor().selectedText())); // marked on the index page
        // Needed beside the check above, since any string starts with an empty one and a missing
        // mark would pass.
        QVERIFY(!page->textCursor().selectedText().isEmpty());
    }
    // The viewer is reached through Instance(), so it is closed here to let the next row's
    // visibility check prove that the window was opened again.
    viewer->close();
}

void HelpViewerTest::linksLeadToTheTopicHoldingTheAnchor()
{
    ScriptedPrompts prompts;
    const QString file = m_env.programFolder() + QStringLiteral("/small.hlp");
    WriteFile(file, SmallHelp);
    HelpViewer viewer;
    QVERIFY(viewer.openFile(file));
    // Gives the browser a first page in its history, for backward() to return to later.
    viewer.showKeyword(QStringLiteral("Contents"));
    auto* page = viewer.findChild<QTextBrowser*>(QStringLiteral("txt_Topic"));
    page->setSource(QUrl(QStringLiteral("#signature"))); // as a click on a link does
    QCOMPARE(viewer.currentTopic(), QStringLiteral("sending"));
    // The page shown is the whole sending topic, yet the source keeps the anchor asked for, not
    // the topic's own.
    QCOMPARE(page->source().fragment(), QStringLiteral("signature"));
    QVERIFY(page->toPlainText().contains(QLatin1String("How to send.")));
    page->backward();
    // Going back must update the viewer's current topic too, not just the text in the browser.
    QCOMPARE(viewer.currentTopic(), QStringLiteral("contents"));
    // A keyword of two topics is listed once for each, by topic.
    auto* index = viewer.findChild<QListWidget*>(QStringLiteral("lst_Index"));
    QCOMPARE(index->findItems(QStringLiteral("Signature ("), Qt::MatchStartsWith).size(), 2);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Test Help"));
}

void HelpViewerTest::missingOrUnreadableFileIsReported()
{
    ScriptedPrompts prompts;
    // No help file has been placed since the reset, so this is the missing case. The next call
    // finds a file whose content is not help, and both must give the same message.
    ShowHelpTopic(QStringLiteral("Contents"));
    WriteFile(m_env.programFolder() + QStringLiteral("/velloma.hlp"), "not a help file");
    ShowHelpTopic(QStringLiteral("Contents"));
    const QString missing = QStringLiteral("Could not find the Velloma help file!");
    QCOMPARE(prompts.texts(), (QStringList { missing, missing }));
}

int main(int argc, char** argv)
{
    // The application must exist before any widget is made, and being declared first it also
    // outlives the test object. QTEST_MAIN would create a plain Qt application instead of this
    // class.
    VellomaApplication app(argc, argv);
    HelpViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpviewer_ui.moc"
