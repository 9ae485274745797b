/*
 * Runs a three-reel slot. Ball hits start the reels, then stop them one at a time from left to
 * right, and stopping the third reel pays out. Each tick draws a new symbol for the reels still
 * turning. F_Hit and S_Advance share the reel, display and spinning state, and S_Reset puts all of
 * it back to standing still.
 */
#include "brickspin/SlotMachine.h"

#include "brickspin/BrickGeometry.h"
#include "brickspin/RandomDraw.h"

SlotMachine::Payout SlotMachine::F_Payout(int first, int second, int third)
{
    if (first == second && second == third) {
        switch (first) {
        case 1: return {100, false};
        case 2: return {200, false};
        case 3: return {300, false};
        case 4: return {500, true};
        case 5: return {1000, true};
        default: return {};
        }
    }
    // If the three reels are not alike, a cherry on the first reel pays 20, or 50 with a cherry on
    // the second; the third reel is not looked at.
    if (first == 1)
        return {second == 1 ? 50 : 20, false};
    return {};
}

void SlotMachine::S_Reset()
{
    m_reels.fill(0);
    m_display.fill(0);
    m_spinning = false;
    // The minimum is halved so that nowMs minus it cannot overflow, and the next hit passes the
    // pause check.
    m_lastHitMs = std::numeric_limits<qint64>::min() / 2;
}

std::optional<SlotMachine::Payout> SlotMachine::F_Hit(qint64 nowMs)
{
    // A hit closer than the pause to the last counted one is ignored and does not move m_lastHitMs
    // either.
    if (nowMs - m_lastHitMs < BrickGeometry::kTurnPauseMs)
        return std::nullopt;
    m_lastHitMs = nowMs;
    if (!m_spinning) {
        m_reels.fill(0);
        m_spinning = true;
        return std::nullopt;
    }
    // Stops the leftmost turning reel on the symbol it shows; e.g. reels {3, 0, 0} with display
    // {3, 4, 4} become {3, 4, 0}.
    for (size_t i = 0; i < m_reels.size(); ++i) {
        if (m_reels[i] != 0)
            continue;
        // A reel stopped before anything was drawn still lands on a real symbol.
        m_reels[i] = m_display[i] != 0 ? m_display[i] : 1;
        m_display[i] = m_reels[i];
        break;
    }
    // While the third reel still turns, the spin is unfinished and nothing is paid.
    if (m_reels[2] == 0)
        return std::nullopt;
    const Payout payout = F_Payout(m_reels[0], m_reels[1], m_reels[2]);
    m_reels.fill(0);
    m_spinning = false;
    return payout;
}

void SlotMachine::S_Advance(IRandomSource& random)
{
    if (!m_spinning)
        return;
    // One symbol is drawn per tick and shown on every turning reel, so all turning reels show the
    // same symbol.
    int symbol = RandomDraw::F_Int(random, 1, kSymbols);
    // With two equal symbols standing, the third reel gets a second chance to match them.
    if (m_reels[0] != 0 && m_reels[0] == m_reels[1] && symbol != m_reels[0])
        symbol = RandomDraw::F_Int(random, 1, kSymbols);
    for (size_t i = 0; i < m_reels.size(); ++i)
        if (m_reels[i] == 0)
            m_display[i] = symbol;
}
