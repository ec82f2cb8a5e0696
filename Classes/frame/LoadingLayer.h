// The first screen: loads the lobby's sprite sheets, shows the loading
// layout, records the start-up keys and hands over to the lobby.
#pragma once
#include <cstdint>

#include "scene/Layer.h"

namespace eng {
class Scene;
}

class LoadingLayer : public eng::Layer {
public:
    // Three days: from then on the player counts as a regular.
    static constexpr int64_t kThreeDaysSeconds = 259200;
    static constexpr float kFadeSeconds = 1.0f;
    // The bar fills in this time, while the fade is still mostly clear; the
    // layout's timeline of that name shows it full.
    static constexpr float kFillSeconds = 0.25f;
    static constexpr const char* kFilledTimeline = "pulse";

    static eng::Scene* scene();
    static LoadingLayer* create();
    bool init() override;
    const char* getClassName() const override { return "LoadingLayer"; }

    // Opens the lobby on page 0.
    void goMapLayer(float dt);

    // The start-up keys for a launch at `now`; the stored level and
    // experience tell a returning player from a new one.
    static void updateStartupKeys(int64_t now, long storedLevel, long storedExperience);
};
