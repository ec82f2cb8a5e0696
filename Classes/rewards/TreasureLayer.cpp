/*
 * Runs one chest opening at a time as a chain of timed steps. openChest lets the rules pay first
 * and keeps the result in m_outcome; the steps after it only show that result. starMove starts the
 * star's flight or the prize number, and dropBox, a little later, shows a milestone or brings the
 * chest back. menusBack ends the chain by clearing m_opening, the flag that holds off touches,
 * keys and menus meanwhile. The balance labels are refreshed late on purpose, so the winnings
 * appear after the animation.
 */
#include "rewards/TreasureLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "frame/TransitionLayer.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"
#include "rewards/CoinStoreLayer.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
constexpr const char* kClick = "sound_slots_click.mp3";
constexpr int kStoreZ = 100;
constexpr int kTouchPriority = 1;

// The cast gives null for a null node as well as for one without text, so callers can pass
// member() results unchecked.
void setText(eng::Node* n, const std::string& s) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(n)) l->setString(s);
}

std::string group(long long n) { return DataCenter::groupDigits(std::to_string(n), false); }
}  // namespace

eng::Scene* TreasureLayer::scene() {
    eng::Scene* s = eng::Scene::create();
    // When the layer cannot be built the caller still gets a scene, only an empty one.
    if (TreasureLayer* layer = create()) s->addChild(layer);
    return s;
}

TreasureLayer* TreasureLayer::create() {
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    auto* layer = new TreasureLayer();
    // The layer is not autoreleased until both steps succeed, so a failed one has to be deleted by
    // hand.
    if (!layer->init() || !layer->build(kLayout, kTouchPriority, {})) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    DataCenter& data = *DataCenter::SharedDataCenter();
    data.setSceneType(SCENE_TYPE_TREASURE);
    // Must come before showStars below, which reads the star count from the rules.
    layer->m_rules.emplace(data);
    // The layout's sprite only marks the place: it is hidden and a progress timer takes its
    // position under the same parent. The change rate {0, 1} with the midpoint at the bottom makes
    // the bar grow upwards. Without the sprite or the picture m_bar stays null, which showStars
    // and progressPercent allow for.
    if (auto* progress = dynamic_cast<eng::Sprite*>(layer->member("progress"))) {
        progress->setVisible(false);
        if (auto* sprite = eng::Sprite::create("treasure_progress.png")) {
            layer->m_bar = eng::ProgressTimer::create(sprite);
            layer->m_bar->setType(eng::ProgressTimer::Type::Bar);
            layer->m_bar->setMidpoint({0, 0});
            layer->m_bar->setBarChangeRate({0, 1});
            layer->m_bar->setPosition(progress->getPosition());
            progress->getParent()->addChild(layer->m_bar);
        }
    }
    // The flight moves and shrinks this node, so its resting place is kept for openChest to
    // restore.
    if (eng::Node* star = layer->member("big_star")) layer->m_starStart = star->getPosition();
    setText(layer->member("numbers"), "0");
    layer->showStars(layer->m_rules->stars());
    layer->addTreasure();
    return layer;
}

void TreasureLayer::onEnter() {
    LayoutDialog::onEnter();
    SoundEffectControl::SharedSoundEffectControl()->stopBackgroudMusic();
    // The callback captures this, so onExit has to remove it before the layer can go away.
    eng::NotificationCenter::getInstance()->addObserver(this, "update_treasure_num",
                                                        [this](eng::Ref*) { addTreasure(); });
    eng::recordEvent("treasure_screen", nlohmann::json{{"stars", m_rules->stars()},
                                                       {"scripted", m_rules->scriptDone()}});
}

void TreasureLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    LayoutDialog::onExit();
}

float TreasureLayer::progressPercent() const { return m_bar ? m_bar->getPercentage() : 0.f; }

// A mark lights for each full four stars: 7 stars light one, 8 light two, and from 16 on all four
// are lit.
void TreasureLayer::showStars(int stars) {
    setText(member("starnum"), std::to_string(stars) + "/20");
    if (m_bar) m_bar->setPercentage(static_cast<float>(stars) * 100.f / TreasureChest::kMaxStars);
    const int reached = stars / 4;
    for (int m = 1; m <= 4; ++m)
        if (auto* mark = dynamic_cast<eng::Sprite*>(member("line" + std::to_string(m))))
            mark->setSpriteFrame(m <= reached ? "treasure_reach.png" : "treasure_cannot_reach.png");
}

void TreasureLayer::addTreasure(float) {
    DataCenter& data = *DataCenter::SharedDataCenter();
    const std::string& coins = data.getTotalCoinNum();
    if (eng::Node* c = member("coin")) {
        setText(c, DataCenter::groupDigits(coins, false));
        // Longer balances are drawn smaller to fit: up to 7 digits at 0.8, 8 digits at 0.72, 9 or
        // more at 0.64. The count is of plain digits, without the separators.
        const size_t digits = coins.size();
        c->setScale(digits >= 9 ? 0.8f * 0.8f : digits >= 8 ? 0.9f * 0.8f : 0.8f);
    }
    setText(member("diamond"), std::to_string(data.getTotalDiamondNum()));
}

bool TreasureLayer::onChest(eng::Touch* touch) const {
    eng::Node* chest = member("treasure");
    if (!chest || !chest->getParent()) return false;
    // boundingBox is in the parent's coordinates, so the touch is converted to the parent's space
    // and not the chest's own.
    return chest->boundingBox().containsPoint(chest->getParent()->convertToNodeSpace(touch->getLocation()));
}

bool TreasureLayer::ccTouchBegan(eng::Touch* touch) {
    // Only a touch that starts on the chest is claimed. The moved and ended handlers rely on this
    // when they use the chest without a null check.
    if (m_opening || !onChest(touch)) return false;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_select_jar.mp3");
    member("treasure")->setScale(1.2f);
    return true;
}

void TreasureLayer::ccTouchMoved(eng::Touch* touch) {
    // Sliding off shrinks the chest for the rest of the touch, but sliding back and letting go on
    // it still opens.
    if (!onChest(touch)) member("treasure")->setScale(1.0f);
}

void TreasureLayer::ccTouchEnded(eng::Touch* touch) {
    member("treasure")->setScale(1.0f);
    if (onChest(touch)) openChest();
}

// Derives the menus' state from m_opening, so it has to be called after every change of that flag.
void TreasureLayer::shieldingTouch() {
    for (const char* name : {"back", "buy"})
        if (auto* menu = dynamic_cast<eng::Menu*>(member(name))) menu->setEnabled(!m_opening);
}

void TreasureLayer::openChest() {
    if (m_opening || m_left) return;
    DataCenter& data = *DataCenter::SharedDataCenter();
    // Being short of diamonds is checked before m_opening is set, so the store opens with the
    // screen's menus still usable.
    if (!m_rules->canOpen()) {
        data.setStorePage(1);
        CoinStoreLayer::open(this, 1);
        eng::recordEvent("treasure_short_of_diamonds", nlohmann::json{{"diamonds", data.getTotalDiamondNum()}});
        return;
    }
    // The payment happens here, before any animation; leaving midway cannot change the prize.
    m_outcome = m_rules->open();
    if (!m_outcome) return;
    m_opening = true;
    shieldingTouch();
    const TreasureChest::Outcome& o = *m_outcome;
    // Undoes the last flight, which left the star small and at the bar.
    if (eng::Node* star = member("big_star")) {
        star->setPosition(m_starStart);
        star->setScale(2.4f);
    }
    const bool isStar = o.kind == TreasureChest::Kind::Star;
    if (eng::Node* n = member("star")) n->setVisible(isStar);
    if (eng::Node* n = member("coin_gems")) n->setVisible(!isStar);
    if (auto* pic = dynamic_cast<eng::Sprite*>(member("coin_or_gems")))
        pic->setSpriteFrame(o.kind == TreasureChest::Kind::Diamonds ? "daily_dimond.png" : "daily_coin.png");
    m_shown = 0;
    setText(member("numbers"), "0");
    // The balance already holds the prize, so it is taken off again for display: with 10 diamonds,
    // a price of 2 and a prize of 5, the balance is 13 and the label shows 8 until addTreasure
    // runs.
    setText(member("diamond"), std::to_string(data.getTotalDiamondNum() - o.diamonds - o.milestoneDiamonds));
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    sound->playEffectMusic(o.sound);
    sound->playEffectMusic("sound_open_box1.mp3");
    eng::recordEvent("treasure_opened", nlohmann::json{{"kind", static_cast<int>(o.kind)},
                                                       {"coins", o.coins},
                                                       {"diamonds", o.diamonds},
                                                       {"stars", o.stars},
                                                       {"scripted", o.scripted},
                                                       {"milestone_coins", o.milestoneCoins},
                                                       {"milestone_diamonds", o.milestoneDiamonds},
                                                       {"balance", data.getTotalCoinNum()},
                                                       {"diamond_balance", data.getTotalDiamondNum()}});
    // The timeline's length, timed here: a layout without it still ends.
    runTimeline("open");
    runAction(eng::Sequence::create({eng::DelayTime::create(kOpenSeconds), eng::CallFunc::create([this] { dropBox(); })}));
    // Fires at 0.55 s, before dropBox at 0.8 s, so the prize is on its way when the chest step
    // comes.
    scheduleOnce(&TreasureLayer::starMove, kStarDelay);
}

void TreasureLayer::starMove(float) {
    const TreasureChest::Outcome& o = *m_outcome;
    if (o.kind == TreasureChest::Kind::Star) {
        eng::Node* star = member("big_star");
        eng::Node* target = member("small_star");
        if (star && target && star->getParent() && target->getParent()) {
            // MoveTo works in the star's parent space, while the target's position is in its own
            // parent's, so it goes through world space.
            const eng::Vec2 to =
                star->getParent()->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
            star->runAction(eng::Sequence::create(
                {eng::Spawn::create(eng::MoveTo::create(1.0f, to), eng::ScaleTo::create(1.0f, 0.3f)),
                 eng::CallFunc::create([this] { animationCallBack(); })}));
        } else {
            // With no star to fly, the bar and the count must still be brought up to date.
            animationCallBack();
        }
        return;
    }
    if (o.kind == TreasureChest::Kind::Coins) {
        // Repeats every frame until numRun unschedules itself.
        schedule(&TreasureLayer::numRun);
    } else {
        setText(member("numbers"), std::to_string(o.diamonds));
    }
    scheduleOnce(&TreasureLayer::addTreasure, 1.0f);
}

// Counts up by a fiftieth of the prize per frame, at least 1: 1000 coins go up by 20 and take 50
// frames, while 30 coins take 30. The cap makes the last step land exactly on the prize.
void TreasureLayer::numRun(float) {
    const long long amount = m_outcome->coins;
    m_shown = std::min(amount, m_shown + std::max(1LL, amount / 50));
    setText(member("numbers"), group(m_shown));
    if (m_shown >= amount) unschedule(&TreasureLayer::numRun);
}

void TreasureLayer::animationCallBack() {
    showStars(m_outcome->stars);
    scheduleOnce(&TreasureLayer::addTreasure, 1.0f);
}

void TreasureLayer::dropBox() {
    const TreasureChest::Outcome& o = *m_outcome;
    // A milestone needs time to be read, so the menus return 2.2 s later instead of 0.5 s, and the
    // chest stays away until menusBack.
    if (o.kind == TreasureChest::Kind::Star && o.milestone()) {
        setText(member("starwin"), o.milestoneDiamonds > 0 ? std::to_string(o.milestoneDiamonds) + " DIAMONDS"
                                                            : group(o.milestoneCoins));
        runTimeline("starwin");
        if (o.milestoneDiamonds > 0) showStars(0);
        SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_daily_reward.mp3");
        addTreasure();
        scheduleOnce(&TreasureLayer::menusBack, 2.2f);
        return;
    }
    chestBack();
    scheduleOnce(&TreasureLayer::menusBack, 0.5f);
}

void TreasureLayer::chestBack() {
    if (eng::Node* n = member("coin_gems")) n->setVisible(false);
    if (eng::Node* n = member("star")) n->setVisible(false);
    if (eng::Node* chest = member("treasure")) {
        chest->setScale(1.0f);
        chest->setOpacity(255);
    }
    runTimeline("appear");
}

void TreasureLayer::menusBack(float) {
    // After a milestone the chest comes back with the menus.
    if (m_outcome && m_outcome->milestone()) chestBack();
    // Cleared before shieldingTouch, which would otherwise leave the menus disabled.
    m_opening = false;
    shieldingTouch();
}

void TreasureLayer::pressed(int, const std::string& selector) {
    if (m_opening) return;
    if (selector == "onPressBack") onPressBack();
    if (selector == "onPressBuy") onPressBuy();
}

void TreasureLayer::onPressBack() {
    // Leaving replaces the scene, so m_left lets the save, the advert call and the change happen
    // once; openChest checks it too.
    if (m_left) return;
    m_left = true;
    DataCenter& data = *DataCenter::SharedDataCenter();
    data.saveAllToXml();
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClick);
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
    if (data.getCurrLevelIdx() > 5) AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, false);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
}

void TreasureLayer::onPressBuy() {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClick);
    DataCenter::SharedDataCenter()->setStorePage(1);
    CoinStoreLayer::open(this, 1);
}
