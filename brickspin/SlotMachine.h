#pragma once

#include <QtGlobal>

#include <array>
#include <limits>
#include <optional>

class IRandomSource;

// Three reels driven by the ball. A reel is 0 while it turns, else the symbol (1-5) it stopped
// on; every turning reel shows the symbol drawn at the last tick.
class SlotMachine {
public:
    static constexpr int kReels = 3;
    static constexpr int kSymbols = 5;

    struct Payout {
        int points = 0;
        bool longRacket = false;
    };

    // What three stopped reels pay.
    static Payout F_Payout(int first, int second, int third);

    void S_Reset();
    bool spinning() const { return m_spinning; }
    int reel(int i) const { return m_reels[static_cast<size_t>(i)]; }
    // The symbol reel i shows: the last drawn while it turns, else the one it stopped on (kept
    // after a payout until the reels turn again); 0 before anything was drawn.
    int shown(int i) const { return m_display[static_cast<size_t>(i)]; }

    // A ball over the slot box at nowMs. Counts only when the last counted hit is at least half
    // a second old; then it starts the reels, or stops the leftmost turning one. Returns the
    // payout when that stopped the third reel (the reels then stand still again).
    std::optional<Payout> F_Hit(qint64 nowMs);
    // One tick of turning reels.
    void S_Advance(IRandomSource& random);

private:
    std::array<int, kReels> m_reels{};
    std::array<int, kReels> m_display{};
    bool m_spinning = false;
    qint64 m_lastHitMs = std::numeric_limits<qint64>::min() / 2;
};
