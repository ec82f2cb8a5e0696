// The play screen's shield while a spin and its effects run: an invisible
// layer over the whole window that swallows every touch. A touch during
// automatic spins ends them (the spin under way completes); a touch on the
// spin button while the reels have just started presses it on the
// screen's behalf; anything else does nothing.
#pragma once
#include "base/Ref.h"
#include "nodes/LayerColor.h"

namespace eng {
class Sprite;
}
class GameMainLayer;

class BlockTouchLayer : public eng::LayerColor {
public:
    // Served with the menus, but added after them: first of them.
    static constexpr int kPriority = -128;

    static BlockTouchLayer* create(GameMainLayer* playLayer);
    explicit BlockTouchLayer(GameMainLayer* playLayer);
    bool init() override;
    const char* getClassName() const override { return "BlockTouchLayer"; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch*) override {}
    void ccTouchEnded(eng::Touch* touch) override;
    void ccTouchCancelled(eng::Touch* touch) override { ccTouchEnded(touch); }

    // The touch began on the spin button.
    bool isOnSpinButton() const { return m_onButton; }
    eng::Sprite* getSpinPicture() const { return m_spinPicture; }
    eng::Size getSpinPictureSize() const { return m_spinSize; }

private:
    bool insideSpinButton(eng::Touch* touch) const;

    GameMainLayer* m_playLayer;            // the parent
    eng::Sprite* m_spinPicture = nullptr;  // child, invisible
    eng::Size m_spinSize;
    bool m_onButton = false;
};
