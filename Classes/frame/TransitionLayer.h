// The one-second picture every full scene change between lobby and play
// screen passes through; it lets the outgoing scene's textures go first.
#pragma once
#include "scene/Layer.h"

namespace eng {
class Scene;
}

class TransitionLayer : public eng::Layer {
public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;

    static eng::Scene* scene();
    static TransitionLayer* create();
    bool init() override;
    const char* getClassName() const override { return "TransitionLayer"; }

    // Replaces the running scene by the screen the router points at.
    void goScreen(float dt);
};
