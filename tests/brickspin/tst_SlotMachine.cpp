/*
 * Tests the slot machine without any window: the payout for each triple of reel symbols, the
 * timing of hits that start the spin and stop the reels one after another, the second draw the
 * third reel gets when the first two match, and the spread of the seeded source. Scripted draws
 * make every symbol predictable through the rule stated above the hit test.
 */
#include "brickspin/RandomDraw.h"
#include "brickspin/SeededRandom.h"
#include "brickspin/SlotMachine.h"
#include "tests/brickspin/ScriptedRandom.h"

#include <QSet>
#include <QTest>

#include <algorithm>

class tst_SlotMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payout_data()
    {
        QTest::addColumn<QList<int>>("reels");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("longRacket");
        // Three alike pay 100 up to 1000, and only 4 4 4 and 5 5 5 also give the long racket.
        QTest::newRow("1 1 1") << QList<int>{1, 1, 1} << 100 << false;
        QTest::newRow("2 2 2") << QList<int>{2, 2, 2} << 200 << false;
        QTest::newRow("3 3 3") << QList<int>{3, 3, 3} << 300 << false;
        QTest::newRow("4 4 4") << QList<int>{4, 4, 4} << 500 << true;
        QTest::newRow("5 5 5") << QList<int>{5, 5, 5} << 1000 << true;
        // Order matters: 1 1 3 pays 50 while 3 1 1 pays nothing, and 1 2 1 pays 20 just like 1 2
        // 3.
        QTest::newRow("1 1 3") << QList<int>{1, 1, 3} << 50 << false;
        QTest::newRow("1 2 3") << QList<int>{1, 2, 3} << 20 << false;
        QTest::newRow("1 2 1") << QList<int>{1, 2, 1} << 20 << false;
        QTest::newRow("2 2 3") << QList<int>{2, 2, 3} << 0 << false;
        QTest::newRow("3 1 1") << QList<int>{3, 1, 1} << 0 << false;
    }
    void payout()
    {
        QFETCH(QList<int>, reels);
        const SlotMachine::Payout p = SlotMachine::F_Payout(reels[0], reels[1], reels[2]);
        QTEST(p.points, "points");
        QTEST(p.longRacket, "longRacket");
    }

    // Each draw r gives the symbol Int(5r + 1).
    void hitsStartAndStopReelsInTurn()
    {
        SlotMachine slot;
        // Four draws for four advances: each advance takes one draw and shows it on every reel
        // still spinning.
        ScriptedRandom random({0.0, 0.5, 0.5, 0.99});
        QVERIFY(!slot.F_Hit(0));
        QVERIFY(slot.spinning());
        slot.S_Advance(random);  // 1
        QVERIFY(!slot.F_Hit(400));  // too soon: ignored
        QCOMPARE(slot.reel(0), 0);
        // A hit 500 after the start is accepted, where 400 was not.
        QVERIFY(!slot.F_Hit(500));
        QCOMPARE(slot.reel(0), 1);
        slot.S_Advance(random);  // 3
        QCOMPARE(slot.shown(0), 1);
        QCOMPARE(slot.shown(1), 3);
        QCOMPARE(slot.shown(2), 3);
        // Stops the second reel on 3.
        QVERIFY(!slot.F_Hit(1000));
        slot.S_Advance(random);  // 3
        slot.S_Advance(random);  // 5
        // The last draw gives 5 (5 × 0.99 + 1 = 5.95), so the stopped reels read 1 3 5 and pay 20.
        const auto paid = slot.F_Hit(1500);
        QVERIFY(paid);
        QCOMPARE(paid->points, 20);
        QVERIFY(!slot.spinning());
        QCOMPARE(slot.reel(2), 0);
        QCOMPARE(slot.shown(2), 5);  // the result stays in view
    }

    void twoEqualReelsGiveTheThirdASecondDraw_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("shown");
        QTest::addColumn<qsizetype>("used");
        QTest::newRow("first draw matches") << QList<double>{0.2} << 2 << qsizetype(1);
        QTest::newRow("redrawn") << QList<double>{0.9, 0.0} << 1 << qsizetype(2);
        QTest::newRow("redrawn, still no match") << QList<double>{0.9, 0.9} << 5 << qsizetype(2);
    }
    void twoEqualReelsGiveTheThirdASecondDraw()
    {
        QFETCH(QList<double>, draws);
        SlotMachine slot;
        ScriptedRandom twos({0.2});
        slot.F_Hit(0);
        // 0.2 gives 2 (5 × 0.2 + 1 = 3.0 truncated to 2? no: 2.0) on every reel, and the hits at
        // 1000 and 2000 stop the first two reels on it.
        slot.S_Advance(twos);
        slot.F_Hit(1000);
        slot.F_Hit(2000);
        QCOMPARE(slot.reel(1), 2);
        ScriptedRandom random(draws);
        // With two 2s stopped, a first draw of 0.2 matches and is kept; a first 0.9 (symbol 5) is
        // drawn again, so 0.0 shows 1 and 0.9 shows 5, each using two draws.
        slot.S_Advance(random);
        QTEST(slot.shown(2), "shown");
        // Draws used equals the scripted count minus those left.
        QTEST(draws.size() - random.left(), "used");
    }

    // Draws made in quick succession (one tick's worth) must not all come out the same.
    void seededSourceVariesWithinATick()
    {
        SeededRandom random;
        QSet<int> symbols;
        // Forty draws made back to back, with no time passing between them.
        for (int i = 0; i < 40; ++i)
            symbols.insert(RandomDraw::F_Int(random, 1, SlotMachine::kSymbols));
        QVERIFY(symbols.size() > 1);
        QVERIFY(*std::min_element(symbols.begin(), symbols.end()) >= 1);
        QVERIFY(*std::max_element(symbols.begin(), symbols.end()) <= 5);
    }
};

QTEST_GUILESS_MAIN(tst_SlotMachine)
#include "tst_SlotMachine.moc"
