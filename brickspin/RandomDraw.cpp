/*
 * Turns one draw in [0, 1) from the source into either a whole number within a range or a percent
 * chance.
 */
#include "brickspin/RandomDraw.h"

#include "brickspin/IRandomSource.h"

#include <cmath>

int RandomDraw::F_Int(IRandomSource& random, int a, int b)
{
    return static_cast<int>(std::floor((b - a + 1) * random.next() + a));
}

bool RandomDraw::F_Chance(IRandomSource& random, int p)
{
    return p >= static_cast<int>(std::floor(100.0 * random.next() + 1.0));
}
