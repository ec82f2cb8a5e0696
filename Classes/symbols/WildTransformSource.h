// What the line evaluator needs to know about the wild transformations the
// outcome generator made to the prepared result. The generator implements
// it; without one, every cell has multiplier 1 and no reel changed.
#pragma once
#include <vector>

class WildTransformSource {
public:
    virtual ~WildTransformSource() = default;
    // Multiplier of the wild at a cell (1 when it carries none).
    virtual int wildMultiAt(int row, int reel) const = 0;
    // Reels turned wild for the prepared result, in the order chosen.
    virtual const std::vector<int>& changedWildReels() const = 0;
    // Number of multiplier wilds placed on the prepared result.
    virtual int multiWildCount() const = 0;
};
