#pragma once

#include "brickspin/IRandomSource.h"

#include <random>

// Seeded once when created. Seeding again before every draw from the time of day made all draws
// of one tick equal, so the slot reels and the item drops repeated themselves.
class SeededRandom final : public IRandomSource {
public:
    SeededRandom();
    double next() override;

private:
    std::mt19937 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};
