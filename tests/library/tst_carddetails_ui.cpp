// The detail view's "Designed By" and "Keywords" of a large folder: the list is there and
// usable at once, the rows on screen first, and every row ends up holding what its card holds.
#include "base/ProgramState.h"
#include "card/CardFile.h"
#include "common/CardFixtures.h"
#include "common/TestEnvironment.h"
#include "library/CardListItem.h"
#include "library/LibraryPane.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The window owns a pane's tree and list; a pane standing alone leaves them to its test.
struct PaneWidgets {
    explicit PaneWidgets(const LibraryPane& pane)
        : tree(pane.tree())
        , list(pane.list())
    {
    }
    ~PaneWidgets()
    {
        delete list;
        delete tree;
    }
    PaneWidgets(const PaneWidgets&) = delete;
    PaneWidgets& operator=(const PaneWidgets&) = delete;
    QTreeWidget* tree;
    QTreeWidget* list;
};

class CardDetailsTest : public QObject {
    Q_OBJECT

private:
    TestEnvironment m_env;
    QString m_big;
    QString m_small;
    static constexpr int BigCount = 1500;

    static QString cardName(int number)
    {
        return QStringLiteral("card%1.vlm").arg(number, 4, 10, QLatin1Char('0'));
    }
    static void makeCards(const QString& folder, int count, const QByteArray& artistPrefix)
    {
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            const QString base = cardName(i).chopped(4);
            MakeArchive(folder + QLatin1Char('/') + cardName(i),
                { { base + QStringLiteral(".jpg"), "picture" },
                    { base + QStringLiteral(".ini"),
                        "[Main]\r\nArtist=" + artistPrefix + QByteArray::number(i)
                            + "\r\nKeywords=k" + QByteArray::number(i % 7) + "\r\n" } },
                true);
        }
    }
    static int rowOf(const QTreeWidget* list, const QString& caption)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(CardListItem::Filename) == caption)
                return i;
        return -1;
    }
    // Every card row holds what its card holds.
    static void verifyEveryRow(const QTreeWidget* list, const QString& folder)
    {
        for (int i = 1; i + 1 < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            const CardInfo truth
                = ReadCardInfo(folder + QLatin1Char('/') + row->text(CardListItem::Filename));
            QCOMPARE(row->text(CardListItem::DesignedBy), truth.Artist);
            QCOMPARE(row->text(CardListItem::Keywords), truth.Keywords);
            const QFileInfo card(folder + QLatin1Char('/') + row->text(CardListItem::Filename));
            QCOMPARE(row->text(CardListItem::Size), CardListOrder::SizeText(card.size()));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_big = m_env.path(QStringLiteral("big"));
        m_small = m_env.path(QStringLiteral("small"));
        makeCards(m_big, BigCount, "Ann ");
        WriteFile(m_big + QStringLiteral("/broken.vlm"), "not a zip");
        makeCards(m_small, 3, "Bob ");
    }

    void listUsableWhileTheDetailsFill()
    {
        ProgramState state;
        LibraryPane pane(state);
        const PaneWidgets owned(pane);
        pane.setReportView(true);
        QTreeWidget* list = pane.list();
        list->resize(500, 300);
        list->show();
        QSignalSpy filled(&pane, &LibraryPane::cardDetailsFilled);
        QSignalSpy opened(&pane, &LibraryPane::openSelection);

        pane.FillCardList(m_big);
        // Every row is there at once, and the first screen holds its details. The rest come
        // as the workers find them, perhaps all of them by now.
        QCOMPARE(list->topLevelItemCount(), BigCount + 3);
        QCOMPARE(list->topLevelItem(rowOf(list, cardName(0)))->text(CardListItem::DesignedBy),
            QStringLiteral("Ann 0"));
        const int last = rowOf(list, cardName(BigCount - 1));

        // Scrolled to the end, the rows shown there are filled by a coming slice (the slices
        // begin once the list is painted).
        list->scrollToItem(list->topLevelItem(last));
        QTRY_COMPARE(list->topLevelItem(last)->text(CardListItem::DesignedBy),
            QStringLiteral("Ann %1").arg(BigCount - 1));

        // A click selects and opens meanwhile.
        const QTreeWidgetItem* clicked = list->topLevelItem(last - 1);
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(clicked).center());
        QCOMPARE(opened.count(), 1);
        QVERIFY(clicked->isSelected());

        QTRY_COMPARE_WITH_TIMEOUT(filled.count(), 1, 60000);
        QVERIFY(!pane.isFillingDetails());
        verifyEveryRow(list, m_big);
        QCOMPARE(filled.count(), 1);
    }

    void manyRowsComeInTheirCardsOrder()
    {
        // Enough cards for the rows to be made by several threads.
        QStringList cards;
        for (int i = 0; i < 9000; ++i)
            cards << QStringLiteral("card%1.vlm").arg(i, 5, 10, QLatin1Char('0'));
        CardRows rows(cards, true);
        const QList<QTreeWidgetItem*> made = rows.take();
        QCOMPARE(made.size(), cards.size() + 2);
        QCOMPARE(made.first()->text(CardListItem::Filename), CardListOrder::ViewThumbnails());
        QCOMPARE(made.last()->text(CardListItem::Filename), CardListOrder::MoreCards());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const auto* row = static_cast<const CardListItem*>(made.at(i + 1));
            QCOMPARE(row->caption(), cards.at(i));
            QVERIFY(row->detailsPending());
        }
        qDeleteAll(made);
    }

    void rowsMovedMeanwhileAreStillFilled()
    {
        ProgramState state;
        LibraryPane pane(state);
        const PaneWidgets owned(pane);
        pane.setReportView(true);
        QSignalSpy filled(&pane, &LibraryPane::cardDetailsFilled);
        pane.FillCardList(m_big);
        // Every row after the one taken out moves up one place while the cards are read.
        QTreeWidget* list = pane.list();
        delete list->takeTopLevelItem(rowOf(list, cardName(BigCount / 3)));
        QTRY_COMPARE_WITH_TIMEOUT(filled.count(), 1, 60000);
        QCOMPARE(list->topLevelItemCount(), BigCount + 2);
        verifyEveryRow(list, m_big);
        QCOMPARE(list->topLevelItem(rowOf(list, cardName(BigCount - 1)))->text(CardListItem::Size),
            CardListOrder::SizeText(
                QFileInfo(m_big + QLatin1Char('/') + cardName(BigCount - 1)).size()));
    }
    void rowsKeepWhatTheyShowWhenRenamedOrLeftBehind_data()
    {
        QTest::addColumn<bool>("filled"); // the pane goes once its fill is done, or at once
        QTest::newRow("after the fill") << true;
        QTest::newRow("during the fill") << false;
    }
    void rowsKeepWhatTheyShowWhenRenamedOrLeftBehind()
    {
        QFETCH(bool, filled);
        ProgramState state;
        auto pane = std::make_unique<LibraryPane>(state);
        const PaneWidgets owned(*pane);
        pane->setReportView(true);
        pane->FillCardList(m_big);
        QTreeWidget* list = pane->list();
        if (filled) {
            QTRY_VERIFY_WITH_TIMEOUT(!pane->isFillingDetails(), 60000);
            // The last rows are the workers' (they start at the end), shown as they found them.
            QTreeWidgetItem* renamed = list->topLevelItem(rowOf(list, cardName(BigCount - 1)));
            const QString size = renamed->text(CardListItem::Size);
            renamed->setText(CardListItem::Filename, QStringLiteral("renamed.vlm"));
            QCOMPARE(renamed->text(CardListItem::DesignedBy),
                QStringLiteral("Ann %1").arg(BigCount - 1));
            QCOMPARE(renamed->text(CardListItem::Size), size);
        }
        // The list outlives its pane here: each row keeps what it shows, or shows nothing.
        pane.reset();
        for (int i = 1; i + 1 < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            const QString name = row->text(CardListItem::Filename);
            if (!name.startsWith(QLatin1String("card")))
                continue; // the broken card, the renamed one
            const QString artist = row->text(CardListItem::DesignedBy);
            const int number = name.mid(4, 4).toInt();
            if (filled || !artist.isEmpty())
                QCOMPARE(artist, QStringLiteral("Ann %1").arg(number));
        }
    }

    void folderListedAgainShowsItsCardsAsTheyAreNow()
    {
        const QString folder = m_env.path(QStringLiteral("again"));
        QDir().mkpath(folder);
        // More than a screenful and enough for a worker, each big enough to show a size other
        // than "<1KB".
        QRandomGenerator noise(23); // does not compress
        QByteArray picture;
        for (int i = 0; i < 3000; ++i)
            picture += char(noise.bounded(256));
        for (int i = 0; i < 120; ++i)
            MakeArchive(folder + QLatin1Char('/') + cardName(i),
                { { cardName(i).chopped(4) + QStringLiteral(".jpg"), picture },
                    { cardName(i).chopped(4) + QStringLiteral(".ini"),
                        "[Main]\r\nArtist=Cy " + QByteArray::number(i) + "\r\n" } },
                true);
        // Older than the card-info cache's "changed lately", so that it answers for them.
        QTest::qWait(2100);
        ProgramState state;
        LibraryPane pane(state);
        const PaneWidgets owned(pane);
        pane.setReportView(true);
        const auto fillAndCheck = [&] {
            pane.FillCardList(folder);
            QTRY_VERIFY(!pane.isFillingDetails());
            verifyEveryRow(pane.list(), folder);
            // A row for each card there is now, and no other.
            QStringList captions;
            for (int i = 1; i + 1 < pane.list()->topLevelItemCount(); ++i)
                captions << pane.list()->topLevelItem(i)->text(CardListItem::Filename);
            captions.sort();
            QCOMPARE(captions, QDir(folder).entryList({ QStringLiteral("*.vlm") }, QDir::Files));
        };
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        // Answered by the cache the pane kept of the folder.
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        // Replaced by a card of another artist and size.
        const QString replaced = folder + QLatin1Char('/') + cardName(5);
        MakeArchive(replaced + QStringLiteral(".new"),
            { { cardName(5).chopped(4) + QStringLiteral(".jpg"), "another picture" },
                { cardName(5).chopped(4) + QStringLiteral(".ini"),
                    "[Main]\r\nArtist=Changed\r\nKeywords=new\r\n" } },
            true);
        QVERIFY(QFile::remove(replaced));
        QVERIFY(QFile::rename(replaced + QStringLiteral(".new"), replaced));
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        const auto artistShown = [&](int number) {
            return pane.list()
                ->topLevelItem(rowOf(pane.list(), cardName(number)))
                ->text(CardListItem::DesignedBy);
        };
        QCOMPARE(artistShown(5), QStringLiteral("Changed"));
        // Cards come, are renamed and go between listings.
        const auto inFolder
            = [&](int number) -> QString { return folder + QLatin1Char('/') + cardName(number); };
        QVERIFY(QFile::copy(inFolder(7), inFolder(500)));
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QFile::rename(inFolder(8), inFolder(501)));
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(QFile::remove(inFolder(9)));
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        // Back from another folder, with its cache kept meanwhile, after a card was written over.
        pane.FillCardList(m_small);
        QTRY_VERIFY(!pane.isFillingDetails());
        const QString scratch = m_env.path(QStringLiteral("scratch/") + cardName(10));
        MakeArchive(scratch,
            { { cardName(10).chopped(4) + QStringLiteral(".ini"), "[Main]\r\nArtist=Dee\r\n" } },
            true);
        QFile made(scratch), card(inFolder(10));
        QVERIFY(made.open(QIODevice::ReadOnly) && card.open(QIODevice::WriteOnly));
        QVERIFY(card.write(made.readAll()) > 0);
        card.close();
        fillAndCheck();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(artistShown(10), QStringLiteral("Dee"));
    }

    void anotherFolderStopsTheFill()
    {
        ProgramState state;
        LibraryPane pane(state);
        const PaneWidgets owned(pane);
        pane.setReportView(true);
        QSignalSpy filled(&pane, &LibraryPane::cardDetailsFilled);
        pane.FillCardList(m_big);
        QVERIFY(pane.isFillingDetails());
        pane.FillCardList(m_small);
        // Few enough to be filled at once.
        QVERIFY(!pane.isFillingDetails());
        QCOMPARE(filled.count(), 1);
        QTest::qWait(100);
        QCOMPARE(pane.list()->topLevelItemCount(), 5);
        verifyEveryRow(pane.list(), m_small);
        QCOMPARE(filled.count(), 1);
    }
};

QTEST_MAIN(CardDetailsTest)
#include "tst_carddetails_ui.moc"
