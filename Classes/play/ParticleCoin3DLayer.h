// A burst of coins: particle systems from particle files, placed about the
// layer's origin, each gone when it has finished. Kinds 0-6 are the normal
// win tiers (a fall from the top, then a jump from the bottom 0.8 s later),
// 7 the lobby prize, 8 the big and mega win overlays' coins. Kinds 0-4 take
// themselves away 2 s after their second burst; the others stay with their
// parent.
#pragma once
#include <string>
#include <vector>

#include "scene/Layer.h"

enum TAG_PARTICLE_TYPE {
    PARTICLE_TYPE_0 = 0,
    PARTICLE_TYPE_1,
    PARTICLE_TYPE_2,
    PARTICLE_TYPE_3,
    PARTICLE_TYPE_4,
    PARTICLE_TYPE_5,
    PARTICLE_TYPE_6,
    PARTICLE_TYPE_TABLE,    // 7
    PARTICLE_TYPE_BIG_WIN,  // 8
};

class ParticleCoin3DLayer : public eng::Layer {
public:
    static constexpr float kSecondBurstDelay = 0.8f;
    static constexpr float kRemoveDelay = 2.0f;

    struct Bursts {
        std::vector<std::string> first;
        eng::Vec2 firstAt;  // in units of the window: (0.5, 1) is the top middle
        std::vector<std::string> second;
        eng::Vec2 secondAt;
        bool removesItself = false;
    };
    // The particle files of a kind; an unknown kind is logged and gives none.
    static Bursts burstsFor(int kind);

    static ParticleCoin3DLayer* create(int kind);
    bool init() override;
    const char* getClassName() const override { return "ParticleCoin3DLayer"; }
    int getKind() const { return m_kind; }

private:
    void addBurst(const std::vector<std::string>& files, eng::Vec2 at);

    int m_kind = 0;
    Bursts m_bursts;
};
