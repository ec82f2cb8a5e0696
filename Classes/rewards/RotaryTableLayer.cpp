/*
 * Shows bets on a wheel whose results the rules object has already decided. A button leads through
 * betColour() or betSuit() to present(), which turns the wheel and sets timers; setGoldCurrency()
 * then counts the stake label up or down, or opens the buy-back offer. m_shownStake is the figure
 * on the label and lags behind the rules' stake until a count ends. m_menusEnabled, m_offerOpen
 * and m_leaving decide which presses are accepted. Each way out ends in backGameLayer(), which
 * closes the visit with the rules and pops the scene at most once.
 */
#include "rewards/RotaryTableLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "rewards/CoinStoreLayer.h"
#include "scene/ActionEase.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

constexpr int kPointerTag = 7301;
constexpr int kWheelTag = 7302;

SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
const NumAddAndSub& num() { return *NumAddAndSub::SharedNumAddAndSub(); }

// A node that is null or no label is skipped, so callers need not check optional labels.
void setText(eng::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(n)) l->setString(text);
}

// A sender that is no node yields -1, which falls to the default branch of the switches below and
// is logged.
int tagOf(eng::Ref* sender) {
    auto* n = dynamic_cast<eng::Node*>(sender);
    return n ? n->getTag() : -1;
}

}  // namespace

// The player data is held by reference and must outlive the layer; the scene pointer is only
// compared with the running scene on leaving.
RotaryTableLayer::RotaryTableLayer(DataCenter& data, eng::Node* scene)
    : m_data(data), m_scene(scene), m_rules(std::make_unique<RotaryTable>(data)) {}

RotaryTableLayer::~RotaryTableLayer() = default;

RotaryTableLayer* RotaryTableLayer::create(DataCenter& data, eng::Node* scene) {
    auto* layer = new RotaryTableLayer(data, scene);
    if (!layer->init() || !layer->build()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RotaryTableLayer::build() {
    eng::LayoutReader reader;
    m_root = reader.readNodeGraphFromFile(kLayout, this);
    // The reader has filled the members through onAssignMember() by now, so they can be tested.
    // Only the wheel, the stake label and the bet menus are demanded; the pointer, the prize
    // labels and the offer's nodes may be missing and are checked where they are used.
    if (!m_root || !m_wheel || !m_youWin || !m_menus[0] || !m_menus[1] || !m_menus[2]) {
        eng::log::error("RotaryTableLayer: \"%s\" gave no wheel, stake label and bet menus", kLayout);
        return false;
    }
    addChild(m_root);
    setTouchMode(true);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The rules enter only once the layout has proved usable, and before the labels are filled,
    // because those read the stake.
    m_rules->enter();
    initGameSceenData();
    eng::recordEvent("rotary_enter", nlohmann::json{{"stake", m_rules->stake()}});
    return true;
}

void RotaryTableLayer::initGameSceenData() {
    m_shownStake = m_rules->stake();
    setStakeLabel(m_shownStake);
    showPrizes(m_rules->stake());
}

// Shows what the next win would make of the stake: 500 gives 1000 for a two-way bet and 2000 for a
// four-way one, before the digits are grouped.
void RotaryTableLayer::showPrizes(const std::string& stake) {
    setText(m_twoWin, DataCenter::groupDigits(num().multiplyNum(stake, 2), false));
    setText(m_fourWin, DataCenter::groupDigits(num().multiplyNum(stake, 4), false));
}

void RotaryTableLayer::setStakeLabel(const std::string& amount) {
    setText(m_youWin, DataCenter::groupDigits(amount, false));
}

void RotaryTableLayer::onEnter() {
    eng::Layer::onEnter();
    sound().playBackgroudMusic(kMusic, true);
}

void RotaryTableLayer::onExit() {
    sound().stopBackgroudMusic();
    eng::Layer::onExit();
}

// ---------------------------------------------------------------------------
// Layout

bool RotaryTableLayer::onAssignMember(eng::Ref*, const std::string& name, eng::Node* node) {
    struct Slot {
        const char* name;
        eng::Node** slot;
    };
    const Slot slots[] = {{"rotary_table", &m_wheel},
                          {"pointer", &m_pointer},
                          {"you_win_label", &m_youWin},
                          {"two_win_label", &m_twoWin},
                          {"four_win_label", &m_fourWin},
                          {"label_use_diamond", &m_diamondPrice},
                          {"menu_1", &m_menus[0]},
                          {"menu_2", &m_menus[1]},
                          {"menu_3", &m_menus[2]},
                          {"menu_offer", &m_offerMenu},
                          {"offer", &m_offer},
                          {"win_coin_bg", &m_stakeBg}};
    for (const Slot& s : slots) {
        if (name != s.name) continue;
        // Members named "menu..." must really be menus, since they are switched on and off as
        // such. A wrong type still returns true, as the name was recognised, but its slot stays
        // null; for a bet menu that makes build() fail.
        const bool menu = name.rfind("menu", 0) == 0;
        if (menu && !dynamic_cast<eng::Menu*>(node)) {
            eng::log::error("RotaryTableLayer: member '%s' is a %s, not a menu", s.name, node->getClassName());
            return true;
        }
        *s.slot = node;
        return true;
    }
    return false;
}

// The layout names three handlers, and the sender's tag tells the buttons of one handler apart. An
// unknown name gets an empty selector.
eng::MenuSelector RotaryTableLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    if (selectorName == "two_btn") return [this](eng::Ref* s) { twoButton(s); };
    if (selectorName == "four_btn") return [this](eng::Ref* s) { fourButton(s); };
    if (selectorName == "button") return [this](eng::Ref* s) { buttonClick(s); };
    return {};
}

void RotaryTableLayer::runTimeline(const char* name) {
    if (eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(m_root))
        anim->runAnimationsForSequenceNamed(name);
}

// ---------------------------------------------------------------------------
// Buttons and keys

void RotaryTableLayer::twoButton(eng::Ref* sender) {
    switch (tagOf(sender)) {
        case 1:
            twoBlackBtn();
            break;
        case 2:
            twoRedBtn();
            break;
        default:
            eng::log::error("RotaryTableLayer: colour button tag %d is neither 1 (black) nor 2 (red)", tagOf(sender));
    }
}

void RotaryTableLayer::fourButton(eng::Ref* sender) {
    switch (tagOf(sender)) {
        case 1:
            fourSpadeBtn();
            break;
        case 2:
            fourHeardBtn();
            break;
        case 3:
            fourDiamondBtn();
            break;
        case 4:
            fourClubBtn();
            break;
        default:
            eng::log::error("RotaryTableLayer: suit button tag %d is not 1-4", tagOf(sender));
    }
}

void RotaryTableLayer::buttonClick(eng::Ref* sender) {
    switch (tagOf(sender)) {
        case 1:
            // Only while the bets are open: a spin or the offer runs first.
            if (m_menusEnabled) collect();
            break;
        case 2:
            noUseGemsRoundAgain();
            break;
        case 3:
            useGemsRoundAgain();
            break;
        default:
            eng::log::error("RotaryTableLayer: button tag %d is not 1-3", tagOf(sender));
    }
}

bool RotaryTableLayer::keyClaimed(eng::KeyCode) {
    // A store opened over the table has the keys.
    return !getChildByTag(kStoreZ);
}

// Return buys back while the offer is open and collects while the bets are open. During a spin
// neither holds, so the key does nothing.
void RotaryTableLayer::keyPressed(eng::KeyCode key) {
    if (key != eng::KeyCode::Enter) return;
    if (m_offerOpen) {
        useGemsRoundAgain();
    } else if (m_menusEnabled) {
        collect();
    }
}

void RotaryTableLayer::keyBackClicked() {
    if (m_offerOpen) {
        noUseGemsRoundAgain();
    } else if (m_menusEnabled) {
        collect();
    }
}

// ---------------------------------------------------------------------------
// Bets and the wheel

void RotaryTableLayer::betColour(bool red) {
    // A refused press ends before the click sound. The rules settle the bet in this call, before
    // the wheel moves; present() only shows the result.
    if (!m_menusEnabled || m_leaving || !m_rules->canBet()) return;
    sound().playEffectMusic(kClickSound);
    present(m_rules->betColour(red));
}

void RotaryTableLayer::betSuit(RotaryTable::Suit suit) {
    if (!m_menusEnabled || m_leaving || !m_rules->canBet()) return;
    sound().playEffectMusic(kClickSound);
    present(m_rules->betSuit(suit));
}

void RotaryTableLayer::present(const RotaryTable::Bet& bet) {
    m_lastBet = bet;
    // The rules already hold the new stake, so the label's figure is put back to the old one; the
    // count in setGoldCurrency() starts from it.
    m_shownStake = bet.stakeBefore;
    rotaryTableRotating(bet.spin);
    const float t = bet.spin.seconds;
    // The extra turn fills the 0.1 seconds between the end of the spin and the settling: after a
    // spin of 5 seconds it runs from 5.0 to 5.1, and setGoldCurrency() is due at 5.1.
    if (bet.extraTurn && m_wheel) {
        // The wheel follows the colour's outcome one sector further.
        auto* turn = eng::Sequence::create(eng::DelayTime::create(t), eng::RotateBy::create(0.1f, 30));
        m_wheel->runAction(turn);
    }
    scheduleOnce(&RotaryTableLayer::setGoldCurrency, t + 0.1f);
    eng::recordEvent("rotary_bet", nlohmann::json{{"colour", bet.colourBet},
                                                  {"draw", bet.spin.draw},
                                                  {"angle", bet.spin.angle + (bet.extraTurn ? 30 : 0)},
                                                  {"suit", RotaryTable::suitName(bet.shown)},
                                                  {"won", bet.won},
                                                  {"stake_before", bet.stakeBefore},
                                                  {"stake", bet.stakeAfter}});
}

void RotaryTableLayer::rotaryTableRotating(const RotaryTable::Spin& spin) {
    runPointerActions();
    const float t = spin.seconds;
    scheduleOnce(&RotaryTableLayer::stopPointerAction, t);
    setMenuEnableFalse();
    // Due after every spin, but setMenuEnableTure() itself refuses when the stake was lost or the
    // player is leaving.
    scheduleOnce(&RotaryTableLayer::setMenuEnableTure, t + kMenusBackAfterSpin);
    if (!m_wheel) return;
    m_wheel->stopActionByTag(kWheelTag);
    // The picture repeats every 120 degrees, so starting from the stop's
    // place within that period looks the same as the stop itself and the
    // wheel never jumps; the first and last part share the difference so
    // the wheel still ends at the spin's angle.
    float within = std::fmod(m_wheel->getRotation(), 120.0f);
    // fmod keeps the sign of the rotation: -50 stays -50 and becomes 70 here, the same place in
    // the picture.
    if (within < 0) within += 120.0f;
    m_wheel->setRotation(within);
    // The edges add up to 1080 - within and the middle part to angle - 1080, so the wheel travels
    // angle - within and ends at angle. Stopped at 270, within is 30 and each edge 525; for an
    // angle of 1500 the parts are 525, 420 and 525, and 30 + 1470 = 1500. The edges take one
    // second each, so the spin must last longer than 2 seconds.
    const float edge = 540.0f - within / 2.0f;
    auto* turn = eng::Sequence::create(eng::EaseOut::create(eng::RotateBy::create(1.0f, edge), 1.0f),
                                       eng::RotateBy::create(t - 2.0f, static_cast<float>(spin.angle - 1080)),
                                       eng::EaseIn::create(eng::RotateBy::create(1.0f, edge), 1.0f));
    turn->setTag(kWheelTag);
    m_wheel->runAction(turn);
}

void RotaryTableLayer::runPointerActions() {
    if (!m_pointer) return;
    // The wobble repeats until it is stopped by tag, so an earlier one has to go first or two
    // would pull at the pointer together.
    m_pointer->stopActionByTag(kPointerTag);
    auto* wobble = eng::Sequence::create(eng::RotateTo::create(0.02f, 10), eng::RotateTo::create(0.02f, 0),
                                         eng::RotateTo::create(0.02f, -10), eng::RotateTo::create(0.02f, 0),
                                         eng::CallFunc::create([] { sound().playEffectMusic(kPointerSound); }));
    auto* forever = eng::RepeatForever::create(wobble);
    forever->setTag(kPointerTag);
    m_pointer->runAction(forever);
}

void RotaryTableLayer::stopPointerAction(float) {
    if (!m_pointer) return;
    m_pointer->stopActionByTag(kPointerTag);
    // The wobble can be cut off in mid-swing, so the pointer is set upright again.
    m_pointer->setRotation(0);
}

void RotaryTableLayer::setMenuEnableFalse() {
    // The flag is kept beside the menus' own state because the keys and the collect button are
    // checked against it.
    m_menusEnabled = false;
    for (eng::Node* m : m_menus)
        if (auto* menu = dynamic_cast<eng::Menu*>(m)) menu->setEnabled(false);
}

void RotaryTableLayer::setMenuEnableTure(float) {
    // After a loss the bets stay shut; a buy-back schedules this call again.
    if (m_rules->lost() || m_leaving) return;
    m_menusEnabled = true;
    for (eng::Node* m : m_menus)
        if (auto* menu = dynamic_cast<eng::Menu*>(m)) menu->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Settling and counting

void RotaryTableLayer::setGoldCurrency(float) {
    // Settles the label in one of three ways: a stake above zero counts up, a final loss counts
    // down and schedules the leaving, and a loss that can still be bought back opens the offer.
    // Both tickers stop first so that two counts never work on m_shownStake together.
    unschedule(&RotaryTableLayer::refreshGoldNum);
    unschedule(&RotaryTableLayer::subGoldNum);
    const std::string& stake = m_rules->stake();
    // Stakes are strings of digits and need compare(); as plain text "9" would sort after "10".
    if (NumAddAndSub::compare(stake, "0") > 0) {
        const RotaryTable::Count c = RotaryTable::countUp(m_shownStake, stake);
        m_shownStake = c.start;
        m_countStep = c.step;
        schedule(&RotaryTableLayer::refreshGoldNum, kCountTick);
        showPrizes(stake);
        sound().playEffectMusic(kWinSound);
    } else if (m_lastBet.outcome == RotaryTable::Outcome::FinalLoss || !m_rules->lost()) {
        // The final loss (a second one, or the offer declined).
        const RotaryTable::Count c = RotaryTable::countDown(m_shownStake);
        m_countStep = c.step;
        schedule(&RotaryTableLayer::subGoldNum, kCountTick);
        showPrizes("0");
        sound().playEffectMusic(kFailSound);
        // The collect that follows comes from a timer, not from a press, so it makes no click.
        m_clickSound = false;
        scheduleOnce(&RotaryTableLayer::scheduledCollect, kCollectAfterFinalLoss);
    } else {
        char price[32];
        std::snprintf(price, sizeof price, "%lld", m_rules->price());
        setText(m_diamondPrice, price);
        // From here Return and Escape go to the offer, and its two handlers accept presses.
        m_offerOpen = true;
        if (m_offer) m_offer->setVisible(true);
        if (auto* menu = dynamic_cast<eng::Menu*>(m_offerMenu)) menu->setEnabled(true);
        runTimeline("appear");
        eng::recordEvent("rotary_offer", nlohmann::json{{"lost", m_rules->lostStake()}, {"price", m_rules->price()}});
    }
}

void RotaryTableLayer::refreshGoldNum(float) {
    m_shownStake = num().addNumber(m_shownStake, m_countStep);
    // The last step may overshoot, so the figure is cut to the stake: at 950 with a step of 80 and
    // a stake of 1000, 1030 becomes 1000 and the ticker stops.
    if (NumAddAndSub::compare(m_shownStake, m_rules->stake()) >= 0) {
        m_shownStake = m_rules->stake();
        unschedule(&RotaryTableLayer::refreshGoldNum);
    }
    setStakeLabel(m_shownStake);
}

void RotaryTableLayer::subGoldNum(float) {
    const std::string next = num().subNumber(m_shownStake, m_countStep);
    // Each of these ends the count at zero: no usable difference, a step of zero, which would tick
    // for ever, or a result at or below zero. From 100 in steps of 80 the label shows 20, then 0.
    if (next == NumAddAndSub::kCoinNull || NumAddAndSub::compare(m_countStep, "0") == 0 ||
        NumAddAndSub::compare(next, "0") <= 0) {
        m_shownStake = "0";
        unschedule(&RotaryTableLayer::subGoldNum);
    } else {
        m_shownStake = next;
    }
    setStakeLabel(m_shownStake);
}

// ---------------------------------------------------------------------------
// The offer

void RotaryTableLayer::useGemsRoundAgain() {
    if (!m_offerOpen || m_leaving) return;
    sound().playEffectMusic(kClickSound);
    switch (m_rules->buyBack()) {
        case RotaryTable::BuyBack::Bought:
            m_offerOpen = false;
            if (auto* menu = dynamic_cast<eng::Menu*>(m_offerMenu)) menu->setEnabled(false);
            runTimeline("disappear");
            // The stake bought back is shown at once, without a count.
            m_shownStake = m_rules->stake();
            setStakeLabel(m_shownStake);
            showPrizes(m_rules->stake());
            scheduleOnce(&RotaryTableLayer::setMenuEnableTure, kMenusBackAfterBuyBack);
            eng::recordEvent("rotary_buy_back", nlohmann::json{{"stake", m_rules->stake()},
                                                               {"price", m_rules->price()},
                                                               {"diamond_balance", m_data.getTotalDiamondNum()}});
            break;
        case RotaryTable::BuyBack::TooFewDiamonds:
            // The offer stays open under the store, so the same button can be tried again
            // afterwards.
            openDiamondStore();
            break;
        case RotaryTable::BuyBack::NotOffered:
            break;
    }
}

void RotaryTableLayer::openDiamondStore() {
    m_data.setStorePage(1);
    CoinStoreLayer::open(this, 1);
}

void RotaryTableLayer::noUseGemsRoundAgain() {
    if (!m_offerOpen || m_leaving) return;
    sound().playEffectMusic(kClickSound);
    // Cleared before anything else changes, so a second press or key is turned away at the top.
    m_offerOpen = false;
    if (auto* menu = dynamic_cast<eng::Menu*>(m_offerMenu)) menu->setEnabled(false);
    runTimeline("disappear");
    m_rules->decline();
    // Marks the loss as final; otherwise setGoldCurrency() could take it for one that can be
    // bought back and open the offer again.
    m_lastBet.outcome = RotaryTable::Outcome::FinalLoss;
    setGoldCurrency(0);
    // setGoldCurrency() has also scheduled a collect, which leads to the same exit. Whichever
    // timer gets there first does the work, and m_popped stops the other.
    scheduleOnce(&RotaryTableLayer::backGameLayer, kExitAfterDecline);
}

// ---------------------------------------------------------------------------
// Leaving

void RotaryTableLayer::scheduledCollect(float) { collect(); }

// Only starts the leaving; the stake is settled in backGameLayer() after a short delay. m_leaving
// is set first, so bets, the offer and a second collect are refused meanwhile, and a pending
// setMenuEnableTure() cannot reopen the menus.
void RotaryTableLayer::collect() {
    if (m_leaving) return;
    m_leaving = true;
    if (m_clickSound) sound().playEffectMusic(kClickSound);
    setMenuEnableFalse();
    scheduleOnce(&RotaryTableLayer::backGameLayer, kBackAfterCollect);
}

void RotaryTableLayer::backGameLayer(float) {
    if (m_popped) return;
    m_popped = m_leaving = true;
    // Stops the counts and any other pending timer before the rules close the visit and return the
    // final stake.
    unscheduleAllSelectors();
    const std::string home = m_rules->finish();
    m_data.setSceneType(SCENE_TYPE_GAME);
    eng::recordEvent("rotary_leave", nlohmann::json{{"stake", home}});
    eng::log::info("rotary table: the visit ends with %s coins", home.c_str());
    eng::Director* director = eng::Director::getInstance();
    // popScene() removes whatever scene is running, so it is called only when that is this table's
    // own; otherwise another screen would be closed.
    if (m_scene && director->getRunningScene() == m_scene) {
        director->popScene();
    } else {
        eng::log::warning("RotaryTableLayer: its scene is not the running one; nothing is popped");
    }
}
