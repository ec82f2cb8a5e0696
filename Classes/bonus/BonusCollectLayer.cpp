/*
 * Runs a collection round in which turned coins fill slots until a symbol wins. A tap goes through
 * pickCoin(), a timer to turnCoin(), where the model draws the symbol, and a notification to
 * getCoinType(), which fills the slot and either reopens input or schedules gameOver(). m_pending
 * carries the coin's index through these steps and m_inputOpen stays false meanwhile, so coins are
 * handled one after another. Coin tags change role on the way: first a place number, then the
 * symbol drawn.
 */
#include "bonus/BonusCollectLayer.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusPiece.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "outcome/RandomSource.h"
#include "scene/Actions.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

BonusCollectLayer::BonusCollectLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, look.gameClass, look.music}, services), m_look(look) {}

bool BonusCollectLayer::init() {
    if (!BonusGameLayer::init()) return false;
    m_root = readLayout(m_look.layout);
    // m_coinLayer is bound by onAssignMember() while the layout is read. Enough markers here means
    // places[i] is valid for each coin in buildCoins().
    if (!m_root || !m_coinLayer || static_cast<int>(m_coinLayer->getChildren().size()) < ThirdOfAKindGame::kCoins) {
        eng::log::error("%s bonus game: \"%s\" gave no %d coin places; the game pays 0 and closes", m_look.theme,
                        m_look.layout, ThirdOfAKindGame::kCoins);
        leaveUnplayed();
        return true;
    }
    addChild(m_root);
    // A child that is not a sprite is kept as a null entry, so the later slots keep their index.
    if (m_levelLayer)
        for (eng::Node* n : m_levelLayer->getChildren()) m_slots.push_back(dynamic_cast<eng::Sprite*>(n));
    // Missing slots are logged but do not stop the game: slot() returns null for them and
    // getCoinType() skips the picture.
    if (m_slots.size() < static_cast<size_t>(ThirdOfAKindGame::kCoins))
        eng::log::error("%s bonus game: \"level_layer\" holds %d of the 15 collection slots", m_look.theme,
                        static_cast<int>(m_slots.size()));
    // Symbols count from 1 and the labels from 0. A symbol with multiplier 10 on 20 lines reads
    // 200, the prize before the bet.
    for (int s = 1; s <= ThirdOfAKindGame::kSymbols; ++s)
        setLabel(m_levelLabels[static_cast<size_t>(s - 1)],
                 static_cast<int64_t>(ThirdOfAKindGame::multiplier(s)) * m_lines);
    setLabel(m_winNum, 0);
    setLabel(m_totalNum, 0);
    setLabel(m_betNum, m_bet, true);
    buildCoins();
    eng::log::info("%s bonus game: bet %lld, %d lines", m_look.theme, static_cast<long long>(m_bet), m_lines);
    report("bonus_dealt");
    m_inputOpen = true;
    return true;
}

bool BonusCollectLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    // These strings are compared with the layout's own member names, so their spelling has to stay
    // exactly as it is.
    static const char* kLevels[] = {"lable_leve1", "lable_leve2", "lable_leve3", "lable_leve4", "lable_leve5"};
    for (size_t i = 0; i < m_levelLabels.size(); ++i) ENG_LAYOUT_MEMBER(kLevels[i], eng::LabelBMFont, m_levelLabels[i]);
    ENG_LAYOUT_MEMBER("level", eng::Sprite, m_level);
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("bet_num", eng::LabelBMFont, m_betNum);
    ENG_LAYOUT_MEMBER("total_num", eng::LabelBMFont, m_totalNum);
    ENG_LAYOUT_MEMBER("get_coin", eng::LabelBMFont, m_getCoin);
    if (memberName == "ccb_layer" || memberName == "level_layer") {
        (memberName == "ccb_layer" ? m_coinLayer : m_levelLayer) = node;
        return true;
    }
    return false;
}

void BonusCollectLayer::buildCoins() {
    std::vector<eng::Vec2> places;
    for (eng::Node* marker : m_coinLayer->getChildren()) places.push_back(marker->getPosition());
    // The markers go only after their positions are copied; the coins then take the same places
    // under the same parent.
    m_coinLayer->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < ThirdOfAKindGame::kCoins; ++i) {
        BonusPiece* c = m_look.makeCoin(m_look.coinLayout, i);
        c->setPosition(places[static_cast<size_t>(i)]);
        c->setTag(kFirstTag + i);
        m_coinLayer->addChild(c, 100);
        // Each coin turns at a pace of its own, a full turn in 4-6 s.
        const float turn = 4.0f + 2.0f * static_cast<float>(RandomSource::uniform01());
        if (c->picture()) c->picture()->runAction(eng::RepeatForever::create(eng::RotateBy::create(turn, 360)));
        m_coins.push_back(c);
    }
}

BonusPiece* BonusCollectLayer::coin(int index) const {
    return index >= 0 && index < static_cast<int>(m_coins.size()) ? m_coins[static_cast<size_t>(index)] : nullptr;
}

eng::Sprite* BonusCollectLayer::slot(int index) const {
    return index >= 0 && index < static_cast<int>(m_slots.size()) ? m_slots[static_cast<size_t>(index)] : nullptr;
}

void BonusCollectLayer::onEnter() {
    BonusGameLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, kNotification, [this](eng::Ref* obj) {
        auto* c = dynamic_cast<BonusPiece*>(obj);
        // Only the coin now being turned is accepted; a post from another one does nothing.
        if (c && c->index() == m_pending) getCoinType(c);
    });
}

bool BonusCollectLayer::ccTouchBegan(eng::Touch* touch) {
    if (!isInputOpen()) return false;
    for (BonusPiece* c : m_coins) {
        if (!c->checkPoint(touch->getLocation())) continue;
        // pickCoin() turns away a disabled coin, so the tapped one is enabled before the
        // hand-over.
        c->setEnabled(true);
        return pickCoin(c->index());
    }
    return false;
}

void BonusCollectLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

// This starts the turn but does not ask the model for a symbol; isTurned() only keeps an opened
// coin from being picked again. The rest follows in turnCoin() after 0.5 s.
bool BonusCollectLayer::pickCoin(int index) {
    BonusPiece* c = coin(index);
    if (!isInputOpen() || !c || !c->isEnabled() || m_game.isTurned(index)) return false;
    c->setEnabled(false);
    m_inputOpen = false;
    m_pending = index;
    // The other coins were added at order 100, so the picked one plays above them.
    c->setZOrder(9999);
    c->play("disappear");
    sound().playEffectMusic("sound_india_select.mp3");
    c->scheduleOnce(
        "turn", [this, index](float) { turnCoin(index); }, kTurnDelay);
    return true;
}

void BonusCollectLayer::turnCoin(int index) {
    BonusPiece* c = coin(index);
    // The timer's index must still be the pending one, which keeps a stale or repeated call from
    // drawing a second symbol.
    if (m_over || !c || index != m_pending) return;
    // The symbol is drawn as the coin turns, not at the deal.
    const ThirdOfAKindGame::Reveal r = m_game.reveal(index);
    if (!r.taken) return;
    c->setValue(r.symbol);
    // The tag changes from 333 plus the index to the symbol, so getCoinType() can find matching
    // coins by tag. Coins not yet turned keep tags from 333 up and cannot match symbols 1 to 5.
    c->setTag(r.symbol);
    if (eng::isRecording())
        eng::recordEvent("bonus_pick", nlohmann::json{{"theme", m_look.theme},
                                                      {"coin", index + 1},
                                                      {"symbol", r.symbol},
                                                      {"seen", r.seen},
                                                      {"ended", r.ended}});
    eng::log::info("%s bonus game: coin %d shows symbol %d (%d of 3)", m_look.theme, index + 1, r.symbol, r.seen);
    if (eng::Sprite* pic = c->picture()) {
        // The endless spin is stopped and the angle reset, otherwise the symbol would fade in
        // tilted and still turning.
        pic->stopAllActions();
        pic->setRotation(0);
        c->setPicture(pictureOf(r.symbol));
        pic->setOpacity(0);
        pic->runAction(eng::FadeIn::create(kFadeIn));
    }
    // The post waits for the 0.8 s fade, so the slot fills once the symbol is fully visible. It is
    // sent even when the coin has no picture, as input reopens from there.
    c->postLater(kNotification, kFadeIn);
}

void BonusCollectLayer::getCoinType(BonusPiece* c) {
    if (m_over) return;
    m_pending = -1;
    const int s = c->value();
    // Slots lie in groups of three per symbol. The second coin of symbol 2 gives j = 1 and slot 3
    // * 1 + 1 = 4. The cap at three keeps the index inside the symbol's own group.
    const int j = std::min(m_game.seen(s), ThirdOfAKindGame::kToWin) - 1;
    if (eng::Sprite* sl = slot(3 * (s - 1) + j)) {
        sl->initWithFile(pictureOf(s));
        sl->setVisible(true);
        sl->setOpacity(255);
    }
    if (!m_game.ended()) {
        m_inputOpen = true;
        return;
    }
    m_over = true;
    // Coins showing the winning symbol play "over"; the others stop spinning.
    for (BonusPiece* other : m_coins) {
        if (other->getTag() == s)
            other->play("over");
        else if (other->picture())
            other->picture()->stopAllActions();
    }
    scheduleOnce(
        "over", [this](float) { gameOver(); }, kOverDelay);
}

void BonusCollectLayer::gameOver() {
    if (m_resultShown) return;
    // Reached only after the model has ended, so there is a winner to show. The line prize goes to
    // the win label, and the total, which includes the bet, to the other two.
    const int s = m_game.winner();
    if (m_level) m_level->initWithFile(pictureOf(s));
    m_total = m_game.prize(m_lines, m_bet);
    setLabel(m_winNum, m_game.linePrize(m_lines));
    setLabel(m_totalNum, m_total);
    setLabel(m_getCoin, m_total);
    fixPrize(m_total);
    eng::log::info("%s bonus game over: symbol %d, multiplier %d x %d lines x bet %lld = %lld", m_look.theme, s,
                   ThirdOfAKindGame::multiplier(s), m_lines, static_cast<long long>(m_bet),
                   static_cast<long long>(m_total));
    report("bonus_over");
    showResultLayer(m_total);
    sound().playEffectMusic("sound_india_win.mp3");
}

std::string BonusCollectLayer::pictureOf(int symbol) const {
    char name[64];
    std::snprintf(name, sizeof name, m_look.symbolPicture, symbol);
    return name;
}

void BonusCollectLayer::report(const char* event) const {
    if (!eng::isRecording()) return;
    nlohmann::json fields = nlohmann::json::object();
    // The symbols are drawn during play, so the "bonus_dealt" event has no values to carry and
    // goes out with no fields of its own.
    if (std::string(event) == "bonus_over") {
        fields["symbol"] = m_game.winner();
        fields["multiplier"] = ThirdOfAKindGame::multiplier(m_game.winner());
        fields["symbols"] = m_game.symbols();
        fields["prize"] = m_total;
    }
    record(event, fields);
}
