/*
 * Plays a climb through rows of tiles with one pick to a row. init() reads the layout, deals the
 * values and lays a cell over the tiles, and then opens the first row after a delay. A tap goes
 * from onPressButton() to pickTag(), which asks m_game for the result, closes the row and
 * schedules the reveal, the coin burst and either the next row or gameOver(). gameOver() stores
 * the prize, and showResult() ends on the layout's own timeline or the shared result layer.
 * m_openRow and m_over together decide whether a tap counts.
 */
#include "bonus/BonusPickGameLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/BounsCoinTypeNode.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

// The two false values in the frame mean that the music stops when the game leaves, and that the
// layer takes no touches itself because the row menus receive the taps.
BonusPickGameLayer::BonusPickGameLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, "BonusPickGameLayer", look.music, false, false}, services), m_look(look) {}

eng::Scene* BonusPickGameLayer::scene(const Look& look, const BonusContext& services) {
    return wrap(new BonusPickGameLayer(look, services));
}

bool BonusPickGameLayer::init() {
    if (!BonusGameLayer::init()) return false;
    m_root = readLayout(m_look.layout, &m_anim);
    // readLayout() has filled m_menus through onAssignMember() by now. One missing row is enough
    // to give up, since later code uses the menus without a null test.
    const bool rows = std::all_of(m_menus.begin(), m_menus.end(), [](eng::Menu* m) { return m != nullptr; });
    m_game.deal();
    if (!m_root || !rows) {
        // Nothing to pick on: the game leaves at once and pays nothing.
        eng::log::error("%s bonus game: \"%s\" gave no four rows of tiles; the game pays 0 and closes", m_look.theme,
                        m_look.layout);
        m_total = 0;
        leaveUnplayed();
        // Returning true keeps the layer alive, so wrap() still builds a scene and the game can
        // close itself from there.
        return true;
    }
    addChild(m_root);
    // The cells need the dealt values and the root, so this comes after both deal() and the layout
    // check.
    buildCells();
    if (m_nodeOver) m_nodeOver->setZOrder(100);
    setLabel(m_betNum, m_bet, true);
    updateLabels();
    std::string dealt;
    for (int r = 0; r < PickPrizeGame::kRows; ++r) {
        dealt += r ? " |" : "";
        for (int v : m_game.row(r)) dealt += " " + std::to_string(v);
    }
    eng::log::info("%s bonus game: bet %lld, %d lines, rows dealt%s", m_look.theme, static_cast<long long>(m_bet),
                   m_lines, dealt.c_str());
    report("bonus_dealt");
    // The rows start disabled, and a tap made before the delay has passed finds no open row.
    closeRows();
    scheduleOnce(
        "open", [this](float) { openRow(0); }, kRowOpenDelay);
    return true;
}

bool BonusPickGameLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    // The names count rows from 1 and the arrays from 0, so "ccmenu_1" lands in m_menus[0].
    static const char* kMenus[] = {"ccmenu_1", "ccmenu_2", "ccmenu_3", "ccmenu_4"};
    static const char* kCovers[] = {"cover_spr_1", "cover_spr_2", "cover_spr_3", "cover_spr_4"};
    for (size_t i = 0; i < m_menus.size(); ++i) {
        ENG_LAYOUT_MEMBER(kMenus[i], eng::Menu, m_menus[i]);
        ENG_LAYOUT_MEMBER(kCovers[i], eng::Sprite, m_covers[i]);
    }
    ENG_LAYOUT_MEMBER("win_num_1", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("bet_num_1", eng::LabelBMFont, m_betNum);
    ENG_LAYOUT_MEMBER("total_num_1", eng::LabelBMFont, m_totalNum);
    ENG_LAYOUT_MEMBER("get_coin", eng::LabelBMFont, m_getCoin);
    if (memberName == "node_over" || memberName == "particle") {
        (memberName == "node_over" ? m_nodeOver : m_particle) = node;
        return true;
    }
    return false;
}

eng::MenuSelector BonusPickGameLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", BonusPickGameLayer::onPressButton);
    // Other names go to the base class, which knows "pressOK", the handler an OK button in the
    // layout needs.
    return BonusGameLayer::onResolveMenuItemSelector(nullptr, selectorName);
}

void BonusPickGameLayer::buildCells() {
    for (int r = 0; r < PickPrizeGame::kRows; ++r) {
        eng::Menu* menu = m_menus[static_cast<size_t>(r)];
        for (int c = 0; c < PickPrizeGame::kColumns; ++c) {
            const int v = m_game.value(r, c);
            // A tile's tag holds its row and column, both counted from 1: row 0, column 2 has tag
            // 13. pickTag() undoes the same sum.
            eng::Node* item = menu->getChildByTag((r + 1) * 10 + c + 1);
            if (!item) eng::log::error("%s bonus game: row %d has no tile %d", m_look.theme, r + 1, c + 1);
            BounsCoinTypeNode* cell = BounsCoinTypeNode::create(m_look.theme, m_lines);
            // The empty value is tested before the row's top value, and whatever is left gets the
            // ordinary picture.
            const char* picture = PickPrizeGame::isFail(v)          ? m_look.emptyPicture
                                  : v == PickPrizeGame::topValue(r) ? m_look.topPicture
                                                                    : m_look.ordinaryPicture;
            // An item's position is relative to its menu while the cell hangs on the root, so the
            // two are added. Without an item the cell sits at the menu's own position.
            eng::Vec2 pos = menu->getPosition() + (item ? item->getPosition() : eng::Vec2());
            // The cell shows the value times the lines, without the bet: a value of 5 on 20 lines
            // reads 100.
            cell->setLabelScoreNum(v * m_lines);
            cell->setSprTypeName(picture);
            // The top and empty pictures are taller than a tile.
            if (v > 5 || v == 0) pos.y += cell->getCoinSprite()->getContentSize().height / 3;
            cell->setPosition(pos);
            m_root->addChild(cell);
            m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell;
        }
    }
}

// The test for row >= 0 is needed because m_openRow is -1 while the rows are closed, and a tag
// below 10 also gives row -1. Without it such a tag would match.
bool BonusPickGameLayer::isRowOpen(int row) const { return !m_over && row >= 0 && row == m_openRow; }

void BonusPickGameLayer::closeRows() {
    m_openRow = -1;
    for (eng::Menu* m : m_menus)
        if (m) m->setEnabled(false);
}

void BonusPickGameLayer::openRow(int row) {
    // A delayed call takes effect when the game has not ended and m_game expects this very row, so
    // a late or repeated one changes nothing.
    if (m_over || row != m_game.openRow()) return;
    m_openRow = row;
    m_menus[static_cast<size_t>(row)]->setEnabled(true);
}

void BonusPickGameLayer::keyPressed(eng::KeyCode key) {
    // Enter acts as the OK button, but not before showResult() has set the flag.
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

void BonusPickGameLayer::onPressButton(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) pickTag(item->getTag());
}

// Plays one pick and returns false when it does not count. Tag 23 means row 1, column 2, counted
// from 0. The result is settled at once in m_game and the totals, while the pictures, labels and
// next row follow on timers.
bool BonusPickGameLayer::pickTag(int tag) {
    const int row = tag / 10 - 1;
    const int column = tag % 10 - 1;
    if (!isRowOpen(row)) return false;
    const PickPrizeGame::Pick p = m_game.pick(row, column);
    // An ignored pick leaves before closeRows(), so the row stays open for another tap.
    if (p.status == PickPrizeGame::PickStatus::Ignored) return false;
    // The row takes no second pick, not even in this frame.
    closeRows();
    // Setting m_over now blocks further rows straight away, although the prize is stored later in
    // gameOver().
    if (p.status == PickPrizeGame::PickStatus::Ended) m_over = true;
    sound().playEffectMusic("sound_select_jar.mp3");
    // A pick in the first row shows the first cover, and a pick in a later row makes it fully
    // transparent instead of hiding it.
    if (m_covers[0]) {
        if (row == 0)
            m_covers[0]->setVisible(true);
        else
            m_covers[0]->setOpacity(0);
    }
    const bool fail = PickPrizeGame::isFail(p.value);
    spriteScale(kRevealDelay, cell(row, column), fail);
    if (!fail) {
        if (m_anim) m_anim->runAnimationsForSequenceNamed(kRowTimelines[row]);
        // The row is part of the timer's key, which keeps one row's burst apart from another's.
        // The reveal below does the same.
        scheduleOnce(
            "burst" + std::to_string(row), [this, row, column](float) { coinBurst(row, column); }, kBurstDelay);
    }
    // The totals are computed here, but the labels wait for showRow(), so the numbers do not give
    // the result away before the reveal.
    m_linePrize = m_game.linePrize(m_lines);
    m_total = m_game.totalPrize(m_lines, m_bet);
    scheduleOnce(
        "reveal" + std::to_string(row), [this, row](float) { showRow(row); }, kRevealDelay);
    if (eng::isRecording())
        eng::recordEvent("bonus_pick", nlohmann::json{{"theme", m_look.theme},
                                                      {"row", row + 1},
                                                      {"column", column + 1},
                                                      {"value", p.value},
                                                      {"ended", m_over}});
    eng::log::info("%s bonus game: row %d column %d holds %d", m_look.theme, row + 1, column + 1, p.value);
    // With a delay of 0, gameOver() runs after this pick has returned. Otherwise the next row
    // opens after the usual delay.
    if (m_over)
        scheduleOnce(
            "over", [this](float) { gameOver(); }, 0);
    else
        scheduleOnce(
            "open", [this, row](float) { openRow(row + 1); }, kRowOpenDelay);
    return true;
}

void BonusPickGameLayer::spriteScale(float delay, BounsCoinTypeNode* cell, bool fail) {
    if (!cell || !cell->getCoinSprite()) return;
    // A miss swells to three times its size and settles back to 1 over 0.8 seconds. Other pictures
    // grow straight to full size in 0.5 seconds.
    eng::FiniteTimeAction* grow = fail ? static_cast<eng::FiniteTimeAction*>(eng::Sequence::create(
                                             {eng::ScaleTo::create(0.5f, 3.0f), eng::ScaleTo::create(0.3f, 1.0f)}))
                                       : eng::ScaleTo::create(0.5f, 1.0f);
    cell->getCoinSprite()->runAction(eng::Sequence::create({eng::DelayTime::create(delay), grow}));
}

void BonusPickGameLayer::showRow(int row) {
    m_menus[static_cast<size_t>(row)]->setVisible(false);
    for (int c = 0; c < PickPrizeGame::kColumns; ++c) {
        BounsCoinTypeNode* n = cell(row, c);
        // This picks out the tiles that were not chosen: still below full size and with no action
        // running. The chosen one already has its own action from pickTag(), and a second one
        // would compete with it over the scale.
        if (n && n->getCoinSprite() && n->getCoinSprite()->getScaleX() < 1.0f &&
            n->getCoinSprite()->numberOfRunningActions() == 0)
            spriteScale(0, n, false);
    }
    updateLabels();
}

void BonusPickGameLayer::coinBurst(int row, int column) {
    eng::LayoutReader reader;
    eng::Node* node = reader.readNodeGraphFromFile("AddCoinParticle.ccbi");
    sound().playEffectMusic("sound_coin_safe.mp3");
    // The cast gives null both for a failed read and for a node of another type, so the test below
    // covers the two cases.
    auto* burst = dynamic_cast<eng::ParticleSystem*>(node);
    BounsCoinTypeNode* target = cell(row, column);
    if (!burst || !target) {
        if (node || !burst)
            eng::log::error("%s bonus game: \"AddCoinParticle.ccbi\" is no particle system", m_look.theme);
        return;
    }
    // The burst removes itself from the cell when it ends, so no pointer to it is kept.
    burst->setAutoRemoveOnFinish(true);
    burst->setScaleX(row == 0 ? 0.5f : 0.6f);
    burst->setScaleY(1.2f);
    target->addChild(burst, 20);
}

void BonusPickGameLayer::updateLabels() {
    setLabel(m_winNum, m_linePrize);
    setLabel(m_totalNum, m_total);
}

// Closes the play and settles the prize. The amount is stored before the result delay begins, so
// it does not depend on the result ever being shown.
void BonusPickGameLayer::gameOver() {
    closeRows();
    m_total = m_game.totalPrize(m_lines, m_bet);
    setLabel(m_getCoin, m_total);
    fixPrize(m_total);
    eng::log::info("%s bonus game over: multiplier %d x %d lines x bet %lld = %lld", m_look.theme,
                   m_game.multiplierSum(), m_lines, static_cast<long long>(m_bet), static_cast<long long>(m_total));
    report("bonus_over");
    // The fail sound is for a game lost on its first pick; a miss further up stays without it.
    if (!m_game.firstPickWon()) sound().playEffectMusic("sound_coin_fail.mp3");
    scheduleOnce(
        "result", [this](float) { showResult(); }, kResultDelay);
}

void BonusPickGameLayer::showResult() {
    // Set ahead of both endings, so Enter works on the layout's own ending as well as on the
    // shared layer.
    m_resultShown = true;
    if (m_look.ownEnding && m_anim && m_anim->hasSequenceNamed("gameOver")) {
        // Its own ending: the "gameOver" timeline ends on an OK button.
        m_anim->runAnimationsForSequenceNamed("gameOver");
        // Nothing is scheduled to leave from here: the game stays until the OK button or Enter
        // calls onPressOK().
        return;
    }
    if (m_look.ownEnding) eng::log::error("%s bonus game: its layout has no \"gameOver\" timeline", m_look.theme);
    // The shared layer also serves a game that wants its own ending but whose layout lacks the
    // timeline, so the player can still leave.
    showResultLayer(m_total);
}

void BonusPickGameLayer::report(const char* event) const {
    // record() makes the same test, but returning here saves building the fields for nothing.
    if (!eng::isRecording()) return;
    nlohmann::json fields = nlohmann::json::object();
    // The event name picks the fields: "bonus_dealt" carries the dealt rows, and any other name
    // carries the totals.
    if (std::string(event) == "bonus_dealt") {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 0; r < PickPrizeGame::kRows; ++r) rows.push_back(m_game.row(r));
        fields["rows"] = rows;
    } else {
        fields["multiplier"] = m_game.multiplierSum();
        fields["line_prize"] = m_game.linePrize(m_lines);
        fields["prize"] = m_total;
    }
    record(event, fields);
}
