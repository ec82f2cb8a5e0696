/*
 * Claims touches over the play screen and turns some of them into actions on it: ending an
 * automatic series, stopping running reels or pressing the spin button. ccTouchBegan chooses by
 * the screen's mode and stage, and m_onButton carries a started press over to ccTouchEnded, which
 * passes the release on. The play layer must not be null, since init and the touch handlers use it
 * directly.
 */
#include "play/BlockTouchLayer.h"

#include "base/NotificationCenter.h"
#include "data/DataCenter.h"
#include "nodes/Sprite.h"
#include "play/GameMainLayer.h"
#include "play/SlotGameModeOne.h"
#include "play/SpinBtnNode.h"
#include "scene/Director.h"

BlockTouchLayer* BlockTouchLayer::create(GameMainLayer* playLayer) {
    auto* layer = new BlockTouchLayer(playLayer);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BlockTouchLayer::BlockTouchLayer(GameMainLayer* playLayer) : m_playLayer(playLayer) {}

bool BlockTouchLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    // Where the spin button is, as its own picture, never drawn.
    m_spinPicture = eng::Sprite::create("spin_btn_up_" + m_playLayer->getLevelName() + ".png");
    // Without the picture the layer still shields the screen; insideSpinButton then answers false.
    if (m_spinPicture) {
        m_spinPicture->setPosition(m_playLayer->getSpinBtnPosition());
        m_spinPicture->setScale(m_playLayer->getSpinBtnScale());
        m_spinPicture->setVisible(false);
        m_spinSize = m_spinPicture->getContentSize();
        addChild(m_spinPicture);
    }
    setTouchEnabled(true);
    return true;
}

void BlockTouchLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kPriority, true);
}

bool BlockTouchLayer::insideSpinButton(eng::Touch* touch) const {
    if (!m_spinPicture) return false;
    // Node space undoes the picture's position and scale, so the unscaled size is the right one to
    // test: at scale 0.5, 50 units in the parent count as 100 here.
    const eng::Vec2 p = m_spinPicture->convertToNodeSpace(touch->getLocation());
    return eng::Rect(0, 0, m_spinSize.width, m_spinSize.height).containsPoint(p);
}

bool BlockTouchLayer::ccTouchBegan(eng::Touch* touch) {
    m_onButton = false;
    GameMainLayer* play = m_playLayer;
    if (play->isPlayingEffect()) return true;
    const bool dropMode = play->getSlotMode() == SLOT_MODE_DOWN;
    const bool idle = play->getSpinStage() == SlotGameModeOne::kStageIdle;
    const bool series = play->getSpinMode() == SPIN_MODE_AUTO;
    if (series) {
        // Ends the series; the spin under way completes.
        eng::RefPtr<BlockTouchLayer> self(this);
        if (!dropMode && idle) play->removeShieldLayer();
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    }
    // Outside a series, the spin button lands the running reels at once.
    if (!series && !idle && insideSpinButton(touch) && play->quickStopSpin()) return true;
    // The spin mode is read afresh, because ending the series above may have changed it.
    if (dropMode || play->getSpinMode() == SPIN_MODE_FREE || !idle) return true;
    if (insideSpinButton(touch)) {
        m_onButton = true;
        play->quicklySpinEffect(touch);
    }
    return true;
}

void BlockTouchLayer::ccTouchEnded(eng::Touch* touch) {
    if (!m_onButton) return;
    m_onButton = false;
    // Leaving the parent below may drop the last reference, so this one keeps the layer alive
    // until the function returns.
    eng::RefPtr<BlockTouchLayer> self(this);
    GameMainLayer* play = m_playLayer;
    play->recoverSpinBtn(touch);
    // The stage decides, not where the finger was lifted, so sliding off the button does not
    // cancel the press. The shield leaves the tree before the button's procedure runs.
    if (play->getSpinStage() == SlotGameModeOne::kStageAllRunning) {
        removeFromParent();
        play->SpinBtnEnProc(nullptr);
    }
}
