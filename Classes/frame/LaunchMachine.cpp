#include "frame/LaunchMachine.h"

#include "base/Log.h"
#include "frame/GameScene.h"
#include "frame/LaunchBonus.h"
#include "frame/LobbyNotice.h"
#include "frame/TransitionLayer.h"
#include "outcome/MachineOpener.h"
#include "outcome/SlotServices.h"
#include "scene/Director.h"
#include "symbols/Config.h"

namespace {
std::string& pending() {
    static std::string name;
    return name;
}
}  // namespace

void LaunchMachine::request(const std::string& themeName) { pending() = themeName; }

const std::string& LaunchMachine::requested() { return pending(); }

int LaunchMachine::findTag(const std::string& themeName) {
    return MachineOpener::findTag(SlotServices::shared().data(), themeName);
}

bool LaunchMachine::open() { return open(SlotServices::shared()); }

bool LaunchMachine::open(SlotServices& services) {
    if (!LaunchBonus::requested().empty()) {
        pending().clear();
        return LaunchBonus::open(services);
    }
    std::string name = pending();
    pending().clear();
    if (name.empty()) return false;
    const MachineOpener::Result r = MachineOpener::open(services, name);
    switch (r.status) {
        case MachineOpener::Status::UnknownName:
            eng::log::error("--machine: %s; staying in the lobby", r.sError.c_str());
            LobbyNotice::post("There is no machine called " + name + ".");
            return false;
        case MachineOpener::Status::Unplayable:
            eng::log::error("--machine: %s; staying in the lobby", r.sError.c_str());
            LobbyNotice::post(GameScene::cannotOpenText(r.sTheme));
            return false;
        case MachineOpener::Status::Opened:
            break;
    }
    services.config().setCurrGoScreen(TAG_SCREEN_GAME);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
    eng::log::info("--machine: opening %s (level tag %d)", r.sTheme.c_str(), r.iTag);
    return true;
}
