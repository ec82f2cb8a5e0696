/*
 * Counts a prize up on its own label while the layout's timeline plays. initWith() builds the
 * label and reads the layout, whose "Grow_Num" callback reaches animationCallBack() and starts
 * tick() every 0.05 seconds. The end of the timeline calls done(), which runs the owner's handler
 * once. A layout without a running timeline gets the same two steps from timers instead.
 */
#include "bonus/BonusGameOver.h"

#include <string>

#include "base/Log.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"

BonusGameOver* BonusGameOver::create(int64_t prize, std::function<void()> onDone) {
    auto* layer = new BonusGameOver();
    if (layer->initWith(prize, std::move(onDone))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BonusGameOver::initWith(int64_t prize, std::function<void()> onDone) {
    if (!eng::Layer::init()) return false;
    m_counter = PrizeCounter(prize);
    m_onDone = std::move(onDone);
    setTouchMode(true);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    m_counterLabel = eng::LabelAtlas::create("0", "big_and_mega_num.png", 105, 135, '0');
    m_counterLabel->setAnchorPoint({0.5f, 0.5f});
    // The scale comes from the final prize and not from the running count, so the digits keep one
    // size while they grow longer.
    m_counterLabel->setScale(PrizeCounter::scaleFor(m_counter.target()));

    eng::LayoutReader reader;
    eng::Node* root = reader.readNodeGraphFromFile(kLayout, this);
    eng::LayoutAnimationManager* anim = root ? reader.getAnimationManager() : nullptr;
    if (root) addChild(root);
    // The layout's own number is hidden, since the counter label shows the amount in its place.
    if (m_winNum) m_winNum->setVisible(false);
    if (!m_labNode) {
        eng::log::error("BonusGameOver: \"%s\" has no \"lab_node\"; the count shows in the middle", kLayout);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        // The layer itself becomes the parent, so the code below can add the label and the
        // particles without a further null test.
        m_labNode = this;
        m_counterLabel->setPosition(win.width / 2, win.height / 2);
    }
    m_labNode->addChild(m_counterLabel);

    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_penguin_lastwin.mp3");
    // The particles fall back to the label's parent when the layout names no node for them.
    eng::Node* burst = m_particles ? m_particles : m_labNode;
    for (const char* file : {"levelup1.plist", "levelup2.plist", "levelup3.plist"}) {
        eng::ParticleSystemQuad* p = eng::ParticleSystemQuad::create(file);
        if (!p) continue;
        p->setAutoRemoveOnFinish(true);
        burst->addChild(p);
    }
    if (anim && !anim->getRunningSequenceName().empty()) {
        anim->setAnimationCompletedCallback([this] { done(); });
    } else {
        // No result timeline: count at once and leave two seconds after.
        eng::log::error("BonusGameOver: \"%s\" runs no timeline; counting at once", kLayout);
        animationCallBack(this);
        // At 0.05 seconds a tick, 2.5 seconds leave room for about 50 ticks before done() writes
        // the full prize.
        scheduleOnce(
            "leave", [this](float) { done(); }, 2.5f);
    }
    return true;
}

bool BonusGameOver::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    if (memberName == "lab_node") {
        m_labNode = node;
        return true;
    }
    if (memberName == "coin_particle") {
        m_particles = node;
        return true;
    }
    return false;
}

eng::MenuSelector BonusGameOver::onResolveMenuItemSelector(eng::Ref*, const std::string&) { return {}; }

eng::TimelineCallback BonusGameOver::onResolveTimelineCallback(eng::Ref*, const std::string& callbackName) {
    ENG_LAYOUT_TIMELINE_CALLBACK("Grow_Num", BonusGameOver::animationCallBack);
    return {};
}

void BonusGameOver::animationCallBack(eng::Node*) {
    // A repeated "Grow_Num" must not schedule the count a second time.
    if (m_counting) return;
    m_counting = true;
    schedule(
        "count", [this](float dt) { tick(dt); }, kTick);
}

void BonusGameOver::tick(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_coin_win_rotation.mp3");
    m_counterLabel->setString(std::to_string(m_counter.tick()));
    // The test follows setString(), so the last value is on the label before the ticking stops.
    if (m_counter.done()) unschedule("count");
}

void BonusGameOver::done() {
    if (m_done) return;
    m_done = true;
    // Whatever the timeline did, the player sees the whole prize.
    m_counterLabel->setString(std::to_string(m_counter.target()));
    // The handler is moved into a local first, so what it captured stays alive until the call
    // returns, even if the call gives up this layer.
    std::function<void()> then = std::move(m_onDone);
    if (then) then();
}

// Claiming the touch, together with the swallowing set in initWith(), keeps taps from reaching the
// game underneath.
bool BonusGameOver::ccTouchBegan(eng::Touch*) { return true; }
