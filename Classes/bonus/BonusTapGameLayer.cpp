/*
 * Runs the frame around a tap game. init() loads the layout, turns the marker nodes into piece
 * positions and has the subclass's build() lay out the pieces. While input is open, taps go from
 * ccTouchBegan() through tapAt() to the subclass's tapPiece(). finish() shuts input, fixes the
 * prize and schedules showResult(), which plays the subclass's own ending or opens the result
 * layer.
 */
#include "bonus/BonusTapGameLayer.h"

#include <algorithm>

#include "base/Log.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/ParticleSystem.h"

BonusTapGameLayer::BonusTapGameLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, look.gameClass, look.music}, services), m_look(look) {}

bool BonusTapGameLayer::init() {
    if (!BonusGameLayer::init()) return false;
    // Reading the layout fills m_parent and the labels through onAssignMember(), so the code below
    // that uses them has to come after it.
    m_root = readLayout(m_look.layout, &m_anim);
    if (m_parent) {
        for (eng::Node* marker : m_parent->getChildren()) m_positions.push_back(marker->getPosition());
        // The markers only give places: their positions are copied first, then they go, which
        // leaves the parent empty for the real pieces.
        m_parent->removeAllChildren();
    }
    if (m_root) addChild(m_root);
    for (eng::LabelBMFont* l : {m_number, m_winNum, m_betNum, m_totalNum, m_getCoin}) setLabelText(l, "0");
    setLabel(m_betNum, stakeShown(), true);
    if (!m_root || !m_parent || !build()) {
        // Nothing to tap on: the game leaves at once and pays nothing.
        eng::log::error("%s bonus game: \"%s\" gave no piece positions under \"%s\"; the game pays 0 and closes",
                        m_look.theme, m_look.layout, m_look.pieceParent);
        // This path never reaches finish(), so the flag is set here; a later showResult() would
        // then return at once.
        m_resultShown = true;
        record("bonus_over", {{"prize", 0}, {"broken_layout", true}});
        leaveUnplayed();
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
    // The name comes from the Look, so each game's layout can name its marker parent differently.
    if (memberName == m_look.pieceParent) {
        m_parent = node;
        return true;
    }
    return false;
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
    // Before the result shows, Enter does nothing, so it cannot cut a running game short.
    if (key == eng::KeyCode::Enter && m_resultShown) onPressOK(nullptr);
}

void BonusTapGameLayer::finish(int64_t prize, float delay) {
    if (m_over) return;
    // While m_over is set, inputOpen() stays false even if a late callback calls openInput().
    m_over = true;
    closeInput();
    // A negative amount counts as no prize: -5 is stored as 0.
    m_prize = std::max<int64_t>(0, prize);
    fixPrize(m_prize);
    after("result", delay, [this] { showResult(); });
}

void BonusTapGameLayer::showResult() {
    if (m_resultShown) return;
    m_resultShown = true;  // also when its own ending shows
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
    showResultLayer(m_prize);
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
    // The burst leaves its parent by itself when it has finished, so a caller must not hold on to
    // the returned pointer past that.
    burst->setAutoRemoveOnFinish(true);
    burst->setScaleX(scaleX);
    burst->setScaleY(scaleY);
    target->addChild(burst, z);
    return burst;
}
