/*
 * Draws uniform doubles in [0, 1) from a Mersenne Twister that is seeded once.
 */
#include "brickspin/SeededRandom.h"

SeededRandom::SeededRandom()
    : m_engine(std::random_device{}())
{
}

double SeededRandom::next()
{
    const double r = m_uniform(m_engine);
    // A result of exactly 1.0 is turned into 0, so the value stays below 1.
    return r < 1.0 ? r : 0.0;
}
