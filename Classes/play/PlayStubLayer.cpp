#include "play/PlayStubLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/ActionEase.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {

constexpr const char* kPanel = "ui_panel_small.png";
constexpr const char* kRibbon = "ui_title_ribbon.png";
constexpr const char* kTitleFont = "gold_font_42pt.fnt";
constexpr const char* kBodyFont = "DejaVuSans-Bold.ttf";
constexpr const char* kClickSound = "sound_slots_click.mp3";
const eng::ScheduleKey kSelfCloseKey("play_stub.self_close");

std::string bodyOf(PlayStubLayer::Kind kind, int page) {
    using Kind = PlayStubLayer::Kind;
    switch (kind) {
        case Kind::CoinStore:
            return page == 1 ? "Diamond packages are on their way." : "Coin packages are on their way.";
        case Kind::TreasureOffer:
            return "Out of coins? Your diamonds open treasure chests full of coins.";
        case Kind::Options:
            return "Music and sound switches are on their way.";
        case Kind::RatingPrompt:
            return "Enjoying the game? Rating comes soon.";
        case Kind::PayTable:
            return "The pays of this machine are on their way.";
        case Kind::BonusGame:
            return "The bonus game is on its way.";
        case Kind::RotaryTable:
            return "Double or nothing is on its way.";
    }
    return {};
}

}  // namespace

PlayStubLayer* PlayStubLayer::create(Kind kind, int page, std::function<void()> onClose) {
    auto* layer = new PlayStubLayer(kind, page, std::move(onClose));
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PlayStubLayer::PlayStubLayer(Kind kind, int page, std::function<void()> onClose)
    : m_kind(kind), m_page(page), m_onClose(std::move(onClose)) {}

const char* PlayStubLayer::nameOf(Kind kind) {
    switch (kind) {
        case Kind::CoinStore:
            return "store";
        case Kind::TreasureOffer:
            return "treasure_offer";
        case Kind::Options:
            return "options";
        case Kind::RatingPrompt:
            return "rating_prompt";
        case Kind::PayTable:
            return "pay_table";
        case Kind::BonusGame:
            return "bonus_game";
        case Kind::RotaryTable:
            return "rotary_table";
    }
    return "stub";
}

std::string PlayStubLayer::titleOf(Kind kind) {
    switch (kind) {
        case Kind::CoinStore:
            return "STORE";
        case Kind::TreasureOffer:
            return "TREASURE";
        case Kind::Options:
            return "OPTIONS";
        case Kind::RatingPrompt:
            return "RATE US";
        case Kind::PayTable:
            return "PAYS";
        case Kind::BonusGame:
            return "BONUS";
        case Kind::RotaryTable:
            return "DOUBLE";
    }
    return {};
}

bool PlayStubLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    build();
    return true;
}

void PlayStubLayer::build() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(12, 4, 20, 170)), 0);

    auto* panel = eng::Node::create();
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);
    panel->addChild(eng::Sprite::create(kPanel), 0);

    eng::Sprite* ribbon = eng::Sprite::create(kRibbon);
    ribbon->setPosition(0, 190);
    panel->addChild(ribbon, 1);
    eng::LabelBMFont* title = eng::LabelBMFont::create(titleOf(m_kind), kTitleFont);
    title->setPosition(0, 198);
    panel->addChild(title, 2);

    const std::string text = bodyOf(m_kind, m_page);
    eng::LabelTTF* body = eng::LabelTTF::create(text, kBodyFont, 26, eng::Size(480, 150), eng::TextHAlign::Center,
                                                eng::TextVAlign::Center);
    body->setFontFillColor(eng::Color3B(255, 240, 200));
    body->enableStroke(eng::Color3B(28, 15, 20), 2);
    body->setPosition(0, 30);
    panel->addChild(body, 2);

    auto* ok = eng::MenuItemImage::create("ui_btn_ok.png", "ui_btn_ok_down.png", [this](eng::Ref*) {
        SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
        close();
    });
    ok->setTag(kOkTag);
    ok->setPosition(0, -130);
    auto* cross = eng::MenuItemImage::create("close_game.png", "close_game_down.png", [this](eng::Ref*) {
        SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
        close();
    });
    cross->setTag(kCloseTag);
    cross->setScale(0.8f);
    cross->setPosition(270, 170);
    eng::Menu* menu = eng::Menu::create(ok, cross);
    menu->setTouchPriority(kMenuPriority);
    menu->setPosition(0, 0);
    panel->addChild(menu, 3);

    // A little pop as it opens.
    panel->setScale(0.85f);
    panel->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.2f, 1.0f)));
}

void PlayStubLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_announced) return;
    m_announced = true;
    eng::log::info("%s opened (stand-in%s)", nameOf(m_kind),
                   m_page >= 0 ? (", page " + std::to_string(m_page)).c_str() : "");
    eng::recordEvent("stub_opened", nlohmann::json{{"name", nameOf(m_kind)}, {"page", std::max(0, m_page)}});
}

void PlayStubLayer::closeBySelfAfter(float seconds) {
    scheduleOnce(
        kSelfCloseKey, [this](float) { close(); }, seconds);
}

void PlayStubLayer::close() {
    if (m_closed) return;
    m_closed = true;
    unschedule(kSelfCloseKey);
    // Kept alive until the callback is done: it may replace the scene.
    eng::RefPtr<PlayStubLayer> self(this);
    std::function<void()> done = std::move(m_onClose);
    removeFromParent();
    if (done) done();
}

void PlayStubLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kShieldPriority, true);
}

bool PlayStubLayer::ccTouchBegan(eng::Touch*) { return true; }

// A dialog on top takes every key.
bool PlayStubLayer::keyClaimed(eng::KeyCode) { return !m_closed; }

void PlayStubLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) close();
}

void PlayStubLayer::keyBackClicked() { close(); }
