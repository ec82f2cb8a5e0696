/*
 * Plays a round in which taps reveal dealt values until the model says it has ended. init() deals
 * and puts pieces where the layout's markers stood; a tap then runs through ccTouchBegan() and
 * pickPiece() to judge(), which reopens input or schedules gameOver(). Between a pick and its
 * judgement m_inputOpen is false and m_pending holds the piece's index, so one reveal is in flight
 * at a time. The model owns the values and the ending, while this code owns timing, labels and
 * sounds. gameOver() computes the total once and passes it to the prize store and the result
 * panel.
 */
#include "bonus/BonusBombPickLayer.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusPiece.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

BonusBombPickLayer::BonusBombPickLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, look.gameClass, look.music, look.keepsMusic}, services),
      m_look(look),
      m_game(look.kind) {}

bool BonusBombPickLayer::init() {
    if (!BonusGameLayer::init()) return false;
    m_root = readLayout(m_look.layout);
    // The deal comes before buildPieces(), which copies the dealt values into the pieces.
    m_game.deal();
    // m_parent is bound by onAssignMember() during readLayout(), so it can be tested here. The
    // count check also guarantees that places[i] in buildPieces() exists for each piece.
    if (!m_root || !m_parent || static_cast<int>(m_parent->getChildren().size()) < m_game.pieces()) {
        // Nothing to tap: the game leaves at once and pays nothing.
        eng::log::error("%s bonus game: \"%s\" gave no %d piece places; the game pays 0 and closes", m_look.theme,
                        m_look.layout, m_game.pieces());
        leaveUnplayed();
        // An unplayable layout still counts as a successful init, because leaveUnplayed() has
        // already dealt with it.
        return true;
    }
    addChild(m_root);
    buildPieces();
    setLabel(m_sumNum, 0);
    setLabel(m_winNum, 0);
    setLabel(m_totalNum, 0);
    setLabel(m_betNum, m_bet, true);
    std::string dealt;
    for (int v : m_game.dealt()) dealt += " " + std::to_string(v);
    eng::log::info("%s bonus game: bet %lld, %d lines, dealt%s", m_look.theme, static_cast<long long>(m_bet), m_lines,
                   dealt.c_str());
    report("bonus_dealt");
    m_inputOpen = true;
    return true;
}

bool BonusBombPickLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("sum_num", eng::LabelBMFont, m_sumNum);
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("bet_num", eng::LabelBMFont, m_betNum);
    ENG_LAYOUT_MEMBER("total_num", eng::LabelBMFont, m_totalNum);
    ENG_LAYOUT_MEMBER("get_coin", eng::LabelBMFont, m_getCoin);
    if (memberName == "piece_parent") {
        m_parent = node;
        return true;
    }
    return false;
}

void BonusBombPickLayer::buildPieces() {
    // The markers give the places, in child order; the pieces replace them.
    std::vector<eng::Vec2> places;
    for (eng::Node* marker : m_parent->getChildren()) places.push_back(marker->getPosition());
    // Positions were copied out first because this drops the markers; markers beyond the model's
    // piece count are simply not replaced.
    m_parent->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < m_game.pieces(); ++i) {
        const bool second = m_look.secondPieceLayout && i >= m_look.secondFrom;
        BonusPiece* p = m_look.makePiece(second ? m_look.secondPieceLayout : m_look.pieceLayout, i);
        p->setValue(m_game.dealt()[static_cast<size_t>(i)]);
        p->setPosition(places[static_cast<size_t>(i)]);
        p->setTag(kFirstTag + i);
        m_parent->addChild(p, 100);
        // Indexes 0 and 1 get no idle timeline; 2 to 4 get "wait1" and later ones "wait2".
        if (m_look.waitTimelines && i >= 2) p->play(i < 5 ? "wait1" : "wait2");
        m_pieces.push_back(p);
    }
}

BonusPiece* BonusBombPickLayer::piece(int index) const {
    return index >= 0 && index < static_cast<int>(m_pieces.size()) ? m_pieces[static_cast<size_t>(index)] : nullptr;
}

void BonusBombPickLayer::onEnter() {
    BonusGameLayer::onEnter();
    if (m_look.downNotification)
        eng::NotificationCenter::getInstance()->addObserver(this, m_look.downNotification, [this](eng::Ref* obj) {
            auto* p = dynamic_cast<BonusPiece*>(obj);
            if (p && p->index() == m_pending) judge(p->index());
        });
}

bool BonusBombPickLayer::ccTouchBegan(eng::Touch* touch) {
    if (!isInputOpen()) return false;
    for (BonusPiece* p : m_pieces) {
        if (!p->checkPoint(touch->getLocation())) continue;
        // The piece took the tap itself: hand it to the model.
        p->setEnabled(true);
        return pickPiece(p->index());
    }
    return false;
}

void BonusBombPickLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

// The model is asked before anything on screen changes, so a refused reveal leaves the piece, the
// input and m_pending as they were. An accepted one closes input until judge() runs.
bool BonusBombPickLayer::pickPiece(int index) {
    BonusPiece* p = piece(index);
    if (!isInputOpen() || !p || !p->isEnabled()) return false;
    const BombPickGame::Reveal r = m_game.reveal(index);
    if (!r.taken) return false;
    p->setEnabled(false);
    m_inputOpen = false;
    m_pending = index;
    if (r.value != 0) {
        if (m_look.rewardPicture) {
            char name[64];
            std::snprintf(name, sizeof name, m_look.rewardPicture, r.value);
            p->setPicture(name);
        } else {
            p->showNumber(std::to_string(r.value));
        }
        if (m_look.revealSounds) sound().playEffectMusic("sound_coin_safe.mp3");
        p->play("win");
    } else {
        p->play(m_look.emptyTimeline);
        if (m_look.revealSounds) sound().playEffectMusic("sound_coin_fail.mp3");
    }
    if (eng::isRecording())
        eng::recordEvent(
            "bonus_pick",
            nlohmann::json{{"theme", m_look.theme}, {"piece", index + 1}, {"value", r.value}, {"ended", r.ended}});
    eng::log::info("%s bonus game: piece %d holds %d", m_look.theme, index + 1, r.value);
    // Two routes lead to judge(): the piece posts its notification after 1.5 s and the observer
    // from onEnter() picks it up, or this layer's own timer fires after judgeDelay.
    if (m_look.downNotification)
        p->postLater(m_look.downNotification, kDownDelay);
    else
        scheduleOnce(
            "judge", [this, index](float) { judge(index); }, m_look.judgeDelay);
    return true;
}

void BonusBombPickLayer::judge(int index) {
    // A repeated call for the same piece stops here, since the first one reset m_pending to -1.
    if (m_over || index != m_pending) return;
    m_pending = -1;
    const int64_t sum = m_game.rawSum();
    // A raw sum of 12 at bet 50 shows as 600 with sumInCoins, otherwise as 12.
    if (m_look.sumInCoins)
        setLabel(m_sumNum, sum * m_bet);
    else if (m_sumNum)
        m_sumNum->setString(std::to_string(sum));
    if (!m_game.ended()) {
        m_inputOpen = true;
        return;
    }
    // Raised before the closing delay, so no tap or late judgement gets in while the bombs play.
    m_over = true;
    for (int e : m_game.emptyPieces())
        if (BonusPiece* p = piece(e)) p->play("bomb");
    // A raw sum of zero is replaced on the label by the sum the model pays for this line count.
    if (sum == 0 && m_sumNum) m_sumNum->setString(std::to_string(m_game.paidSum(m_lines)));
    scheduleOnce(
        "over", [this](float) { gameOver(); }, m_look.overDelay);
}

void BonusBombPickLayer::gameOver() {
    if (m_resultShown) return;
    for (BonusPiece* p : m_pieces) p->stopAllActions();
    // Set before report(), which reads m_total for the "bonus_over" event.
    m_total = m_game.prize(m_lines, m_bet);
    if (m_look.fullLabels) {
        setLabel(m_winNum, m_game.paidSum(m_lines));
        setLabel(m_totalNum, m_total);
    }
    setLabel(m_getCoin, m_total);
    fixPrize(m_total);
    eng::log::info("%s bonus game over: sum %lld x bet %lld = %lld", m_look.theme,
                   static_cast<long long>(m_game.paidSum(m_lines)), static_cast<long long>(m_bet),
                   static_cast<long long>(m_total));
    report("bonus_over");
    showResultLayer(m_total);
}

// The click sound belongs to leaving from the result panel, so a game left unplayed stays silent.
void BonusBombPickLayer::leaving() {
    m_inputOpen = false;
    if (m_resultShown) sound().playEffectMusic("sound_slots_click.mp3");
}

void BonusBombPickLayer::report(const char* event) const {
    if (!eng::isRecording()) return;
    nlohmann::json fields = nlohmann::json::object();
    // Any event name other than "bonus_dealt" gets the closing fields, whose prize is still 0
    // until gameOver() has set it.
    if (std::string(event) == "bonus_dealt") {
        fields["values"] = m_game.dealt();
    } else {
        fields["sum"] = m_game.rawSum();
        fields["paid_sum"] = m_game.paidSum(m_lines);
        fields["prize"] = m_total;
    }
    record(event, fields);
}
