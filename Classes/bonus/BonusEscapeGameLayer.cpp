/*
 * Plays an escape in two phases: one chest sets the starting value, then a route per stage changes
 * it by a percentage until the model ends the game. takePiece() serves both phases, and timers
 * carry the screen on through chestsAway() or routesAway() to addRoutes() or gameOver().
 * m_inputOpen is false from a pick until the next row of pieces stands. The model moves on as soon
 * as a piece is taken, so m_shownRoutes and m_routeStage keep what the screen still shows. Both
 * themes share this flow and differ in pieces, pictures and sounds.
 */
#include "bonus/BonusEscapeGameLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/SpartaDoorNode.h"
#include "bonus/SpartaTreasureNode.h"
#include "bonus/VampireEscapeWay.h"
#include "bonus/VampireTreasure.h"
#include "bonus/models/PrizeCounter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "render/Texture.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
constexpr const char* kFont = "gold_font_42pt.fnt";
constexpr const char* kSilver = "silver_font_42pt.fnt";
constexpr const char* kCaption = "screen_caption_font.fnt";
constexpr float kRowY = 330.0f;
constexpr int kShakeTag = 0x5a4e;
std::string coins(int64_t v) { return DataCenter::groupDigits(std::to_string(v), false); }
}  // namespace

BonusEscapeGameLayer::BonusEscapeGameLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, look.gameClass, look.music}, services), m_look(look), m_game(look.kind) {}

bool BonusEscapeGameLayer::init() {
    if (!BonusGameLayer::init()) return false;
    m_win = eng::Director::getInstance()->getWinSize();
    // Returns null when the font gives no label, which is one reason the label members are tested
    // before use elsewhere.
    auto label = [this](const std::string& text, const char* font, eng::Vec2 pos, float scale) {
        eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
        if (!l) return l;
        l->setPosition(pos);
        l->setScale(scale);
        addChild(l, 5);
        return l;
    };
    // With a layout, the label members are bound by onAssignMember() while it is read; the plain
    // board below creates the same labels by hand.
    if (eng::Node* root = readLayout(m_look.layout)) {
        addChild(root, 0);
    } else {
        // Without its layout the game still runs on a plain board.
        eng::log::error("%s bonus game: no layout \"%s\"; a plain board is drawn", m_look.theme, m_look.layout);
        if (eng::Sprite* bg = eng::Sprite::create(m_look.background)) {
            bg->setPosition(eng::Vec2(m_win.width / 2, m_win.height / 2));
            addChild(bg, 0);
        } else {
            eng::log::error("%s bonus game: no background \"%s\"", m_look.theme, m_look.background);
        }
        label(m_look.title, kFont, eng::Vec2(m_win.width / 2, 730), 0.9f);
        m_guide = label("TAP START", kCaption, eng::Vec2(m_win.width / 2, 690), 1.0f);
        if (eng::Sprite* plate = eng::Sprite::create("bonus_info_plate.png")) {
            plate->setPosition(eng::Vec2(m_win.width / 2, 80));
            plate->setScale(0.8f);
            addChild(plate, 4);
        }
        label("TREASURE", kCaption, eng::Vec2(m_win.width / 2 - 288, 110), 1.0f);
        m_value = label("0", kFont, eng::Vec2(m_win.width / 2 - 288, 70), 0.8f);
        label("BET", kCaption, eng::Vec2(m_win.width / 2 + 288, 110), 1.0f);
        m_betLabel = label(coins(m_bet), kSilver, eng::Vec2(m_win.width / 2 + 288, 70), 0.8f);
        label("STAGE", kCaption, eng::Vec2(m_win.width / 2, 110), 1.0f);
        m_stageNum = label("", kSilver, eng::Vec2(m_win.width / 2, 70), 0.8f);
    }
    // From here on both boards are treated alike, whichever way their labels came about.
    setLabelText(m_stageNum, "0 / " + std::to_string(EscapeGame::kStages));
    if (m_guide) m_guide->setString("TAP START");
    if (m_betLabel) {
        m_betLabel->setString(coins(m_bet));
        // The factor is applied to the scale the label already has, so a size set by the layout is
        // kept.
        m_betLabel->setScale(m_betLabel->getScaleX() * PrizeCounter::scaleFor(m_bet));
    }
    m_startPlate = eng::Sprite::create("escape_start.png");
    if (m_startPlate) {
        m_startPlate->setPosition(eng::Vec2(m_win.width / 2, kRowY));
        addChild(m_startPlate, 20);
    }
    // Chests are dealt before the start plate is tapped, because start() takes the number of
    // pieces from them.
    m_game.deal();
    eng::log::info("%s bonus game: bet %lld, chests dealt", m_look.theme, static_cast<long long>(m_bet));
    record("bonus_dealt", {{"chests", m_game.chests()}});
    return true;
}

bool BonusEscapeGameLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("treasure_num", eng::LabelBMFont, m_value);
    ENG_LAYOUT_MEMBER("bet_num", eng::LabelBMFont, m_betLabel);
    ENG_LAYOUT_MEMBER("game_words", eng::LabelBMFont, m_guide);
    ENG_LAYOUT_MEMBER("stage_num", eng::LabelBMFont, m_stageNum);
    return false;
}

// The touch is claimed even when tapAt() finds nothing to do with it.
bool BonusEscapeGameLayer::ccTouchBegan(eng::Touch* touch) {
    tapAt(touch->getLocation());
    return true;
}

// One key walks through the whole game: it starts it, takes a middle piece at each stage and
// closes the result. With five pieces it takes index 2, with four also index 2. The result is
// tested first because m_started stays true after the game.
void BonusEscapeGameLayer::keyPressed(eng::KeyCode key) {
    if (key != eng::KeyCode::Enter && key != eng::KeyCode::Space) return;
    if (m_resultShown) {
        onPressOK();
    } else if (!m_started) {
        start();
    } else if (m_inputOpen) {
        takePiece(static_cast<int>(m_pieces.size()) / 2);
    }
}

// A bad index or a piece that could not be made gives the origin, so callers get no error.
eng::Vec2 BonusEscapeGameLayer::piecePosition(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_pieces.size() || !m_pieces[static_cast<size_t>(i)]) return {};
    return m_pieces[static_cast<size_t>(i)]->getPosition();
}

bool BonusEscapeGameLayer::tapAt(const eng::Vec2& point) {
    if (!m_started) {
        if (m_startPlate && m_startPlate->boundingBox().containsPoint(point)) return start();
        return false;
    }
    // Pieces fading out or still waiting for their reveal remain in m_pieces, so this flag is what
    // keeps them from being taken.
    if (!m_inputOpen) return false;
    for (size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i] && m_pieces[i]->hits(point)) return takePiece(static_cast<int>(i));
    return false;
}

bool BonusEscapeGameLayer::start() {
    // A second start would rebuild the chest row, so it is refused.
    if (m_started) return false;
    m_started = true;
    sound().playEffectMusic("sound_slots_click.mp3");
    if (m_startPlate) {
        // The pointer is cleared along with the removal, since the layer's parenting no longer
        // keeps the plate alive.
        m_startPlate->removeFromParent();
        m_startPlate = nullptr;
    }
    if (m_guide) m_guide->setString(m_look.kind == EscapeGame::Kind::Sparta ? "PICK A CHEST" : "PICK A COFFIN");
    addPieces(static_cast<int>(m_game.chests().size()), true, 1.0f);
    m_inputOpen = true;
    return true;
}

// Replaces the current row with count pieces centred on the screen. The gap is at most 220 and
// shrinks to leave 160 of the width free: five pieces on a width of 1024 stand 172.8 apart, at -2
// to +2 gaps from the centre. The scale goes to the piece's factory, while the node's own scale is
// used for the entrance.
void BonusEscapeGameLayer::addPieces(int count, bool chests, float scale) {
    removePieces();
    const bool sparta = m_look.kind == EscapeGame::Kind::Sparta;
    const std::string picture = chests ? std::string(m_look.chestPicture) : routePicture(false);
    // The lower limit of 1 avoids dividing by zero for an empty row.
    const float gap = std::min(220.0f, (m_win.width - 160.0f) / static_cast<float>(std::max(1, count)));
    for (int i = 0; i < count; ++i) {
        EscapePieceNode* p = nullptr;
        if (sparta)
            p = chests ? static_cast<EscapePieceNode*>(makeEscapePiece<SpartaTreasureNode>(picture, scale))
                       : makeEscapePiece<SpartaDoorNode>(picture, scale);
        else
            p = chests ? static_cast<EscapePieceNode*>(makeEscapePiece<VampireTreasure>(picture, scale))
                       : makeEscapePiece<VampireEscapeWay>(picture, scale);
        // A piece that could not be made is stored as null, so positions in m_pieces still match
        // the model's chest and route indexes.
        m_pieces.push_back(p);
        if (!p) continue;
        p->setPosition(eng::Vec2(m_win.width / 2 + (static_cast<float>(i) - (count - 1) / 2.0f) * gap, kRowY));
        p->setTag(333 + i);
        addChild(p, 10);
        // Pieces grow from a tenth of their size, each starting 0.08 s after its left neighbour.
        p->setScale(0.1f);
        p->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.08f * static_cast<float>(i)), eng::ScaleTo::create(0.25f, 1.0f)}));
    }
}

void BonusEscapeGameLayer::removePieces() {
    // Removing a piece stops its actions with it.
    for (EscapePieceNode* p : m_pieces)
        if (p) p->removeFromParent();
    // The removed pieces may be gone by now, so their raw pointers must not stay in the list.
    m_pieces.clear();
}

// 25 gives "+25%", 0 gives "+0%" and -10 gives "-10%", whose minus comes from the number itself.
std::string BonusEscapeGameLayer::percentText(int p) { return (p >= 0 ? "+" : "") + std::to_string(p) + "%"; }

// For Sparta the opened flag changes nothing. For Vampire, stage 3 gives "vampire_game_way3.png",
// or "vampire_game_way3_2.png" once opened. The stage comes from m_routeStage, not from the model,
// which has already moved on when a route is shown as taken.
std::string BonusEscapeGameLayer::routePicture(bool opened) const {
    if (m_look.kind != EscapeGame::Kind::Vampire) return m_look.routePicture;
    // Each stage has a way out of its own, and a picture of it taken.
    const int stage = std::clamp(m_routeStage, 1, EscapeGame::kStages);
    return "vampire_game_way" + std::to_string(stage) + (opened ? "_2" : "") + ".png";
}

void BonusEscapeGameLayer::revealChest(EscapePieceNode* piece, int v, bool chosen) {
    if (!piece) return;
    // A coffin shows its gold as a picture; a chest of Sparta as a number.
    if (m_look.kind == EscapeGame::Kind::Vampire && piece->showFace("vampire_coin" + std::to_string(v) + ".png"))
        piece->reveal("", chosen);
    else
        piece->reveal(std::to_string(v), chosen);
}

// Only the player's own route can count as good, and 0% does. Routes revealed afterwards pass
// false whatever they hold. Sparta shows the text and a face together; Vampire writes the text
// only when its percentage picture is missing.
void BonusEscapeGameLayer::revealRoute(EscapePieceNode* piece, int p, bool chosen) {
    if (!piece) return;
    if (chosen && m_look.kind == EscapeGame::Kind::Vampire) piece->setPicture(routePicture(true));
    const bool good = chosen && p >= 0;
    if (m_look.kind == EscapeGame::Kind::Sparta) {
        piece->reveal(percentText(p), good);
        piece->showFace(SpartaDoorNode::facePicture(p));
    } else if (piece->showFace(VampireEscapeWay::percentPicture(p))) {
        piece->reveal("", good);  // the picture carries the number
    } else {
        piece->reveal(percentText(p), good);
    }
}

// Takes a chest or a route, whichever the model is waiting for, and returns false with nothing
// changed when input is closed, the index is out of range or the model refuses. Otherwise the
// chosen piece is revealed at once, the others after kRevealOthersDelay, and the row is sent away
// by a later timer.
bool BonusEscapeGameLayer::takePiece(int index) {
    if (!m_inputOpen || index < 0 || static_cast<size_t>(index) >= m_pieces.size()) return false;
    // Read before the model acts, because opening the chest can change the answer and the rest of
    // the method needs the phase the tap belonged to.
    const bool chestStage = m_game.chestOpen();
    if (chestStage ? !m_game.openChest(index) : !m_game.chooseRoute(index)) return false;
    m_inputOpen = false;
    EscapePieceNode* chosen = m_pieces[static_cast<size_t>(index)];
    if (chosen) {
        chosen->setZOrder(9999);
        chosen->runAction(eng::ScaleTo::create(0.2f, 1.2f));
    }
    const bool sparta = m_look.kind == EscapeGame::Kind::Sparta;
    if (chestStage) {
        const int v = m_game.chests()[static_cast<size_t>(index)];
        sound().playEffectMusic(sparta ? "sparta_click_coin.mp3" : "sound_open_box2.mp3");
        if (!sparta) sound().playEffectMusic("sound_open_box_coin.mp3");
        revealChest(chosen, v, true);
        eng::log::info("%s bonus game: chest %d holds %d", m_look.theme, index + 1, v);
        if (eng::isRecording())
            eng::recordEvent("bonus_pick",
                             nlohmann::json{{"theme", m_look.theme}, {"stage", 0}, {"piece", index + 1}, {"value", v}});
        updateValue();
        // The chest values stay in the model, so this can read them when it fires.
        scheduleOnce(
            "others",
            [this, index](float) {
                for (size_t i = 0; i < m_pieces.size(); ++i)
                    if (static_cast<int>(i) != index && m_pieces[i])
                        revealChest(m_pieces[i], m_game.chests()[i], false);
            },
            kRevealOthersDelay);
        scheduleOnce(
            "away", [this](float) { chestsAway(); }, kChestsAwayDelay);
        return true;
    }
    const int stage = m_game.stage();
    // The model has just added the chosen route's percentage to its list, so the last entry is the
    // one to show.
    const int p = m_game.taken().back();
    // The routes of the stage just taken (the model has dealt the next).
    const std::vector<int> routes = m_shownRoutes;
    sound().playEffectMusic(sparta ? "sparta_open_door.mp3" : "sound_vimpire_ovre.mp3");
    sound().playEffectMusic(sparta ? (p >= 0 ? "sparta_crown_appear.mp3" : "sparta_lion_appear.mp3")
                                   : "sound_slots_bomb.mp3");
    revealRoute(chosen, p, true);
    eng::log::info("%s bonus game: stage %d, route %d holds %d%%, value %lld", m_look.theme, stage, index + 1, p,
                   static_cast<long long>(m_game.value()));
    if (eng::isRecording())
        eng::recordEvent("bonus_route", nlohmann::json{{"theme", m_look.theme},
                                                       {"stage", stage},
                                                       {"route", index + 1},
                                                       {"percent", p},
                                                       {"routes", routes},
                                                       {"value", m_game.value()}});
    updateValue();
    // The routes are captured by value, so the reveal does not depend on m_shownRoutes, which
    // addRoutes() overwrites for the next stage.
    scheduleOnce(
        "others",
        [this, index, routes](float) {
            // Both sizes bound the loop, since pieces and routes come from separate lists.
            for (size_t i = 0; i < m_pieces.size() && i < routes.size(); ++i)
                if (static_cast<int>(i) != index) revealRoute(m_pieces[i], routes[i], false);
        },
        kRevealOthersDelay);
    if (m_game.ended()) m_over = true;
    scheduleOnce(
        "away", [this](float) { routesAway(); }, kRoutesAwayDelay);
    return true;
}

// The fade takes 0.5 s and the routes come at 0.8 s, so the chests are invisible before
// addPieces() removes them.
void BonusEscapeGameLayer::chestsAway() {
    dropStones();
    for (EscapePieceNode* p : m_pieces)
        if (p) p->runAction(eng::FadeOut::create(0.5f));
    scheduleOnce(
        "routes", [this](float) { addRoutes(); }, 0.8f);
}

// Sets up the next stage and reopens input as its last step. The model's stage() counts stages
// done, so right after the chest it is 0 and the label starts with "1 / ". m_routeStage has to be
// set before addPieces(), which takes the route picture from it.
void BonusEscapeGameLayer::addRoutes() {
    m_shownRoutes = m_game.stageRoutes();
    m_routeStage = m_game.stage() + 1;
    const int n = static_cast<int>(m_shownRoutes.size());
    sound().playEffectMusic("sound_select_jar.mp3");
    // The caption pictures are numbered by stages done, so the first one ends in 0.
    if (m_look.kind == EscapeGame::Kind::Vampire) showStageCaption(m_game.stage());
    if (m_guide)
        m_guide->setString(
            (m_look.kind == EscapeGame::Kind::Sparta ? "CHOOSE A GATE - STAGE " : "CHOOSE A WAY OUT - STAGE ") +
            std::to_string(m_game.stage() + 1));
    setLabelText(m_stageNum, std::to_string(m_game.stage() + 1) + " / " + std::to_string(EscapeGame::kStages));
    // Up to three routes stand at full size, four to six at 0.8 and more at 0.62.
    addPieces(n, false, n > 6 ? 0.62f : n > 3 ? 0.8f : 1.0f);
    m_inputOpen = true;
}

void BonusEscapeGameLayer::routesAway() {
    dropStones();
    for (EscapePieceNode* p : m_pieces)
        if (p) p->runAction(eng::FadeOut::create(0.5f));
    // The stage loop closes here: an ended game clears the row and settles after kResultDelay,
    // otherwise addRoutes() brings the next stage after the same 0.8 s as the first.
    if (m_game.ended())
        scheduleOnce(
            "over",
            [this](float) {
                removePieces();
                gameOver();
            },
            kResultDelay);
    else
        scheduleOnce(
            "routes", [this](float) { addRoutes(); }, 0.8f);
}

// Shows a caption picture in place of the guide text, or the guide again when the picture cannot
// be loaded. Just one of the two is visible, so both branches switch both nodes. The sprite is
// created once and gets a new texture at later stages.
void BonusEscapeGameLayer::showStageCaption(int stagesDone) {
    const std::string picture = "vampire_escape_way" + std::to_string(stagesDone) + ".png";
    if (!eng::TextureCache::getInstance().addImage(picture)) {
        // The caption text says the same.
        eng::log::error("%s bonus game: no caption picture \"%s\"", m_look.theme, picture.c_str());
        if (m_caption) m_caption->setVisible(false);
        if (m_guide) m_guide->setVisible(true);
        return;
    }
    if (!m_caption) {
        m_caption = eng::Sprite::create(picture);
        if (!m_caption) return;
        // A little under the guide's line, clear of the title.
        m_caption->setPosition((m_guide ? m_guide->getParent()->convertToWorldSpace(m_guide->getPosition())
                                        : eng::Vec2(m_win.width / 2, 690)) -
                               eng::Vec2(0, 22));
        addChild(m_caption, 6);
    } else {
        m_caption->setTexture(picture);
    }
    m_caption->setVisible(true);
    m_caption->setScale(0.5f);
    m_caption->runAction(eng::ScaleTo::create(0.25f, 0.7f));
    if (m_guide) m_guide->setVisible(false);
}

// Only Vampire has falling stones and a shake; for Sparta this returns at once.
void BonusEscapeGameLayer::dropStones() {
    if (m_look.kind != EscapeGame::Kind::Vampire) return;
    ++m_stoneFalls;
    // Last stage's stones are gone by now; a new fall replaces them.
    if (eng::Node* old = getChildByName("VampireDropStone")) old->removeFromParent();
    eng::LayoutReader reader;
    if (eng::Node* stones = reader.readNodeGraphFromFile("VampireDropStone.ccbi")) {
        stones->setName("VampireDropStone");
        stones->setPosition(eng::Vec2(m_win.width / 2, m_win.height));
        addChild(stones, 30);
    } else {
        eng::log::error("%s bonus game: no \"VampireDropStone.ccbi\"; no stones fall", m_look.theme);
    }
    // An unfinished shake is stopped and the layer put back first, so two shakes never pull at its
    // position together.
    stopActionByTag(kShakeTag);
    setPosition(eng::Vec2(0, 0));
    // The moves are absolute and the last one goes to the origin, so the screen does not drift
    // however often it shakes. Six moves of 0.05 s take 0.3 s.
    eng::Action* shake = eng::Sequence::create({eng::MoveTo::create(0.05f, eng::Vec2(9, -4)),
                                                eng::MoveTo::create(0.05f, eng::Vec2(-8, 3)),
                                                eng::MoveTo::create(0.05f, eng::Vec2(6, 4)),
                                                eng::MoveTo::create(0.05f, eng::Vec2(-5, -3)),
                                                eng::MoveTo::create(0.05f, eng::Vec2(3, 2)),
                                                eng::MoveTo::create(0.05f, eng::Vec2(0, 0))});
    shake->setTag(kShakeTag);
    runAction(shake);
}

// With valueTimesBet a value of 120 at bet 50 is shown as 6000 with its digits grouped, otherwise
// as 120. The scale is set from a fixed 0.8 rather than multiplied on, so repeated updates do not
// shrink the label further.
void BonusEscapeGameLayer::updateValue() {
    if (!m_value) return;
    const int64_t shown = m_look.valueTimesBet ? m_game.prize(m_bet) : m_game.value();
    m_value->setString(coins(shown));
    m_value->setScale(0.8f * PrizeCounter::scaleFor(shown));
}

// Settles the game after the last row is gone. The prize is fixed before the event is recorded and
// the result panel opens, and all three use the same m_prize.
void BonusEscapeGameLayer::gameOver() {
    m_over = true;
    m_inputOpen = false;
    m_prize = m_game.prize(m_bet);
    fixPrize(m_prize);
    eng::log::info("%s bonus game over: value %lld x bet %lld = %lld", m_look.theme,
                   static_cast<long long>(m_game.value()), static_cast<long long>(m_bet),
                   static_cast<long long>(m_prize));
    if (eng::isRecording())
        eng::recordEvent("bonus_over", nlohmann::json{{"theme", m_look.theme},
                                                      {"bet", m_bet},
                                                      {"value", m_game.value()},
                                                      {"taken", m_game.taken()},
                                                      {"prize", m_prize}});
    showResultLayer(m_prize);
}
