/*
 * Shows how many free spins were won: the sound starts, the layout is read, and once the layer
 * itself has loaded, the picture for the count is set and the hand-back armed.
 */
#include "play/FreeSpinLayer.h"

#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/Sprite.h"
#include "play/GameMainLayer.h"
#include "symbols/GameLineLogic.h"

FreeSpinLayer::~FreeSpinLayer() = default;

FreeSpinLayer* FreeSpinLayer::create() { return eng::createAutoreleased<FreeSpinLayer>(); }

FreeSpinLayer* FreeSpinLayer::create(GameMainLayer* owner) {
    if (owner) owner->services().sound.playEffectMusic(kSound);
    return WinOverlay::read<FreeSpinLayer>(kLayout, kLoaderName, [owner] {
        FreeSpinLayer* layer = FreeSpinLayer::create();
        if (layer) {
            // Set while the layer is being made, because onNodeLoaded reads the count through it.
            layer->m_owner = owner;
            layer->setRecordName("free_spins");
        }
        return layer;
    });
}

bool FreeSpinLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("freenum", eng::Sprite, m_freeNum);
    return false;
}

void FreeSpinLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    if (node != this) return;
    // Without an owner the count is 0 and free_0.png is asked for; a count of 10 asks for
    // free_10.png.
    const int n = m_owner ? m_owner->services().lines.getCurrFreeSpinEffectTimes() : 0;
    eng::log::info("==========iFreeNum is %d", n);
    if (m_freeNum && !m_freeNum->initWithFile("free_" + std::to_string(n) + ".png"))
        eng::log::error("FreeSpinLayer: no picture for %d free spins", n);
    handBackWhenTimelineEnds();
}
