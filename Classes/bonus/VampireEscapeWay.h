// A way out of the Vampire's castle: a percentage behind it.
#pragma once
#include <string>

#include "bonus/EscapePieceNode.h"

class VampireEscapeWay : public EscapePieceNode {
public:
    // The picture of a percentage: its own number for a gain, "_N" for the
    // losses -20 and -40 that share a number with a gain, the bare number
    // for the other losses.
    static std::string percentPicture(int p) {
        if (p >= 0) return "vampire_Percentage" + std::to_string(p) + ".png";
        if (p == -20 || p == -40) return "vampire_Percentage_" + std::to_string(-p) + ".png";
        return "vampire_Percentage" + std::to_string(-p) + ".png";
    }
};
