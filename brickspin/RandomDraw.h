#pragma once

class IRandomSource;

// The two kinds of draw the game makes, each taking one number from the source.
class RandomDraw {
public:
    // A whole number from a to b: Int((b - a + 1) * r + a).
    static int F_Int(IRandomSource& random, int a, int b);
    // True with a chance of p percent: p >= Int(100 * r + 1).
    static bool F_Chance(IRandomSource& random, int p);
};
