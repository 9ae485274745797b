/*
 * Runs one stage in twips. S_LoadStage resets every piece and lays out the blocks. Each tick
 * advances the slot machine, moves each shown and launched ball, then moves the falling items, and
 * settles the result as Running, Missed or Cleared. A ball's move tests at most one band by its
 * new top: the top wall, the block rows, the slot box, the racket, or the bottom edge; side walls
 * are tested afterwards. Scores go to the shared BrickSession, and every draw comes from the
 * IRandomSource.
 */
#include "brickspin/BrickGame.h"

#include "brickspin/BrickGeometry.h"
#include "brickspin/BrickSession.h"
#include "brickspin/RandomDraw.h"
#include "brickspin/StageLayouts.h"

#include <algorithm>
#include <cmath>

using namespace BrickGeometry;

namespace {
// kItemChance is passed to RandomDraw::F_Chance when a block breaks. kBonusPoints is paid when a
// caught item's effect is already in force.
constexpr int kItemChance = 8;
constexpr int kBonusPoints = 50;
// Horizontal offsets from the field's centre for balls 0, 1 and 2.
constexpr std::array<int, 3> kSpawnOffset{0, -300, 300};
} // namespace

TwipBox BrickGame::Ball::box() const
{
    return TwipBox::at(x, y, kBallSize, kBallSize);
}

TwipBox BrickGame::Item::box() const
{
    return TwipBox::at(x, y, kItemW, kItemH);
}

TwipBox BrickGame::F_BlockBox(int k)
{
    // Block k sits in row k / 10 and column k % 10. For example, k = 23 gives left 60 + 660·3 =
    // 2040 and top 60 + 240·2 = 540. Blocks are 675 wide on a 660 step, so neighbours overlap by
    // 15 twips.
    return TwipBox::at(kBlockLeft + kBlockStepX * (k % 10), kBlockTop + kBlockStepY * (k / 10), kBlockW, kBlockH);
}

BrickGame::BrickGame(BrickSession& session, IRandomSource& random)
    : m_session(session)
    , m_random(random)
{
}

TwipBox BrickGame::racketBox() const
{
    return TwipBox::at(m_racketX, racketTop, m_racketW, kRacketH);
}

void BrickGame::S_PlaceBlock(int k, int kind)
{
    const StageLayouts::Kind info = StageLayouts::F_Kind(kind);
    Block& b = m_blocks[static_cast<size_t>(k)];
    b.shown = true;
    b.kind = kind;
    b.hits = static_cast<qint16>(info.hits);
    b.value = static_cast<qint16>(info.value);
    b.colour = info.colour;
    // Only kinds that count for clearing raise m_blocksLeft; other blocks are shown but are not
    // needed to clear the stage.
    if (info.countsForClearing)
        ++m_blocksLeft;
}

void BrickGame::S_LoadStage()
{
    // The stage score, blocks, balls, items and slot are all reset before anything is placed.
    m_session.S_BeginStage();
    m_blocks.fill(Block{});
    m_balls.fill(Ball{});
    m_items.fill(Item{});
    m_slot.S_Reset();
    m_blocksLeft = 0;
    m_ballsInPlay = 0;
    m_result = TickResult::Running;
    m_racketW = kRacketW;
    m_racketLong = false;
    m_racketX = m_lastRacketX = kRacketStartX;
    if (m_session.mode() == BrickSession::Mode::Test) {
        S_PlaceBlock(StageLayouts::kTestCell, StageLayouts::kTestKind);
    } else {
        const QStringList rows = StageLayouts::F_Rows(m_session.stage());
        // Letters past the tenth in a row are ignored, and a letter of kind 0 or less leaves its
        // cell empty.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size() && c < 10; ++c) {
                const int kind = StageLayouts::F_KindOfLetter(rows[r][c]);
                if (kind > 0)
                    S_PlaceBlock(r * 10 + c, kind);
            }
    }
    // Ball 0 always spawns. Balls 1 and 2 spawn only with the hidden bonus, which is cleared
    // afterwards so it serves one stage.
    SpawnBall(0);
    if (m_session.bonusBalls()) {
        SpawnBall(1);
        SpawnBall(2);
    }
    if (m_session.bonusLongRacket())
        LongRacket();
    m_session.S_ClearBonus();
}

void BrickGame::SpawnBall(int i)
{
    Ball& b = m_balls[static_cast<size_t>(i)];
    // A ball that is already present is left alone, so m_ballsInPlay counts it once.
    if (b.present)
        return;
    b.present = true;
    b.shown = true;
    b.launched = false;
    // The ball is centred at (6630 − 135) / 2 = 3247.5, plus 0, −300 or 300 by index. It starts
    // 200 twips above the racket, moving 48 up and 48 right per tick once launched.
    b.x = static_cast<float>((fieldW - kBallSize) / 2.0 + kSpawnOffset[static_cast<size_t>(i)]);
    b.y = static_cast<float>(racketTop - 200);
    b.vx = 48;
    b.vy = -48;
    ++m_ballsInPlay;
}

void BrickGame::LongRacket()
{
    // The racket lengthens once per stage: 1275 becomes 1912.5, and x is pulled left so the wider
    // racket stays inside the field.
    if (m_racketLong)
        return;
    m_racketLong = true;
    m_racketW *= 1.5;
    m_racketX = std::min(m_racketX, fieldW - m_racketW);
}

void BrickGame::S_RacketToMouse(double mouseX)
{
    // The racket is centred on the mouse and clamped to [0, fieldW − width]. For example, mouse
    // 100 with width 1275 gives 0.
    m_racketX = std::clamp(mouseX - m_racketW / 2, 0.0, fieldW - m_racketW);
}

void BrickGame::S_NudgeRacket(int direction, bool fast)
{
    const double step = fast ? 200 : 100;
    if (direction < 0)
        m_racketX = std::max(m_racketX - step, 0.0);
    else
        m_racketX = std::min(m_racketX + step, fieldW - m_racketW);
}

void BrickGame::S_Launch()
{
    // Each call launches only the first present, unlaunched ball in index order.
    for (Ball& b : m_balls)
        if (b.present && !b.launched) {
            b.launched = true;
            return;
        }
}

void BrickGame::S_SpeedUp()
{
    // Only balls with |vx| at most 200 speed up, so a call can take |vx| to 280 at most; vy never
    // changes.
    for (Ball& b : m_balls)
        if (std::fabs(b.vx) <= 200)
            b.vx *= 1.4f;
}

void BrickGame::S_SlowDown()
{
    // Only |vx| above 30 slows, so this call leaves |vx| no lower than about 21.4.
    for (Ball& b : m_balls)
        if (std::fabs(b.vx) > 30)
            b.vx /= 1.4f;
}

BrickGame::TickResult BrickGame::tick(qint64 nowMs)
{
    // A stage ends once: ticks that still arrive after it (a queued timer event) change nothing.
    if (over())
        return m_result;
    // The slot advances every tick, even before any ball is launched.
    m_slot.S_Advance(m_random);
    for (Ball& b : m_balls) {
        if (!b.shown || !b.launched)
            continue;
        S_MoveBall(b, nowMs);
        // A miss, or the last block broken, ends the tick before later balls or any items move.
        if (over())
            return m_result;
    }
    // This is saved after the balls move, so the next racket bounce can tell whether the racket
    // moved during the tick.
    m_lastRacketX = m_racketX;
    S_MoveItems();
    // A stage with no block that counts for clearing is Cleared on its first tick, whether or not
    // a ball was launched.
    if (m_blocksLeft <= 0)
        m_result = TickResult::Cleared;
    return m_result;
}

void BrickGame::S_MoveBall(Ball& b, qint64 nowMs)
{
    // The next position is tested first, and the band it falls in decides what can be hit.
    const float top = b.y + b.vy;
    const float left = b.x + b.vx;
    const TwipBox moved = TwipBox::at(left, top, kBallSize, kBallSize);
    bool flipX = false;
    bool flipY = false;
    if (top <= 0) {
        flipY = true;
    } else if (top <= blockBottom) {
        S_HitBlocks(moved, b, nowMs, flipX, flipY);
    } else if (top <= slotBottom) {
        S_HitSlot(moved, nowMs);
    } else if (moved.bottom >= racketTop && moved.bottom <= racketBottom && moved.right >= m_racketX
               && m_racketX + m_racketW >= moved.left) {
        // A still racket divides |vx| by 1.5 when it is at least 30; a moved racket multiplies it
        // by 1.5 when it is at most 200. For example, vx 48 becomes 72 off a moved racket.
        flipY = true;
        const bool racketMoved = m_racketX != m_lastRacketX;
        if (!racketMoved && std::fabs(b.vx) >= 30)
            b.vx /= 1.5f;
        else if (racketMoved && std::fabs(b.vx) <= 200)
            b.vx *= 1.5f;
    } else if (moved.bottom >= fieldH) {
        // The lost ball skips the position update. The stage is Missed only when no ball is left
        // in play and ball 0 is gone too.
        b.shown = b.present = b.launched = false;
        --m_ballsInPlay;
        if (m_ballsInPlay <= 0 && !m_balls[0].shown)
            m_result = TickResult::Missed;
        return;
    }
    // Side walls are tested after the block and slot bands as well, so a ball can turn on both
    // axes in one move.
    if (moved.left < 0 || moved.right > fieldW)
        flipX = true;
    // The ball takes the tested position even when it bounces; only the signs of its velocity
    // flip.
    b.x = left;
    b.y = top;
    if (flipX)
        b.vx = -b.vx;
    if (flipY)
        b.vy = -b.vy;
}

void BrickGame::S_HitBlocks(const TwipBox& moved, const Ball& b, qint64 nowMs, bool& flipX, bool& flipY)
{
    // Blocks are scanned from the highest index down, and one move can hit several overlapping
    // blocks. Flips are only ever set, so two hits still turn the ball once.
    for (int k = kBlockCount - 1; k >= 0; --k) {
        Block& block = m_blocks[static_cast<size_t>(k)];
        const TwipBox box = F_BlockBox(k);
        if (!block.shown || !moved.overlaps(box))
            continue;
        if (block.value > 0) {
            // Overlapping boxes never lie beside each other, so a breakable block always turns
            // the ball vertically.
            flipY = true;
        } else if (nowMs - block.lastTurnMs >= kTurnPauseMs) {
            // An unbreakable block (value 0 or less) turns the ball on the axis where its box
            // before the move lay clear of the block. If the block is hit again within
            // kTurnPauseMs, it does not turn the ball but still loses a hit.
            const double beforeLeft = moved.left - b.vx;
            const double beforeRight = moved.right - b.vx;
            const double beforeTop = moved.top - b.vy;
            const double beforeBottom = moved.bottom - b.vy;
            if (beforeRight < box.left || beforeLeft > box.right)
                flipX = true;
            if (beforeBottom < box.top || beforeTop > box.bottom)
                flipY = true;
            block.lastTurnMs = nowMs;
        }
        --block.hits;
        m_session.AddScore(1);
        // Every overlap costs the block one hit and scores 1, and the colour follows the hits
        // left.
        if (block.hits > 0) {
            block.colour = StageLayouts::F_Colour(block.kind, block.hits);
        } else {
            S_DestroyBlock(block);
            // Drops fall from the block's top-left corner.
            if (RandomDraw::F_Chance(m_random, kItemChance)) {
                const int t = RandomDraw::F_Int(m_random, 0, kItemCount - 1);
                Item& item = m_items[static_cast<size_t>(t)];
                if (!item.shown) {
                    item.shown = true;
                    item.x = box.left;
                    item.y = box.top;
                }
            }
            // Clearing ends the scan at once, so blocks with lower indices are not tested on this
            // move.
            if (m_blocksLeft <= 0) {
                m_result = TickResult::Cleared;
                return;
            }
        }
    }
}

// The block's value is added on top of the 1 point already paid for the hit.
void BrickGame::S_DestroyBlock(Block& block)
{
    block.shown = false;
    m_session.AddScore(block.value);
    --m_blocksLeft;
}

void BrickGame::S_HitSlot(const TwipBox& moved, qint64 nowMs)
{
    if (!moved.overlaps(TwipBox::at(kSlotLeft, kSlotTop, kSlotW, kSlotH)))
        return;
    // F_Hit is given the time and may return no payout; points and the long racket come only from
    // a payout.
    if (const auto payout = m_slot.F_Hit(nowMs)) {
        if (payout->points > 0)
            m_session.AddScore(payout->points);
        if (payout->longRacket)
            LongRacket();
    }
}

void BrickGame::S_MoveItems()
{
    // Catching is tested before items fall, against the racket's current place.
    const TwipBox racket = racketBox();
    for (int t = 0; t < kItemCount; ++t) {
        Item& item = m_items[static_cast<size_t>(t)];
        if (item.shown && item.box().overlaps(racket)) {
            item.shown = false;
            S_CatchItem(t);
        }
    }
    for (Item& item : m_items) {
        if (!item.shown)
            continue;
        // Items fall 120 twips a tick and vanish once their top reaches the field's bottom.
        item.y += kItemFall;
        if (item.y >= fieldH)
            item.shown = false;
    }
}

void BrickGame::S_CatchItem(int t)
{
    // Item 0 lengthens the racket, items 1 to 3 restore balls 0 to 2, and item 4 restores every
    // missing ball. Any effect already in force pays kBonusPoints instead, once per ball for item
    // 4.
    switch (t) {
    case 0:
        if (m_racketLong)
            m_session.AddScore(kBonusPoints);
        else
            LongRacket();
        break;
    case 1:
    case 2:
    case 3:
        if (m_balls[static_cast<size_t>(t - 1)].present)
            m_session.AddScore(kBonusPoints);
        else
            SpawnBall(t - 1);
        break;
    default:
        for (int i = 0; i < kBallCount; ++i) {
            if (m_balls[static_cast<size_t>(i)].present)
                m_session.AddScore(kBonusPoints);
            else
                SpawnBall(i);
        }
        break;
    }
}
