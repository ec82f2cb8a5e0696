// A gate of Sparta: a percentage behind it, a crown or a lion.
#pragma once
#include "bonus/EscapePieceNode.h"

class SpartaDoorNode : public EscapePieceNode {
public:
    // A gain is crowned, a loss shows the lion.
    static const char* facePicture(int p) { return p >= 0 ? "sparta_crown.png" : "sparta_lion.png"; }
};
