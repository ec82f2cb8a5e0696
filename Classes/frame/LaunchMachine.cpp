/*
 * Holds one machine name asked for at launch and turns it into a running play screen. open() first
 * gives way to a waiting bonus request, then sends names with the classic prefix to openClassic()
 * and the rest through MachineOpener. Both routes set the go-screen in Config before they replace
 * the running scene. A route that fails posts a lobby notice and returns false, on which
 * LoadingLayer carries on to the lobby.
 */
#include "frame/LaunchMachine.h"

#include "base/Log.h"
#include "classic/ClassicalMainLayer.h"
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
    // A bonus request wins over a machine request. The machine name is dropped here too, so a
    // later open() cannot find it.
    if (!LaunchBonus::requested().empty()) {
        pending().clear();
        return LaunchBonus::open(services);
    }
    // Copied before the clear, because pending() hands out a reference and the name is still
    // needed for the messages below.
    std::string name = pending();
    pending().clear();
    if (name.empty()) return false;
    if (name.rfind(kClassicPrefix, 0) == 0) return openClassic(services, name);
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

int LaunchMachine::classicModel(const std::string& name) {
    if (name.rfind(kClassicPrefix, 0) != 0) return -1;
    const std::string n = name.substr(std::string(kClassicPrefix).size());
    // These checks must come before std::stoi, which throws on text without a number. "classic:10"
    // passes and gives 10, while "classic:", "classic:-1" and "classic:100" all give -1.
    if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int model = std::stoi(n);
    return Config::getFileNameByMode(model).empty() ? -1 : model;
}

bool LaunchMachine::openClassic(SlotServices& services, const std::string& name) {
    const int model = classicModel(name);
    if (model < 0) {
        eng::log::error("--machine: no classic model \"%s\" (classic:0 to classic:10); staying in the lobby",
                        name.c_str());
        LobbyNotice::post("There is no machine called " + name + ".");
        return false;
    }
    return openClassicModel(services, model);
}

bool LaunchMachine::openClassicModel(SlotServices& services, int model) {
    Config& config = services.config();
    config.setEnumGameMode(GAME_MODE_CLASSICAL);
    config.setEnumClassicalGameMode(model);
    config.setCurrGoScreen(TAG_SCREEN_GAME);
    eng::Scene* scene = ClassicalMainLayer::scene();
    // A scene without children counts as a failure too, since it would show nothing.
    if (!scene || scene->getChildren().empty()) {
        eng::log::error("--machine: classic model %d cannot be opened; staying in the lobby", model);
        LobbyNotice::post(GameScene::cannotOpenText(Config::getFileNameByMode(model)));
        // MainMenuScene::init() chooses its lobby by this mode, so leaving it at classical would
        // keep the video lobby from being built.
        config.setEnumGameMode(GAME_MODE_VIDEO);
        config.setCurrGoScreen(TAG_SCREEN_MAP);
        return false;
    }
    eng::Director::getInstance()->replaceScene(scene);
    eng::log::info("--machine: opening classic model %d", model);
    return true;
}
