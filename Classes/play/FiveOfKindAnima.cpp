#include "play/FiveOfKindAnima.h"

#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "play/GameMainLayer.h"

FiveOfKindAnima* FiveOfKindAnima::create(GameMainLayer* owner) {
    if (owner) owner->services().sound.playEffectMusic(kSound);
    return WinOverlay::read<FiveOfKindAnima>(kLayout, kLoaderName, [] {
        FiveOfKindAnima* layer = FiveOfKindAnima::create();
        if (layer) layer->setRecordName("five_of_kind");
        return layer;
    });
}

void FiveOfKindAnima::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    if (node != this) return;
    eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(this);
    if (anim && !anim->getRunningSequenceName().empty()) {
        anim->setAnimationCompletedCallback([this] { handBack(); });
        return;
    }
    scheduleOnce(eng::ScheduleKey("hand_back"), [this](float) { handBack(); }, 0);
}
