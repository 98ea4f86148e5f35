/*
 * Checks how stored window bounds, given as text, turn into a decision to maximise, to use certain
 * bounds or to keep the designed ones. One table drives the cases that are not maximised, and a
 * separate test covers the maximised ones. The designed size is 606 by 423 throughout.
 */
#include "settings/PlacementRule.h"

#include <QtTest>

class PlacementRuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decides_data();
    void decides();
    void maximisedIgnoresBounds();
};

void PlacementRuleTest::decides_data()
{
    QTest::addColumn<QStringList>("stored"); // left, top, width, height
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("expected"); // null: designed bounds kept
    const QSize designed(606, 423);
    Q_UNUSED(designed);
    // Left is (1024 - 606) / 2 = 209, and top is (768 - 423) / 2 = 172 with the half dropped.
    QTest::newRow("first run centres by the designed size") << QStringList { QString(), QString(),
        QString(), QString() } << QSize(1024, 768) << QRect(209, 172, 606, 423);
    QTest::newRow("stored bounds come back") << QStringList { QStringLiteral("10"),
        QStringLiteral("20"), QStringLiteral("700"), QStringLiteral("500") }
                                             << QSize(1024, 768) << QRect(10, 20, 700, 500);
    // Centring uses the designed width even though 300 is stored: 209, not (1024 - 300) / 2 = 362.
    // The top and the stored size are kept.
    QTest::newRow("left beyond the screen re-centres by the designed width") << QStringList {
        QStringLiteral("2000"), QStringLiteral("20"), QStringLiteral("300"), QStringLiteral("300")
    } << QSize(1024, 768) << QRect(209, 20, 300, 300);
    QTest::newRow("negative edges become 0") << QStringList { QStringLiteral("-50"),
        QStringLiteral("-5"), QStringLiteral("300"), QStringLiteral("300") }
                                             << QSize(1024, 768) << QRect(0, 0, 300, 300);
    // The right edge would be at 400 + 900 = 1300, so left becomes 800 - 900 = -100. Negative
    // edges are therefore raised to 0 before this step, not after it.
    QTest::newRow("wider than the screen ends at a negative left") << QStringList {
        QStringLiteral("400"), QStringLiteral("0"), QStringLiteral("900"), QStringLiteral("400")
    } << QSize(800, 600) << QRect(-100, 0, 900, 400);
    // The top goes from -10 to 0 first, then to 600 - 700 = -100, because the bottom edge is past
    // the screen.
    QTest::newRow("taller than the screen ends at a negative top") << QStringList {
        QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("400"), QStringLiteral("700")
    } << QSize(800, 600) << QRect(0, -100, 400, 700);
    // Both directions are corrected on their own: 800 - 300 = 500 and 600 - 300 = 300.
    QTest::newRow("right edge pulled back on screen") << QStringList {
        QStringLiteral("700"), QStringLiteral("500"), QStringLiteral("300"), QStringLiteral("300")
    } << QSize(800, 600) << QRect(500, 300, 300, 300);
    QTest::newRow("width not a number keeps the designed bounds") << QStringList {
        QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("wide"), QStringLiteral("500")
    } << QSize(1024, 768) << QRect();
    // The second character is a letter O, not a zero. One unreadable value discards all four, even
    // with a good width and height.
    QTest::newRow("left not a number keeps the designed bounds") << QStringList {
        QStringLiteral("1O"), QStringLiteral("20"), QStringLiteral("700"), QStringLiteral("500")
    } << QSize(1024, 768) << QRect();
}

void PlacementRuleTest::decides()
{
    QFETCH(QStringList, stored);
    QFETCH(QSize, screen);
    QFETCH(QRect, expected);
    // The order is the maximised word, then left, top, width and height.
    const StoredPlacement values { QStringLiteral("No"), stored[0], stored[1], stored[2],
        stored[3] };
    const PlacementDecision decision = DecidePlacement(values, screen, QSize(606, 423), true, true);
    QVERIFY(!decision.maximise);
    if (expected.isNull()) {
        QVERIFY(!decision.bounds.has_value());
    } else {
        QVERIFY(decision.bounds.has_value());
        QCOMPARE(*decision.bounds, expected);
    }
}

void PlacementRuleTest::maximisedIgnoresBounds()
{
    // The unreadable left value does no harm here, because the bounds do not count once the window
    // is to be maximised.
    const StoredPlacement values { QStringLiteral("Yes"), QStringLiteral("x"), QString(), QString(),
        QString() };
    const PlacementDecision decision
        = DecidePlacement(values, QSize(800, 600), QSize(606, 423), true, true);
    QVERIFY(decision.maximise);
    QVERIFY(!decision.bounds.has_value());
    // The word is compared with its case, so a lower-case "yes" does not maximise.
    const StoredPlacement lower { QStringLiteral("yes"), QString(), QString(), QString(),
        QString() };
    QVERIFY(!DecidePlacement(lower, QSize(800, 600), QSize(606, 423), true, true).maximise);
}

QTEST_GUILESS_MAIN(PlacementRuleTest)
#include "tst_placementrule.moc"
