/*
 * Drives BrickGame one tick at a time on a loaded stage to check ball bounces, block fading and
 * breaking, breakable counts, stage clears, lost balls, items, racket and speed controls, the
 * hidden start bonus, test mode and the slot machine. Each case builds a Field, which starts the
 * session at a stage, loads that stage into the game, and then lets the case place balls, grey
 * blocks and items by hand. tick is always given an explicit time in milliseconds, so time-based
 * rules such as the grey block's turn delay follow from the numbers passed. Random draws come from
 * ScriptedRandom, so item drops and slot results are fixed by the queued numbers.
 */
#include "brickspin/BrickGame.h"
#include "brickspin/BrickGeometry.h"
#include "brickspin/BrickSession.h"
#include "brickspin/StageLayouts.h"
#include "tests/brickspin/ScriptedRandom.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace BrickGeometry;

// One stage-1 field (two rows of white blocks, cells 40-59) with ball 0 placed by each case.
struct Field {
    // The draws are queued into the random source first; the session is started at `stage` before
    // S_LoadStage, so the blocks laid out belong to that stage, as breakableCounts relies on.
    explicit Field(int stage = 1, QList<double> draws = {})
        : random(std::move(draws))
    {
        session.S_StartGame(stage);
        game.S_LoadStage();
    }
    // Spawns ball i, then forces it launched and overrides its position and velocity, so the next
    // tick moves it from (x, y) by (vx, vy).
    void putBall(int i, float x, float y, float vx, float vy)
    {
        game.SpawnBall(i);
        BrickGame::Ball& b = game.ball(i);
        b.launched = true;
        b.x = x;
        b.y = y;
        b.vx = vx;
        b.vy = vy;
    }
    // Turns cell k into a grey block with 9999 hits and value 0; lastTurnMs records when it last
    // turned a ball, which ballTurns sets either 100 ms or 10000 ms before now.
    void putGrey(int k, qint64 lastTurnMs)
    {
        BrickGame::Block& b = game.block(k);
        b.shown = true;
        b.kind = StageLayouts::kGrey;
        b.hits = 9999;
        b.value = 0;
        b.lastTurnMs = lastTurnMs;
    }

    // Declared before session and game because game is constructed from both, and members are
    // initialised in declaration order.
    ScriptedRandom random;
    BrickSession session{BrickSession::Mode::Normal, BrickRecords{}};
    BrickGame game{session, random};
};

class tst_BrickGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ballTurns_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("vx");
        QTest::addColumn<float>("vy");
        QTest::addColumn<float>("wantVx");
        QTest::addColumn<float>("wantVy");
        QTest::addColumn<int>("wantScore");

        // Cell 55 spans x 3360-4035, y 1260-1515; the grey cell 75 spans x 3360-4035, y 1740-1995.
        QTest::newRow("from the spawn point nothing is hit") << u""_s << 3247.5f << 4000.f << 48.f << -48.f << 48.f << -48.f << 0;
        // Moving up from y 1558 by 48 reaches y 1510, inside cell 55 (y 1260-1515), so vy flips to
        // +48 and the score counts both the hit and the block's value.
        QTest::newRow("white block from below: turns back, hit and value")
            << u""_s << 3452.f << 1558.f << 48.f << -48.f << 48.f << 48.f << 2;
        // Only vx flips; the score of 1 is the hit alone, because putGrey gives the grey block
        // value 0.
        QTest::newRow("grey block grazed from the left turns sideways")
            << u"grey"_s << 3215.f << 1848.f << 48.f << -48.f << -48.f << -48.f << 1;
        // With lastTurnMs 100 ms before now, the velocity is left unchanged, yet the hit still
        // scores 1.
        QTest::newRow("grey block that turned a ball 0.1 s ago lets it through")
            << u"grey recent"_s << 3215.f << 1848.f << 48.f << -48.f << 48.f << -48.f << 1;
        // Moving down and right toward the grey block's top-left corner flips both components.
        QTest::newRow("grey block met at its corner turns both ways")
            << u"grey"_s << 3215.f << 1595.f << 48.f << 48.f << -48.f << -48.f << 1;
        // Each wall flips only the velocity component that points at it.
        QTest::newRow("top wall") << u""_s << 3000.f << 30.f << 48.f << -48.f << 48.f << 48.f << 0;
        QTest::newRow("right wall") << u""_s << 6475.f << 3500.f << 48.f << 48.f << -48.f << 48.f << 0;
        QTest::newRow("left wall") << u""_s << 20.f << 3500.f << -48.f << 48.f << 48.f << 48.f << 0;
        // 48 loses a third, which is 16, leaving 32.
        QTest::newRow("still racket takes a third of the sideways speed")
            << u""_s << 3000.f << 4052.f << 48.f << 48.f << 32.f << -48.f << 0;
        // A sideways speed below 30 is left as it is; only vy flips.
        QTest::newRow("still racket leaves a speed below 30")
            << u""_s << 3000.f << 4052.f << 29.f << 48.f << 29.f << -48.f << 0;
        // After the racket has moved, 48 gains half of itself, which is 24, giving 72.
        QTest::newRow("moving racket adds half")
            << u"racket moved"_s << 3000.f << 4052.f << 48.f << 48.f << 72.f << -48.f << 0;
        // A sideways speed of magnitude above 200 is left unchanged rather than raised further.
        QTest::newRow("moving racket leaves a speed above 200")
            << u"racket moved"_s << 3000.f << 4052.f << -210.f << 48.f << -210.f << -48.f << 0;
        // At x 500 the ball is clear of the racket, so it crosses the racket line without turning.
        QTest::newRow("racket missed: the ball falls on")
            << u""_s << 500.f << 4052.f << 48.f << 48.f << 48.f << 48.f << 0;
    }
    void ballTurns()
    {
        QFETCH(QString, setup);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, vx);
        QFETCH(float, vy);
        // A fixed clock, so the grey block's last-turn times can be set relative to it.
        const qint64 now = 100000;
        Field f;
        if (setup.startsWith(u"grey"_s))
            f.putGrey(75, setup.endsWith(u"recent"_s) ? now - 100 : now - 10000);
        if (setup == u"racket moved"_s)
            f.game.S_RacketToMouse(3500);
        f.putBall(0, x, y, vx, vy);

        // The position checks below use the incoming velocity, so the ball moves by its old vx and
        // vy even in a tick where they turn.
        QCOMPARE(f.game.tick(now), BrickGame::TickResult::Running);
        const BrickGame::Ball& b = f.game.balls()[0];
        QTEST(b.vx, "wantVx");
        QTEST(b.vy, "wantVy");
        QCOMPARE(b.x, x + vx);
        QCOMPARE(b.y, y + vy);
        QTEST(f.session.gameScore(), "wantScore");
    }

    void blocksFadeAndBreak_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QList<quint32>>("colours");  // after each hit; the last hit breaks it
        QTest::newRow("blue") << QChar(u'B') << QList<quint32>{StageLayouts::F_Rgb(50, 50, 255)};
        QTest::newRow("red") << QChar(u'R') << QList<quint32>{StageLayouts::F_Rgb(255, 50, 50), StageLayouts::F_Rgb(255, 100, 100)};
        QTest::newRow("yellow") << QChar(u'Y') << QList<quint32>{};
    }
    // Cell 55 is given the kind's hits and value; every hit before the last leaves it shown with
    // the next listed colour, so blue breaks on its second hit, red on its third and yellow on its
    // first.
    void blocksFadeAndBreak()
    {
        QFETCH(QChar, letter);
        QFETCH(QList<quint32>, colours);
        Field f;
        const int kind = StageLayouts::F_KindOfLetter(letter);
        BrickGame::Block& block = f.game.block(55);
        block.kind = kind;
        block.hits = static_cast<qint16>(StageLayouts::F_Kind(kind).hits);
        block.value = static_cast<qint16>(StageLayouts::F_Kind(kind).value);
        qint64 now = 0;
        for (const quint32 colour : colours) {
            // The ball is put back below the block before each tick, because the previous hit
            // turned it away.
            f.putBall(0, 3452, 1558, 48, -48);
            // Time moves on 1000 ms per tick.
            f.game.tick(now += 1000);
            QVERIFY(block.shown);
            QCOMPARE(block.colour, colour);
        }
        const int before = f.game.blocksLeft();
        f.putBall(0, 3452, 1558, 48, -48);
        f.game.tick(now += 1000);
        QVERIFY(!block.shown);
        QCOMPARE(f.game.blocksLeft(), before - 1);
        // One point per hit plus the kind's value; for red that is 2 colours plus the breaking
        // hit, so 3 plus red's value.
        QCOMPARE(f.session.gameScore(), int(colours.size()) + 1 + StageLayouts::F_Kind(kind).value);
    }

    void breakableCounts_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("count");
        // Indexed by stage minus one.
        const int counts[] = {20, 60, 70, 80, 84, 100, 68, 76, 86, 72};
        for (int s = 1; s <= 10; ++s)
            QTest::newRow(qPrintable(u"stage %1"_s.arg(s))) << s << counts[s - 1];
    }
    void breakableCounts()
    {
        QFETCH(int, stage);
        Field f(stage);
        // Counts only breakable blocks; stage 8 still has grey blocks standing when it clears.
        QTEST(f.game.blocksLeft(), "count");
    }

    void stageClearsWithGreyBlocksStanding()
    {
        Field f(8);
        // Hides every shown block with a positive value except cell 99, leaving the value-0 grey
        // blocks in place.
        for (int k = 0; k < 100; ++k) {
            BrickGame::Block& b = f.game.block(k);
            if (b.shown && b.value > 0 && k != 99)
                b.shown = false;
        }
        // Matches the counter to the one breakable block that is left.
        f.game.S_SetBlocksLeft(1);
        // Cell 99 (red, x 6000-6675, y 2220-2475) takes its last hit from below.
        f.game.block(99).hits = 1;
        f.putBall(0, 6100, 2470, 48, -48);
        QCOMPARE(f.game.tick(1000), BrickGame::TickResult::Cleared);
        // A grey block is still standing, so grey blocks do not hold back the clear.
        QVERIFY(f.game.block(90).shown);  // grey
        // The stage ends once: a tick that was already queued changes nothing.
        const int score = f.session.gameScore();
        QCOMPARE(f.game.tick(1050), BrickGame::TickResult::Cleared);
        QCOMPARE(f.session.gameScore(), score);
    }

    void lostBalls_data()
    {
        QTest::addColumn<QList<int>>("launched");  // balls in play, each falling out but the first listed last
        QTest::addColumn<int>("lost");
        QTest::addColumn<BrickGame::TickResult>("result");
        QTest::addColumn<int>("inPlay");
        QTest::newRow("last ball") << QList<int>{0} << 0 << BrickGame::TickResult::Missed << 0;
        QTest::newRow("ball 1 while ball 0 plays") << QList<int>{0, 1} << 1 << BrickGame::TickResult::Running << 1;
        QTest::newRow("ball 0 while ball 2 plays") << QList<int>{0, 2} << 0 << BrickGame::TickResult::Running << 1;
    }
    void lostBalls()
    {
        QFETCH(QList<int>, launched);
        QFETCH(int, lost);
        Field f;
        for (int i : launched)
            f.putBall(i, 1000.f + 1000.f * float(i), i == lost ? 4500.f : 3500.f, 48, 48);
        // Missed only when no ball is left in play; losing one of two balls keeps the game
        // Running.
        QTEST(f.game.tick(1000), "result");
        QTEST(f.game.ballsInPlay(), "inPlay");
        QVERIFY(!f.game.balls()[static_cast<size_t>(lost)].shown);
    }

    void itemsCaught_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<bool>("longBefore");
        QTest::addColumn<int>("wantScore");
        QTest::addColumn<QList<int>>("wantPresent");
        QTest::addColumn<double>("wantWidth");
        // A long racket widens 1275 to 1912.5, which is 1.5 times; catching it while already long
        // leaves the width and scores 50 instead.
        QTest::newRow("long racket") << 0 << QList<int>{0} << false << 0 << QList<int>{0} << 1912.5;
        QTest::newRow("long racket when long") << 0 << QList<int>{0} << true << 50 << QList<int>{0} << 1912.5;
        QTest::newRow("ball 0 while in play") << 1 << QList<int>{0} << false << 50 << QList<int>{0} << 1275.0;
        // Item 3 brings in ball 2 beside ball 0, with no score.
        QTest::newRow("ball 2 spawns") << 3 << QList<int>{0} << false << 0 << QList<int>{0, 2} << 1275.0;
        // With only ball 1 present, item 4 brings in balls 0 and 2 and scores 50.
        QTest::newRow("three balls") << 4 << QList<int>{1} << false << 50 << QList<int>{0, 1, 2} << 1275.0;
    }
    void itemsCaught()
    {
        QFETCH(int, item);
        QFETCH(QList<int>, present);
        QFETCH(bool, longBefore);
        QFETCH(QList<int>, wantPresent);
        Field f;
        f.game.ball(0) = {};  // the test decides which balls are there
        for (int i : present)
            f.game.SpawnBall(i);
        if (longBefore)
            f.game.LongRacket();
        BrickGame::Item& it = f.game.item(item);
        it.shown = true;
        // The item is placed over the racket, 100 above its top, so this tick's fall lands it on
        // the racket and it is caught.
        it.x = f.game.racketX();
        it.y = racketTop - 100;
        f.game.tick(1000);
        QVERIFY(!it.shown);
        QTEST(f.session.gameScore(), "wantScore");
        QList<int> nowPresent;
        for (int i = 0; i < 3; ++i)
            if (f.game.balls()[static_cast<size_t>(i)].present)
                nowPresent << i;
        QCOMPARE(nowPresent, wantPresent);
        QTEST(f.game.racketW(), "wantWidth");
    }

    void destroyedBlockDropsItem_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("item");  // -1: none
        // The first draw, 0.07, is under the 8 percent drop chance; the second draw, 0.5, chooses
        // item 2.
        QTest::newRow("8 percent hits, item 2") << QList<double>{0.07, 0.5} << 2;
        // 0.08 misses, so no item appears; any further draw would get the 0.99 fallback.
        QTest::newRow("9th percent misses") << QList<double>{0.08} << -1;
    }
    void destroyedBlockDropsItem()
    {
        QFETCH(QList<double>, draws);
        QFETCH(int, item);
        Field f(1, draws);
        f.putBall(0, 3452, 1558, 48, -48);
        f.game.tick(1000);
        for (int t = 0; t < 5; ++t) {
            const BrickGame::Item& it = f.game.items()[static_cast<size_t>(t)];
            QCOMPARE(it.shown, t == item);
            if (t == item) {
                QCOMPARE(it.x, 3360.0);                 // cell 55's left edge
                QCOMPARE(it.y, 1260.0 + kItemFall);     // its top, one fall later
            }
        }
    }

    void itemsFallOffTheField()
    {
        Field f;
        BrickGame::Item& it = f.game.item(3);
        it.shown = true;
        it.x = 100;  // far from the racket
        // One tick moves the item from fieldH - 130 to fieldH - 10, a fall of 120; it is still
        // shown then and goes only on the next tick, past the bottom.
        it.y = fieldH - 130;
        f.game.tick(1000);
        QCOMPARE(it.y, double(fieldH - 10));
        QVERIFY(it.shown);
        f.game.tick(1050);
        QVERIFY(!it.shown);
    }

    void controls()
    {
        Field f;
        f.game.S_RacketToMouse(100);
        // The racket is clamped at the left edge, 0, and at the right edge, fieldW - kRacketW.
        QCOMPARE(f.game.racketX(), 0.0);
        f.game.S_RacketToMouse(fieldW);
        QCOMPARE(f.game.racketX(), fieldW - kRacketW);
        f.game.S_NudgeRacket(-1, true);
        // A nudge with the second argument true moves the racket by 200.
        QCOMPARE(f.game.racketX(), fieldW - kRacketW - 200);
        f.game.S_NudgeRacket(+1, false);
        f.game.S_NudgeRacket(+1, false);
        f.game.S_NudgeRacket(+1, false);
        // Three small nudges to the right are clamped at the right edge again.
        QCOMPARE(f.game.racketX(), fieldW - kRacketW);

        f.game.SpawnBall(2);
        // Each S_Launch call launches one waiting ball, lowest index first, so the second call is
        // needed for ball 2.
        f.game.S_Launch();
        QVERIFY(f.game.balls()[0].launched);
        QVERIFY(!f.game.balls()[2].launched);
        f.game.S_Launch();
        QVERIFY(f.game.balls()[2].launched);

        f.game.ball(0).vx = 200;
        f.game.ball(2).vx = -201;
        // Speeding up multiplies by 1.4 (200 becomes 280) but leaves a speed already above 200,
        // such as -201, unchanged.
        f.game.S_SpeedUp();
        QCOMPARE(f.game.balls()[0].vx, 280.f);
        QCOMPARE(f.game.balls()[2].vx, -201.f);
        f.game.ball(0).vx = 30;
        // Slowing down divides by 1.4 but leaves a speed of 30 as it is; -201 becomes -201 / 1.4.
        f.game.S_SlowDown();
        QCOMPARE(f.game.balls()[0].vx, 30.f);
        QCOMPARE(f.game.balls()[2].vx, -201.f / 1.4f);
    }

    void hiddenBonusIsUsedAtStageStart()
    {
        Field f;
        // The two double clicks turn on the three-ball bonus and then the long-racket bonus, and
        // the next S_LoadStage applies both.
        f.session.F_SecretDoubleClick();
        f.session.F_SecretDoubleClick();
        f.game.S_LoadStage();
        QCOMPARE(f.game.ballsInPlay(), 3);
        // Ball 1 starts 300 to the left of the centred spawn point.
        QCOMPARE(f.game.balls()[1].x, float((fieldW - kBallSize) / 2.0 - 300));
        QCOMPARE(f.game.racketW(), 1912.5);
        f.game.LongRacket();
        // A long-racket item on an already long racket does not widen it further.
        QCOMPARE(f.game.racketW(), 1912.5);
        // The bonus is used up by one stage start; the following load gives one ball and the
        // normal width.
        f.game.S_LoadStage();
        QCOMPARE(f.game.ballsInPlay(), 1);
        QCOMPARE(f.game.racketW(), kRacketW);
    }

    void testModeHasOneStubbornBlock()
    {
        // Test mode with stage 4 leaves only cell 98 shown: one breakable block with 999 hits,
        // coloured yellow.
        BrickSession session(BrickSession::Mode::Test, BrickRecords{});
        ScriptedRandom random;
        BrickGame game(session, random);
        session.S_StartGame(4);
        game.S_LoadStage();
        QCOMPARE(game.blocksLeft(), 1);
        int shown = 0;
        for (const auto& b : game.blocks())
            shown += b.shown;
        QCOMPARE(shown, 1);
        QCOMPARE(game.blocks()[98].hits, qint16(999));
        QCOMPARE(game.blocks()[98].colour, StageLayouts::F_Rgb(255, 255, 0));
    }

    void slotHitPaysThroughTheGame()
    {
        // Two reels stand on 5; the ball through the slot box stops the third on 5 as well.
        Field f(1, {0.9});
        SlotMachine& slot = f.game.slotMachine();
        ScriptedRandom fives({}, 0.9);
        // Hits at 0, 1000 and 2000 ms, with an S_Advance between them, set up the slot machine
        // before the ball arrives.
        slot.F_Hit(0);
        slot.S_Advance(fives);
        slot.F_Hit(1000);
        slot.S_Advance(fives);
        slot.F_Hit(2000);
        f.putBall(0, 3300, 3000, 48, -48);
        // On this tick the ball passes through the slot box; the win pays 1000 points and a long
        // racket, and the reels then stop.
        f.game.tick(3000);
        QCOMPARE(f.session.gameScore(), 1000);
        QCOMPARE(f.game.racketW(), 1912.5);
        QVERIFY(!f.game.slot().spinning());
    }
};

QTEST_GUILESS_MAIN(tst_BrickGame)
#include "tst_BrickGame.moc"
