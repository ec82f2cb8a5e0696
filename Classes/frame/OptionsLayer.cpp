/*
 * Builds the options dialog from its layout and turns button tags into actions. The two switches
 * live only in the key-value store: a press inverts the stored flag, and the "off" sprites are
 * then redrawn from it. The other buttons return without that redraw.
 */
#include "frame/OptionsLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bridge/PlatformService.h"
#include "frame/SoundEffectControl.h"
#include "platform/KeyValueStore.h"

OptionsLayer* OptionsLayer::create(eng::Node*) {
    auto* layer = new OptionsLayer();
    if (!layer->init() || !layer->build(kLayout, kTouchPriority, {{"menu_sound_music", kMenuTouchPriority}})) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->showSwitches();
    return layer;
}

void OptionsLayer::showSwitches() {
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    // The layout may lack this sprite; the switch then works without a visible mark.
    if (eng::Node* n = member("spr_music_off")) n->setVisible(kv.getBoolForKey(SoundEffectControl::kMusicOffKey));
    if (eng::Node* n = member("spr_sound_off")) n->setVisible(kv.getBoolForKey(SoundEffectControl::kEffectsOffKey));
}

void OptionsLayer::press(int tag) {
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    // Played before any flip, so the old setting decides: turning effects off still clicks,
    // turning them on is silent.
    sound->playEffectMusic("sound_slots_click.mp3");
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    auto flip = [&](const char* key) {
        // A key never stored reads false, so the first press stores true, meaning off.
        const bool off = !kv.getBoolForKey(key);
        kv.setBoolForKey(key, off);
        kv.flush();
        eng::recordEvent("option_switched", nlohmann::json{{"key", key}, {"off", off}});
        return off;
    };
    switch (tag) {
        case kClose:
            close();
            return;
        case kNothing:
            return;
        case kMusic:
            // Must come first: switchBackgroudMusic reads the stored flag to choose between
            // stopping and restarting.
            flip(SoundEffectControl::kMusicOffKey);
            sound->switchBackgroudMusic();
            break;
        case kSound:
            flip(SoundEffectControl::kEffectsOffKey);
            break;
        case kRate:
            PlatformService::shared().rateUs();
            return;
        case kMail:
            PlatformService::shared().sendEmail();
            return;
        case kPrivacy:
            PlatformService::shared().openPrivacyPage();
            return;
        default:
            eng::log::error("OptionsLayer: no button with tag %d", tag);
            return;
    }
    showSwitches();
}
