/*
 * Plays the five-of-a-kind overlay: the sound starts first, then the layout is read, and the
 * hand-back is armed once the layer's own node has loaded.
 */
#include "play/FiveOfKindAnima.h"

#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "play/GameMainLayer.h"

FiveOfKindAnima* FiveOfKindAnima::create() { return eng::createAutoreleased<FiveOfKindAnima>(); }

FiveOfKindAnima* FiveOfKindAnima::create(GameMainLayer* owner) {
    if (owner) owner->services().sound.playEffectMusic(kSound);
    return WinOverlay::read<FiveOfKindAnima>(kLayout, kLoaderName, [] {
        FiveOfKindAnima* layer = FiveOfKindAnima::create();
        if (layer) layer->setRecordName("five_of_kind");
        return layer;
    });
}

void FiveOfKindAnima::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Only the layer's own load may arm the hand-back.
    if (node != this) return;
    handBackWhenTimelineEnds();
}
