#pragma once

// Uniform numbers in [0, 1) for the game's draws; tests hand in a scripted sequence.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual double next() = 0;
};
