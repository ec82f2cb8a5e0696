// A coin of the China coin flip: face down until tapped, then thrown up and
// turned ("turn"); the game's model then says gold or stone. Gold shines
// and posts "get_coin_type" at once; stone cracks ("cut") and posts it when
// the crack ends. Two stones in a row burst apart ("break0", "break1").
#pragma once
#include <functional>

#include "bonus/BonusTapPiece.h"

class TurnCoinNode : public BonusTapPiece {
public:
    static constexpr const char* kNotification = "get_coin_type";
    static constexpr float kTurnSeconds = 0.6f;
    static constexpr float kCutSeconds = 0.5f;
    static constexpr float kBreakSeconds = 0.6f;
    static TurnCoinNode* create();

    // The "turn" timeline; `onTurned` runs when it ends.
    void turn(std::function<void()> onTurned);
    // Shows the side (1 gold, 2 stone) and posts the notification (the
    // object is the coin; its kind() is the side).
    void reveal(int kind);
    // "break0" / "break1": the coin bursts; `onDone` runs at the end.
    void breakApart(int which, std::function<void()> onDone);
    int kind() const { return m_kind; }
    const char* getClassName() const override { return "TurnCoinNode"; }

private:
    int m_kind = 0;
};
