/*
 * Carries a bonus screen from construction to the pop of its scene. wrap() runs the subclass's
 * init() and builds the scene, onEnter() starts touches and music, and onExit() takes both down
 * again. At the end a subclass sets m_over, stores the prize with fixPrize() and shows the result,
 * whose handler comes back to onPressOK(). That order matters, because onPressOK() ignores calls
 * made before m_over is set.
 */
#include "bonus/BonusGameLayer.h"

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusGameOver.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bonus/models/PrizeCounter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

BonusGameLayer::BonusGameLayer(const Frame& frame, const BonusContext& services) : m_s(services), m_frame(frame) {}

eng::Scene* BonusGameLayer::wrap(BonusGameLayer* layer) {
    // init() is virtual, so this runs the subclass's whole set-up. The layer is not yet
    // autoreleased here, which is why a failure has to delete it directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

bool BonusGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(m_frame.theme);
    setKeypadEnabled(true);
    m_bet = m_s.bet(m_frame.theme);
    m_lines = m_s.lines();
    return true;
}

eng::Node* BonusGameLayer::readLayout(const char* file, eng::LayoutAnimationManager** anim) {
    eng::LayoutReader reader;
    eng::Node* root = reader.readNodeGraphFromFile(file, this);
    // A failed read clears the caller's pointer too, so a null test on it is enough.
    if (anim) *anim = root ? reader.getAnimationManager() : nullptr;
    return root;
}

bool BonusGameLayer::onAssignMember(eng::Ref*, const std::string&, eng::Node*) { return false; }

eng::MenuSelector BonusGameLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("pressOK", BonusGameLayer::onPressOK);
    return {};
}

void BonusGameLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_frame.takesTouches) {
        setTouchMode(true);
        setTouchPriority(m_frame.touchPriority);
        setSwallowsTouches(true);
        setTouchEnabled(true);
    }
    sound().playBackgroudMusic(m_frame.music, true);
}

void BonusGameLayer::onExit() {
    if (m_frame.takesTouches) setTouchEnabled(false);
    // No piece's notification reaches a game that has gone.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    if (!m_frame.keepsMusic) sound().stopBackgroudMusic();
    eng::Layer::onExit();
}

void BonusGameLayer::leaveUnplayed() {
    // m_over has to be set before the delayed onPressOK(), which would otherwise return without
    // leaving.
    m_over = true;
    m_s.data.m_iBonusGameWin = 0;
    after("leave_unplayed", 0.5f, [this] { onPressOK(nullptr); });
}

void BonusGameLayer::fixPrize(int64_t prize) {
    m_s.data.m_iBonusGameWin = prize;
    PendingBonusPrize::fix(m_s.store, prize);
}

void BonusGameLayer::showResultLayer(int64_t prize) {
    m_resultShown = true;
    BonusGameOver* result = BonusGameOver::create(prize, [this] { onPressOK(nullptr); });
    if (result)
        addChild(result, 1000);
    else
        onPressOK(nullptr);
}

void BonusGameLayer::onPressOK(eng::Ref*) {
    // m_left lets a second press, or a press followed by the result's end, start the departure
    // once.
    if (m_left || !m_over) return;
    m_left = true;
    leaving();
    // Only this game's own scene leaves, and only when it is on top.
    schedule(
        "leave",
        [this](float) {
            eng::Director* d = eng::Director::getInstance();
            // While another scene is on top the check simply runs again, and the pop waits until
            // this layer's scene is the running one.
            if (d->getRunningScene() != getParent()) return;
            unschedule("leave");
            eng::log::info("%s bonus game closes", m_frame.theme);
            d->popScene();
        },
        0);
}

void BonusGameLayer::setLabel(eng::LabelBMFont* label, int64_t amount, bool scaled) {
    if (!label) return;
    label->setString(DataCenter::groupDigits(std::to_string(amount), false));
    // The factor multiplies the scale the label already has, so the layout's own size is kept. A
    // second scaled call on the same label would multiply it again.
    if (scaled) label->setScale(label->getScaleX() * PrizeCounter::scaleFor(amount));
}

void BonusGameLayer::setLabelText(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

void BonusGameLayer::after(const std::string& key, float delay, std::function<void()> fn) {
    unschedule(key);
    scheduleOnce(
        key, [fn](float) { fn(); }, delay);
}

void BonusGameLayer::record(const char* event, nlohmann::json fields) const {
    // The fields arrive by value, so the additions below do not touch the caller's object.
    if (!eng::isRecording()) return;
    fields["theme"] = m_frame.theme;
    fields["bet"] = m_bet;
    fields["lines"] = m_lines;
    eng::recordEvent(event, fields);
}
