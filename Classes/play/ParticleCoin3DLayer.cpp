/*
 * Plays coin particles in one or two bursts chosen by a kind number. create() stores the kind,
 * init() turns it into file lists and positions through burstsFor, fires the first burst and sets
 * a timer for the second if there is one. addBurst does the placing for both.
 */
#include "play/ParticleCoin3DLayer.h"

#include "base/Log.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"

ParticleCoin3DLayer::Bursts ParticleCoin3DLayer::burstsFor(int kind) {
    Bursts b;
    const eng::Vec2 top(0.5f, 1.0f);
    const eng::Vec2 bottom(0.5f, 0.0f);
    // Builds matching fall and jump names from the tier and a running number: kind 3 calls
    // tier("2", 3, true) and gets smallwinfall21.plist to smallwinfall23.plist, then
    // smallwinjump21.plist to smallwinjump23.plist.
    auto tier = [&](const char* n, int count, bool removes) {
        for (int i = 1; i <= count; ++i) {
            b.first.push_back(std::string("smallwinfall") + n + std::to_string(i) + ".plist");
            b.second.push_back(std::string("smallwinjump") + n + std::to_string(i) + ".plist");
        }
        b.firstAt = top;
        b.secondAt = bottom;
        b.removesItself = removes;
    };
    switch (kind) {
        case 0:
        case 1:
            tier("1", 2, true);
            break;
        case 2:
        case 3:
        case 4:
            tier("2", 3, true);
            break;
        case 5:
        case 6:
            tier("3", 3, false);
            break;
        case PARTICLE_TYPE_TABLE:
            b.first = {"tableleft1.plist", "tableleft2.plist", "tablemiddle.plist", "tableright2.plist",
                       "tableright1.plist"};
            b.firstAt = bottom;
            break;
        case PARTICLE_TYPE_BIG_WIN:
            b.first = {"win1.plist", "win2.plist", "win3.plist"};
            // Half a window height below the layer's origin: y is -320 in a window 640 high.
            b.firstAt = eng::Vec2(0.0f, -0.5f);
            break;
        // The lists stay empty, so the layer is still created but shows nothing and does not
        // remove itself.
        default:
            eng::log::error("ParticleCoin3DLayer: no particles of kind %d", kind);
            break;
    }
    return b;
}

ParticleCoin3DLayer* ParticleCoin3DLayer::create(int kind) {
    auto* layer = new ParticleCoin3DLayer();
    // Must come before init(), which picks the bursts by m_kind.
    layer->m_kind = kind;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ParticleCoin3DLayer::init() {
    if (!eng::Layer::init()) return false;
    m_bursts = burstsFor(m_kind);
    addBurst(m_bursts.first, m_bursts.firstAt);
    if (!m_bursts.second.empty()) {
        // The removal timer is set inside this one, so kinds 0 to 4 leave 0.8 + 2.0 = 2.8 s after
        // the first timer starts.
        scheduleOnce(
            eng::ScheduleKey("second_burst"),
            [this](float) {
                addBurst(m_bursts.second, m_bursts.secondAt);
                if (m_bursts.removesItself)
                    scheduleOnce(
                        eng::ScheduleKey("remove"), [this](float) { removeFromParent(); }, kRemoveDelay);
            },
            kSecondBurstDelay);
    }
    return true;
}

void ParticleCoin3DLayer::addBurst(const std::vector<std::string>& files, eng::Vec2 at) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (const std::string& file : files) {
        eng::ParticleSystemQuad* p = eng::ParticleSystemQuad::create(file);
        // A file that gives no particle system costs its own coins and not the rest of the burst.
        if (!p) continue;
        p->setAutoRemoveOnFinish(true);
        // Fractions become points here: (0.5, 1) in a 960 by 640 window is (480, 640).
        p->setPosition(at.x * win.width, at.y * win.height);
        addChild(p);
    }
}
