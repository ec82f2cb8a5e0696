/*
 * Runs one climb through the rows of fish: init deals the model and builds the fish, a tap or a
 * direct call goes through catchFish, and the model's answer sets which delayed steps follow. The
 * caught fish plays its own animation and reports back through notifications, which refresh the
 * labels and make this layer reveal the rest of the row before input reopens. Input needs two
 * flags at once: m_input closes during each reveal, while m_running drops for good when the climb
 * ends. gameOver then fixes the prize before the result is shown.
 */
#include "bonus/BonusFishGame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusFishNode.h"
#include "data/DataCenter.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "scene/Scene.h"

namespace {
// Each fish starts its swim a moment after its neighbour.
constexpr float kIdleStagger = 0.13f;
}  // namespace

BonusFishGame::BonusFishGame(const BonusContext& services)
    : BonusGameLayer({kTheme, "BonusFishGame", kMusic, false, true, kTouchPriority}, services) {}

eng::Scene* BonusFishGame::scene(const BonusContext& services) { return wrap(new BonusFishGame(services)); }

// The order matters: reading the layout fills the node members through onAssignMember, addFishNode
// needs the fish parent among them, and the rewards need both the fish and a dealt model. Input
// opens last.
bool BonusFishGame::init() {
    if (!BonusGameLayer::init()) return false;
    m_root = readLayout(kLayout, &m_anim);
    if (m_root) addChild(m_root);
    if (!m_root || !addFishNode()) {
        // Nothing to catch: the game leaves at once and pays nothing.
        eng::log::error(
            "Submarine bonus game: \"%s\" gave no %d fish places under \"fish_parent_node\"; the game "
            "pays 0 and closes",
            kLayout, FishClimbGame::kFish);
        // Marked as shown, so a later showResult returns at once. init still returns true here,
        // since the layer has to exist in order to leave.
        m_resultShown = true;
        record("bonus_over", nlohmann::json{{"prize", 0}, {"broken_layout", true}});
        leaveUnplayed();
        return true;
    }
    // Dealt before setFishReward, which copies the model's values into the fish; a later deal
    // would leave them showing old numbers.
    m_game.deal();
    setFishReward();
    if (m_nodeOver) m_nodeOver->setZOrder(kFishZ + 1);
    setLabel(m_betNum, m_bet, true);
    setLabel(m_winNum, 0);
    setLabel(m_totalNum, 0);
    std::string dealt;
    for (int r = 0; r < FishClimbGame::kRows; ++r) {
        dealt += r ? " |" : "";
        for (int v : m_game.row(r)) dealt += " " + std::to_string(v);
    }
    eng::log::info("Submarine bonus game: bet %lld, %d lines, rows dealt%s", static_cast<long long>(m_bet), m_lines,
                   dealt.c_str());
    report("bonus_dealt");
    m_input = true;
    m_running = true;
    return true;
}

// Called while the layout is being read, once for a named node. A name that matches nothing here
// returns false.
bool BonusFishGame::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("win_num_1", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("bet_num_1", eng::LabelBMFont, m_betNum);
    ENG_LAYOUT_MEMBER("total_num_1", eng::LabelBMFont, m_totalNum);
    ENG_LAYOUT_MEMBER("get_coin", eng::LabelBMFont, m_getCoin);
    ENG_LAYOUT_MEMBER("m_menu", eng::Menu, m_menu);
    if (memberName == "fish_parent_node" || memberName == "node_over") {
        (memberName == "node_over" ? m_nodeOver : m_fishParent) = node;
        return true;
    }
    return false;
}

// Returns false with no parent node, too few markers or a fish that could not be made. The marker
// positions are copied first because the markers are then removed.
bool BonusFishGame::addFishNode() {
    if (!m_fishParent) return false;
    // The markers give the places, in child order; the fish replace them.
    for (eng::Node* marker : m_fishParent->getChildren()) m_places.push_back(marker->getPosition());
    m_fishParent->removeAllChildrenWithCleanup(true);
    if (static_cast<int>(m_places.size()) < FishClimbGame::kFish) return false;
    if (static_cast<int>(m_places.size()) > FishClimbGame::kFish)
        eng::log::warning("Submarine bonus game: \"fish_parent_node\" marks %zu places; the first %d take fish",
                          m_places.size(), FishClimbGame::kFish);
    for (int r = 0; r < FishClimbGame::kRows; ++r)
        for (int c = 0; c < FishClimbGame::kColumns; ++c) {
            BonusFishNode* f = BonusFishNode::createFish(r);
            if (!f) return false;
            // Places are used row by row: with seven columns, row 2 and column 3 take place 2 x 7
            // + 3 = 17.
            f->setPosition(m_places[static_cast<size_t>(r * FishClimbGame::kColumns + c)]);
            f->setTag(FishClimbGame::tagOf(r, c));
            // Only the first row can be caught at the start; catchFish opens each later one.
            f->setEnabled(r == 0);
            m_fishParent->addChild(f, kFishZ);
            // The delay grows with column plus row, so the start runs diagonally across the shoal:
            // row 2, column 3 waits 0.13 x 5 = 0.65 seconds.
            f->playIdle(kIdleStagger * static_cast<float>(c + r));
        }
    return true;
}

void BonusFishGame::setFishReward() {
    for (int r = 0; r < FishClimbGame::kRows; ++r)
        for (int c = 0; c < FishClimbGame::kColumns; ++c)
            if (BonusFishNode* f = fish(r, c)) f->setFishReward(m_game.value(r, c));
}

// Refused after the first pick, because new values would no longer match what has been revealed
// and counted.
bool BonusFishGame::dealForTests(const std::array<FishClimbGame::Row, FishClimbGame::kRows>& rows) {
    if (m_game.picks() > 0 || m_over) return false;
    m_game.dealFixed(rows);
    setFishReward();
    return true;
}

// Looks the fish up by tag, so it gives nullptr for a place off the grid or a missing fish;
// callers test for that.
BonusFishNode* BonusFishGame::fish(int row, int column) const {
    if (!m_fishParent || row < 0 || row >= FishClimbGame::kRows || column < 0 || column >= FishClimbGame::kColumns)
        return nullptr;
    return dynamic_cast<BonusFishNode*>(m_fishParent->getChildByTag(FishClimbGame::tagOf(row, column)));
}

// A caught fish stays disabled even when its row is switched on.
void BonusFishGame::enableRow(int row, bool on) {
    for (int c = 0; c < FishClimbGame::kColumns; ++c)
        if (BonusFishNode* f = fish(row, c)) f->setEnabled(on && !f->isCaught());
}

void BonusFishGame::onEnter() {
    BonusGameLayer::onEnter();
    // Its button answers ahead of the fish.
    if (m_menu) m_menu->setHandlerPriority(kMenuPriority);
    // The fish know nothing of this layer. They post these two names, and the second carries the
    // sender so that its row can be checked.
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, BonusFishNode::kUpdateLabels, [this](eng::Ref*) { updateFishLable(); });
    nc->addObserver(this, BonusFishNode::kShowOthers,
                    [this](eng::Ref* o) { showOtherFish(dynamic_cast<BonusFishNode*>(o)); });
}

bool BonusFishGame::ccTouchBegan(eng::Touch* touch) {
    tapAt(touch->getLocation());
    // The game owns the screen: nothing under it takes the touch.
    return true;
}

// Goes through the tags in rising order and stops at the first fish that accepts the point.
bool BonusFishGame::tapAt(eng::Vec2 point) {
    if (!inputOpen()) return false;
    for (int tag = FishClimbGame::kFirstTag; tag <= FishClimbGame::kLastTag; ++tag) {
        auto* f = m_fishParent ? dynamic_cast<BonusFishNode*>(m_fishParent->getChildByTag(tag)) : nullptr;
        if (!f || !f->checkIsTouch(point)) continue;
        // The fish took the tap itself: hand it on as a catch.
        f->setEnabled(true);
        return catchFish(tag);
    }
    return false;
}

// All checks come before pick, because pick changes the model. From there on the catch stands and
// the rest only shows it.
bool BonusFishGame::catchFish(int tag) {
    int row = 0, column = 0;
    if (!inputOpen() || !FishClimbGame::placeOf(tag, row, column)) return false;
    BonusFishNode* f = fish(row, column);
    if (!f || !f->isEnabled()) return false;
    const FishClimbGame::Catch c = m_game.pick(row, column);
    if (c.status == FishClimbGame::Status::Ignored) return false;
    // Closed until showOtherFish has revealed the row and its delay has run, so a second tap
    // cannot pick during the animation.
    m_input = false;
    enableRow(row, false);
    m_pickedRow = row;
    m_rowShown = false;
    const bool ended = c.status == FishClimbGame::Status::Ended;
    if (c.value != 0) {
        // The next row opens on its own timer, 3.5 seconds after the catch, and takes taps only
        // once input is open as well. The top row has no next one to open.
        if (row + 1 < FishClimbGame::kRows) after("open_row", kNextRowDelay, [this, row] { enableRow(row + 1, true); });
        after("shade", kShadeDelay, [this, row] {
            if (m_anim && m_anim->hasSequenceNamed(kShades[row])) m_anim->runAnimationsForSequenceNamed(kShades[row]);
        });
    } else {
        // Dropped now rather than in gameOver: the reveal of an empty fish also sets m_input again
        // later, and this flag keeps inputOpen false meanwhile.
        m_running = false;
    }
    // Must come before playCatchFishAction, which reads the flag at once to decide whether this
    // fish plays sounds.
    f->setSelected(true);
    f->playCatchFishAction(m_lines);
    if (c.value == 0)
        for (int r = 0; r < FishClimbGame::kRows; ++r) enableRow(r, false);
    if (ended) after("over", kOverDelay, [this] { gameOver(); });
    record("bonus_pick", nlohmann::json{{"row", row + 1}, {"column", column + 1}, {"value", c.value}, {"ended", ended}});
    eng::log::info("Submarine bonus game: fish %d of row %d holds %d", column + 1, row + 1, c.value);
    return true;
}

// Each revealed fish posts the same notification when its coin is shown, so m_rowShown lets just
// the first one through; without it the input timer would be asked for again. A fish from a row
// other than the picked one is ignored.
void BonusFishGame::showOtherFish(BonusFishNode* from) {
    if (!from || m_rowShown) return;
    int row = 0, column = 0;
    if (!FishClimbGame::placeOf(from->getTag(), row, column) || row != m_pickedRow) return;
    m_rowShown = true;
    // The loop includes the caught fish, which ignores the second call.
    for (int c = 0; c < FishClimbGame::kColumns; ++c)
        if (BonusFishNode* other = fish(row, c)) other->playCatchFishAction(m_lines);
    after("input", kInputDelay, [this] { m_input = true; });
}

// Reads the totals from the model instead of adding up, so calling it twice does no harm.
void BonusFishGame::updateFishLable() {
    setLabel(m_winNum, m_game.linePrize(m_lines));
    if (m_betNum) m_betNum->setString(DataCenter::groupDigits(std::to_string(m_bet), false));
    setLabel(m_totalNum, m_game.prize(m_lines, m_bet));
}

// Runs once, guarded by m_over. The prize is computed before the labels, the report and the
// result, since the last two read m_prize.
void BonusFishGame::gameOver() {
    if (m_over) return;
    m_over = true;
    m_input = false;
    m_running = false;
    for (int r = 0; r < FishClimbGame::kRows; ++r) enableRow(r, false);
    m_prize = m_game.prize(m_lines, m_bet);
    // An empty first fish shows no coin: the plate learns its one line win here.
    updateFishLable();
    setLabel(m_getCoin, m_prize);
    fixPrize(m_prize);
    eng::log::info("Submarine bonus game over: multiplier %d x %d lines x bet %lld = %lld", m_game.sum(), m_lines,
                   static_cast<long long>(m_bet), static_cast<long long>(m_prize));
    report("bonus_over");
    showResult();
}

void BonusFishGame::showResult() {
    if (m_resultShown) return;
    m_resultShown = true;
    // The world position is read while the menu still has a parent, then converted into this
    // layer's space, so the button stays where it was on screen.
    if (m_menu) {
        // Its OK goes over the result, where it stays in reach.
        const eng::Vec2 at = m_menu->getParent()->convertToWorldSpace(m_menu->getPosition());
        // Holds a reference while the menu has no parent; otherwise removing it could free it
        // before addChild.
        eng::RefPtr<eng::Menu> keep(m_menu);
        m_menu->removeFromParentAndCleanup(false);
        m_menu->setPosition(convertToNodeSpace(at));
        addChild(m_menu, 1001);
        m_menu->setVisible(true);
    }
    showResultLayer(m_prize);
}

// Does nothing until the result is up. The broken layout path also sets that flag, so the key
// works there too.
void BonusFishGame::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

void BonusFishGame::report(const char* event) const {
    if (!eng::isRecording()) return;
    nlohmann::json fields = nlohmann::json::object();
    // Compared as a std::string, since comparing the two char pointers would test addresses, not
    // text. Any other event gets the totals, so m_prize must be set before the call.
    if (std::string(event) == "bonus_dealt") {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 0; r < FishClimbGame::kRows; ++r) rows.push_back(m_game.row(r));
        fields["rows"] = rows;
    } else {
        fields["multiplier"] = m_game.sum();
        fields["line_prize"] = m_game.linePrize(m_lines);
        fields["prize"] = m_prize;
        fields["caught"] = m_game.caught();
    }
    record(event, fields);
}
