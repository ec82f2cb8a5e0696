/*
 * Asks whether to end the game and keeps a count of live dialogs so that a second create returns
 * null. Leaving goes through press in a fixed order: save, tell the platform, record, end the
 * director.
 */
#include "frame/QuitGameLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bridge/LobbyWaitTime.h"
#include "bridge/PlatformService.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "scene/Director.h"

int QuitGameLayer::s_open = 0;

QuitGameLayer* QuitGameLayer::create(eng::Node*) {
    if (isOpen()) return nullptr;
    auto* layer = new QuitGameLayer();
    if (!layer->init() || !layer->build(kLayout, kTouchPriority, {{"menu_btn", kMenuTouchPriority}})) {
        delete layer;
        return nullptr;
    }
    ++s_open;
    // Marks this layer as included in s_open. A layer deleted after a failed build also runs the
    // destructor; without the mark it would take the count to -1, and the next dialog would only
    // bring it to 0 and not count as open.
    layer->m_counted = true;
    layer->autorelease();
    eng::recordEvent("quit_dialog_shown", nlohmann::json::object());
    return layer;
}

QuitGameLayer::~QuitGameLayer() {
    if (m_counted) --s_open;
}

void QuitGameLayer::press(int tag) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_slots_click.mp3");
    if (tag == kStay) {
        close();
        return;
    }
    if (tag != kLeave) {
        eng::log::error("QuitGameLayer: no button with tag %d", tag);
        return;
    }
    // A second Leave before the game has ended would save and record the exit again.
    if (m_leaving) return;
    m_leaving = true;
    DataCenter& data = *DataCenter::SharedDataCenter();
    data.saveAllToXml();
    const int wait = LobbyWaitTime::secondsUntilFull();
    PlatformService::shared().sendGameExitFlag(wait);
    eng::recordEvent("game_quit", nlohmann::json{{"balance", data.getTotalCoinNum()},
                                                 {"diamonds", data.getTotalDiamondNum()},
                                                 {"wait", wait}});
    eng::Director::getInstance()->end();
}
