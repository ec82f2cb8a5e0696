// The faces of the classic machines' x N reel: 25 numbers from the bottom
// up, the drawn multiplier on face 22 (where the reel stops), every other
// face a random 1 to 50.
#pragma once
#include <array>

#include "outcome/RandomSource.h"

class MultiplierReel {
public:
    static constexpr int kFaces = 25;
    static constexpr int kStopFace = 22;
    static constexpr float kFaceSpacing = 100.0f;
    static constexpr float kTravel = 2000.0f;
    // Drawn through the game's random source.
    static std::array<int, kFaces> faces(int drawn) {
        std::array<int, kFaces> f{};
        for (int i = 0; i < kFaces; ++i)
            f[static_cast<size_t>(i)] = i == kStopFace ? drawn : 1 + static_cast<int>(RandomSource::below(50));
        return f;
    }
};
