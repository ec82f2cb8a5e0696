// A stand-in for a screen the play screen pushes (the bonus game and the
// rotary table): a scene over the play scene with a PlayStubLayer; it pops
// itself when the panel closes, by itself after a moment or on OK, close,
// Return or Escape. The bonus stand-in leaves a prize in the store's
// bonus-win field for the play screen to credit when it comes back.
#pragma once
#include <string>

#include "play/PlayStubLayer.h"
#include "scene/Scene.h"

class DataCenter;

class PlayStubScene : public eng::Scene {
public:
    // The bonus prize a session gets (coins, digits only); unset or not a
    // whole number: 0.
    static constexpr const char* kBonusPrizeEnv = "TAMBORO_BONUS_PRIZE";

    // kind is BonusGame or RotaryTable. `data` receives the bonus prize.
    static PlayStubScene* create(PlayStubLayer::Kind kind, DataCenter& data);
    PlayStubScene(PlayStubLayer::Kind kind, DataCenter& data);
    bool init() override;
    const char* getClassName() const override { return "PlayStubScene"; }

    PlayStubLayer* getStub() const { return m_stub; }

    // The prize the bonus stand-in pays: setBonusPrize's, else the
    // environment's, else 0.
    static int bonusPrize();
    // Tests set the prize here (-1: back to the environment).
    static void setBonusPrize(int coins);

private:
    void finish();

    PlayStubLayer::Kind m_kind;
    DataCenter& m_data;
    PlayStubLayer* m_stub = nullptr;  // child
    bool m_finished = false;
};
