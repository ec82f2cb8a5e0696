// Put under a dialog's own buttons: claims every touch before anything else
// on screen, so nothing beneath the dialog can be reached.
#pragma once
#include "scene/Layer.h"

class SwallowTouchLayer : public eng::Layer {
public:
    // Runs before the engine's menus (-128).
    static constexpr int kPriority = -180;

    static SwallowTouchLayer* create();
    bool init() override;
    const char* getClassName() const override { return "SwallowTouchLayer"; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch*) override {}
};
