/*
 * Throws short-lived coins by hanging one-shot particle systems under a single node: five
 * fountains for a prize, one spray for a balance. Both looks start from the same base settings and
 * then set their own timing, speed and fall. The particle systems drop out of the child list as
 * they finish, and the per-frame update takes the emptied node off its parent.
 */
#include "lobby/LobbyCoinBurst.h"

#include "nodes/ParticleSystem.h"
#include "scene/Director.h"

namespace {

eng::ParticleConfig coins() {
    eng::ParticleConfig c;
    c.texture = LobbyCoinBurst::kCoinPicture;
    c.positionType = eng::ParticlePositionType::Free;
    // update() relies on this: a finished system must leave the child list, or the burst would
    // stay in the scene.
    c.autoRemoveOnFinish = true;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 1};
    c.startSpinVar = 180;
    c.endSpin = 540;
    c.endSpinVar = 180;
    return c;
}

// Up from the bottom edge, leaning by `lean` degrees.
eng::ParticleConfig fountain(float lean) {
    eng::ParticleConfig c = coins();
    // 40 coins a second for 0.6 s make about 24, under this cap. The last ones can live 1.75 s
    // more.
    c.maxParticles = 30;
    c.duration = 0.6f;
    c.emissionRate = 40;
    c.life = 1.5f;
    c.lifeVar = 0.25f;
    c.angle = 90 + lean;
    c.angleVar = 14;
    c.speed = 820;
    c.speedVar = 150;
    c.gravity = {0, -1000};
    c.startSize = 44;
    c.startSizeVar = 10;
    c.endSize = 30;
    c.endColor = {1, 1, 1, 0.6f};
    c.positionVar = {40, 0};
    return c;
}

eng::ParticleConfig spray() {
    eng::ParticleConfig c = coins();
    // 150 coins a second for 0.12 s make 18, which is exactly this cap.
    c.maxParticles = 18;
    c.duration = 0.12f;
    c.emissionRate = 150;
    c.life = 0.75f;
    c.lifeVar = 0.15f;
    c.angle = 90;
    c.angleVar = 80;
    c.speed = 300;
    c.speedVar = 90;
    c.gravity = {0, -700};
    c.startSize = 26;
    c.startSizeVar = 6;
    c.endSize = 14;
    c.endColor = {1, 1, 1, 0};
    c.additive = false;
    return c;
}

}  // namespace

LobbyCoinBurst* LobbyCoinBurst::create(Kind kind) {
    auto* b = new LobbyCoinBurst();
    if (b->initWithKind(kind)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool LobbyCoinBurst::initWithKind(Kind kind) {
    m_kind = kind;
    if (kind == Kind::Prize) {
        const float w = eng::Director::getInstance()->getWinSize().width;
        // Outer fountains lean in, so the coins meet over the middle.
        const float at[] = {-0.36f, -0.18f, 0, 0.18f, 0.36f};
        const float lean[] = {-12, -6, 0, 6, 12};
        for (int i = 0; i < 5; ++i) {
            auto* p = eng::ParticleSystemQuad::createWithConfig(fountain(-lean[i]));
            // Positions are shares of the width around its middle: at width 1000 the outer two
            // stand at x 140 and 860.
            p->setPosition({w / 2 + at[i] * w, 0});
            addChild(p);
        }
    } else {
        addChild(eng::ParticleSystemQuad::createWithConfig(spray()));
    }
    scheduleUpdate();
    return true;
}

void LobbyCoinBurst::update(float dt) {
    m_age += dt;
    // Each system leaves when its coins have run out.
    if (m_age > 0.2f && getChildren().empty()) removeFromParentAndCleanup(true);
}
