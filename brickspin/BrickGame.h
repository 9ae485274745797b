#pragma once

#include "brickspin/SlotMachine.h"
#include "brickspin/TwipBox.h"

#include <QtGlobal>

#include <array>
#include <limits>

class BrickSession;
class IRandomSource;

// The play field of one stage: blocks, balls, racket, falling items and the slot machine,
// advanced one tick at a time. Times are milliseconds of any steadily rising clock.
class BrickGame {
public:
    enum class TickResult { Running, Missed, Cleared };

    struct Block {
        bool shown = false;
        int kind = 0;
        qint16 hits = 0;
        qint16 value = 0;
        quint32 colour = 0;
        qint64 lastTurnMs = std::numeric_limits<qint64>::min() / 2;
    };
    struct Ball {
        bool present = false;
        bool shown = false;
        bool launched = false;
        float x = 0;
        float y = 0;
        float vx = 0;
        float vy = 0;
        TwipBox box() const;
    };
    struct Item {
        bool shown = false;
        double x = 0;
        double y = 0;
        TwipBox box() const;
    };

    BrickGame(BrickSession& session, IRandomSource& random);

    // Lays out the session's current stage (one block in the test mode), spawns ball 0 and uses
    // up the hidden bonus. Nothing is launched yet.
    void S_LoadStage();
    TickResult tick(qint64 nowMs);
    bool over() const { return m_result != TickResult::Running; }
    TickResult result() const { return m_result; }

    // Controls of the player.
    void S_RacketToMouse(double mouseX);
    void S_NudgeRacket(int direction, bool fast);
    void S_Launch();
    void S_SpeedUp();
    void S_SlowDown();

    void SpawnBall(int i);
    void LongRacket();

    const std::array<Block, 100>& blocks() const { return m_blocks; }
    const std::array<Ball, 3>& balls() const { return m_balls; }
    const std::array<Item, 5>& items() const { return m_items; }
    const SlotMachine& slot() const { return m_slot; }
    double racketX() const { return m_racketX; }
    double racketW() const { return m_racketW; }
    TwipBox racketBox() const;
    static TwipBox F_BlockBox(int k);
    int blocksLeft() const { return m_blocksLeft; }
    int ballsInPlay() const { return m_ballsInPlay; }

    // For tests: put pieces where a case needs them.
    Ball& ball(int i) { return m_balls[static_cast<size_t>(i)]; }
    Block& block(int k) { return m_blocks[static_cast<size_t>(k)]; }
    Item& item(int t) { return m_items[static_cast<size_t>(t)]; }
    SlotMachine& slotMachine() { return m_slot; }
    void S_PlaceRacket(double x) { m_racketX = m_lastRacketX = x; }
    void S_SetBlocksLeft(int n) { m_blocksLeft = n; }

private:
    void S_PlaceBlock(int k, int kind);
    void S_MoveBall(Ball& b, qint64 nowMs);
    void S_HitBlocks(const TwipBox& moved, const Ball& b, qint64 nowMs, bool& flipX, bool& flipY);
    void S_DestroyBlock(Block& block);
    void S_HitSlot(const TwipBox& moved, qint64 nowMs);
    void S_MoveItems();
    void S_CatchItem(int t);

    BrickSession& m_session;
    IRandomSource& m_random;
    std::array<Block, 100> m_blocks{};
    std::array<Ball, 3> m_balls{};
    std::array<Item, 5> m_items{};
    SlotMachine m_slot;
    double m_racketX = 0;
    double m_lastRacketX = 0;
    double m_racketW = 0;
    bool m_racketLong = false;
    int m_blocksLeft = 0;
    int m_ballsInPlay = 0;
    TickResult m_result = TickResult::Running;
};
