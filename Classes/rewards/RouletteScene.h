// The rotary table's scene, pushed over the play scene: it holds the
// loaded RotaryTableLayer and is popped by it, and only it, when the visit
// ends.
#pragma once
#include "scene/Scene.h"

class RotaryTableLayer;

class RouletteScene : public eng::Scene {
public:
    // nullptr when the table's layout cannot be read (logged); the play
    // screen then keeps the stake.
    static RouletteScene* create();
    bool init() override;
    const char* getClassName() const override { return "RouletteScene"; }
    RotaryTableLayer* getTable() const { return m_table; }

private:
    RotaryTableLayer* m_table = nullptr;  // child
};
