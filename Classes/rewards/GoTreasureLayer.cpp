/*
 * Builds the treasure offer and acts on its two tags, which buttons and keys share. Closing leaves
 * the machine untouched; Treasure hands over to the owner's handler if one is set, and otherwise
 * clears the machine here and replaces the scene.
 */
#include "rewards/GoTreasureLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "rewards/TreasureLayer.h"
#include "scene/Director.h"
#include "symbols/GameLineLogic.h"

GoTreasureLayer* GoTreasureLayer::create(eng::Node*) {
    auto* layer = new GoTreasureLayer();
    // A failed layer has not been autoreleased yet, so it is deleted directly.
    if (!layer->init() || !layer->build(kLayout, kTouchPriority, {{"menu", kMenuTouchPriority}})) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    eng::recordEvent("treasure_offer_shown", nlohmann::json::object());
    return layer;
}

void GoTreasureLayer::onPress(int tag) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_slots_click.mp3");
    if (tag == kClose) {
        close();
        return;
    }
    if (tag != kGo) {
        eng::log::error("GoTreasureLayer: no button with tag %d", tag);
        return;
    }
    setTouchEnabled(false);
    if (m_onGo) {
        // The play screen leaves its machine its own way.
        m_onGo();
        return;
    }
    DataCenter& data = *DataCenter::SharedDataCenter();
    // The resets come before saveAllToXml so that the save runs on the cleared state.
    data.cleanLastWin();
    data.setCurrSpinMode(SPIN_MODE_NORMAL);
    data.saveAllToXml();
    CsvUtil::sharedCsvUtil()->clearCsvLevelInfo();
    GameLineLogic::SharedLineInfo()->gameOverBackHomeClear();
    eng::Director::getInstance()->replaceScene(TreasureLayer::scene());
}
