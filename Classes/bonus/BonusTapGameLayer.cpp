#include "bonus/BonusTapGameLayer.h"

#include <algorithm>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/BonusGameOver.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bonus/models/PrizeCounter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

BonusTapGameLayer::BonusTapGameLayer(const Look& look, const BonusContext& services) : m_s(services), m_look(look) {}

eng::Scene* BonusTapGameLayer::wrap(BonusTapGameLayer* layer) {
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

bool BonusTapGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(m_look.theme);
    setKeypadEnabled(true);
    m_bet = m_s.bet(m_look.theme);
    m_lines = m_s.lines();

    eng::LayoutReader reader;
    m_root = reader.readNodeGraphFromFile(m_look.layout, this);
    m_anim = m_root ? reader.getAnimationManager() : nullptr;
    if (m_parent) {
        for (eng::Node* marker : m_parent->getChildren()) m_positions.push_back(marker->getPosition());
        m_parent->removeAllChildren();
    }
    if (m_root) addChild(m_root);
    for (eng::LabelBMFont* l : {m_number, m_winNum, m_betNum, m_totalNum, m_getCoin}) setLabelText(l, "0");
    setLabel(m_betNum, stakeShown(), true);
    if (!m_root || !m_parent || !build()) {
        // Nothing to tap on: the game leaves at once and pays nothing.
        eng::log::error("%s bonus game: \"%s\" gave no piece positions under \"%s\"; the game pays 0 and closes",
                        m_look.theme, m_look.layout, m_look.pieceParent);
        m_over = true;
        m_resultShown = true;
        m_s.data.m_iBonusGameWin = 0;
        record("bonus_over", {{"prize", 0}, {"broken_layout", true}});
        after("leave_broken", 0.5f, [this] { onPressOK(nullptr); });
        return true;
    }
    openInput();
    return true;
}

bool BonusTapGameLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("number", eng::LabelBMFont, m_number);
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("bet_num", eng::LabelBMFont, m_betNum);
    ENG_LAYOUT_MEMBER("total_num", eng::LabelBMFont, m_totalNum);
    ENG_LAYOUT_MEMBER("get_coin", eng::LabelBMFont, m_getCoin);
    if (memberName == "particle") {
        m_particle = node;
        return true;
    }
    if (memberName == m_look.pieceParent) {
        m_parent = node;
        return true;
    }
    return false;
}

eng::MenuSelector BonusTapGameLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("pressOK", BonusTapGameLayer::onPressOK);
    return {};
}

void BonusTapGameLayer::onEnter() {
    eng::Layer::onEnter();
    setTouchMode(true);
    setTouchPriority(1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    sound().playBackgroudMusic(m_look.music, true);
}

void BonusTapGameLayer::onExit() {
    setTouchEnabled(false);
    sound().stopBackgroudMusic();
    eng::Layer::onExit();
}

bool BonusTapGameLayer::ccTouchBegan(eng::Touch* touch) {
    tapAt(touch->getLocation());
    // The game owns the screen: nothing under it takes the touch.
    return true;
}

bool BonusTapGameLayer::tapAt(eng::Vec2 point) {
    if (!inputOpen()) return false;
    return tapPiece(point);
}

void BonusTapGameLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

void BonusTapGameLayer::finish(int64_t prize, float delay) {
    if (m_over) return;
    m_over = true;
    closeInput();
    m_prize = std::max<int64_t>(0, prize);
    m_s.data.m_iBonusGameWin = m_prize;
    PendingBonusPrize::fix(m_s.store, m_prize);
    after("result", delay, [this] { showResult(); });
}

void BonusTapGameLayer::showResult() {
    if (m_resultShown) return;
    m_resultShown = true;
    setLabel(m_getCoin, m_prize);
    if (m_getCoin) m_getCoin->setVisible(true);
    if (ownEnding()) {
        if (m_anim && m_anim->hasSequenceNamed("gameover")) {
            m_anim->runAnimationsForSequenceNamed("gameover");
            return;
        }
        eng::log::error("%s bonus game: its layout has no \"gameover\" timeline; the result layer shows instead",
                        m_look.theme);
    }
    BonusGameOver* result = BonusGameOver::create(m_prize, [this] { onPressOK(nullptr); });
    if (result)
        addChild(result, 1000);
    else
        onPressOK(nullptr);
}

void BonusTapGameLayer::onPressOK(eng::Ref*) {
    if (m_left || !m_over) return;
    m_left = true;
    closeInput();
    // Only this game's own scene leaves, and only when it is on top.
    schedule(
        "leave",
        [this](float) {
            eng::Director* d = eng::Director::getInstance();
            if (d->getRunningScene() != getParent()) return;
            unschedule("leave");
            eng::log::info("%s bonus game closes", m_look.theme);
            d->popScene();
        },
        0);
}

void BonusTapGameLayer::setLabel(eng::LabelBMFont* label, int64_t amount, bool scaled) {
    if (!label) return;
    label->setString(DataCenter::groupDigits(std::to_string(amount), false));
    if (scaled) label->setScale(label->getScaleX() * PrizeCounter::scaleFor(amount));
}

void BonusTapGameLayer::setLabelText(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

void BonusTapGameLayer::after(const std::string& key, float delay, std::function<void()> fn) {
    unschedule(key);
    scheduleOnce(
        key, [fn](float) { fn(); }, delay);
}

void BonusTapGameLayer::record(const char* event, nlohmann::json fields) const {
    if (!eng::isRecording()) return;
    fields["theme"] = m_look.theme;
    fields["bet"] = m_bet;
    fields["lines"] = m_lines;
    eng::recordEvent(event, fields);
}

eng::Node* BonusTapGameLayer::coinBurst(eng::Node* target, float scaleX, float scaleY, int z) {
    if (!target) return nullptr;
    eng::LayoutReader reader;
    eng::Node* node = reader.readNodeGraphFromFile("AddCoinParticle.ccbi");
    auto* burst = dynamic_cast<eng::ParticleSystem*>(node);
    if (!burst) {
        eng::log::error("%s bonus game: \"AddCoinParticle.ccbi\" is no particle system", m_look.theme);
        return nullptr;
    }
    burst->setAutoRemoveOnFinish(true);
    burst->setScaleX(scaleX);
    burst->setScaleY(scaleY);
    target->addChild(burst, z);
    return burst;
}
