#include "frame/LaunchMachine.h"

#include <strings.h>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/GameScene.h"
#include "frame/LobbyNotice.h"
#include "frame/TransitionLayer.h"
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
    DataCenter* data = DataCenter::SharedDataCenter();
    // Tags beyond the table give no name; the first tag of a theme wins.
    for (int tag = 1; tag <= 64; ++tag) {
        std::string name = data->getCsvNameByTag(tag, true, false);
        if (!name.empty() && strcasecmp(name.c_str(), themeName.c_str()) == 0) return tag;
    }
    return 0;
}

bool LaunchMachine::open() {
    std::string name = pending();
    pending().clear();
    if (name.empty()) return false;
    int tag = findTag(name);
    if (tag == 0) {
        eng::log::error("--machine: no video machine is called \"%s\"; staying in the lobby", name.c_str());
        LobbyNotice::post("There is no machine called " + name + ".");
        return false;
    }
    DataCenter* data = DataCenter::SharedDataCenter();
    std::string theme = data->getCsvNameByTag(tag, false, false);
    data->setCurrTouchLevelIdxTag(tag, false);
    if (!CsvUtil::sharedCsvUtil()->getCsvForPayoutCtrlOpenLevel(theme)) {
        eng::log::error("--machine: %s has no usable machine file; staying in the lobby", theme.c_str());
        LobbyNotice::post(GameScene::cannotOpenText(theme));
        return false;
    }
    Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_GAME);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
    eng::log::info("--machine: opening %s (level tag %d)", theme.c_str(), tag);
    return true;
}
