/*
 * Carries out each way off the lobby map, so that its callers need not know the steps. Scene
 * changes first record their target in the shared data and then go through the transition scene.
 * Dialogs are added over a given parent, or over the running scene, with their tag as the guard
 * against a second copy.
 */
#include "lobby/LobbyRoutes.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/GameScene.h"
#include "frame/LobbyNotice.h"
#include "frame/TransitionLayer.h"
#include "lobby/ComingSoonLayer.h"
#include "lobby/DownloadLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/UnlockLayer.h"
#include "outcome/MachineOpener.h"
#include "outcome/SlotServices.h"
#include "rewards/CoinStoreLayer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
eng::Node* parentOr(eng::Node* parent) { return parent ? parent : eng::Director::getInstance()->getRunningScene(); }

// Adds the dialog unless one with its tag is already there.
template <class Make>
void showOnce(eng::Node* parent, int tag, Make make) {
    parent = parentOr(parent);
    // The tag is tested before make() runs, so a repeated request builds nothing. A null parent
    // here means that no scene is running.
    if (!parent || parent->getChildByTag(tag)) return;
    if (eng::Node* dialog = make()) {
        parent->addChild(dialog, LobbyDialogLayer::kZOrder, tag);
        eng::recordEvent("lobby_dialog", nlohmann::json{{"name", dialog->getClassName()}});
    }
}
}  // namespace

bool LobbyRoutes::openMachine(int tag) {
    SlotServices& services = SlotServices::shared();
    const std::string name = services.data().getCsvNameByTag(tag, true, false);
    // Everything that can fail happens here, before the target screen is set; a failed opening
    // leaves the lobby as it was.
    const MachineOpener::Result r = MachineOpener::open(services, name);
    if (!r.opened()) {
        eng::log::error("lobby: level tag %d: %s; staying in the lobby", tag, r.sError.c_str());
        LobbyNotice::post(GameScene::cannotOpenText(r.sTheme.empty() ? "This machine" : r.sTheme));
        return false;
    }
    services.config().setCurrGoScreen(TAG_SCREEN_GAME);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
    eng::log::info("lobby: opening %s (level tag %d)", r.sTheme.c_str(), r.iTag);
    return true;
}

void LobbyRoutes::showMapPage(int page) {
    // Page and target screen must be stored before the scene is replaced, because the transition
    // scene is handed neither of them.
    DataCenter::SharedDataCenter()->setMapLayerType(page);
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
}

void LobbyRoutes::goCurrentLevel() {
    DataCenter* data = DataCenter::SharedDataCenter();
    const int tag = data->getBigLevelTagForCurrLevelIdx();
    const LEVEL_DOWNLOAD_STATUS status = data->getDownloadStatusForTag(tag, false);
    // Only a ready level is opened. With nothing downloaded a download starts first; for each
    // other status the lobby just moves to the level's page.
    if (status == DOWNLOAD_STATUS_READY) {
        // The level is marked as the touched one before it opens, as a press on the map would
        // leave it.
        data->setCurrTouchLevelIdxTag(tag, false);
        openMachine(tag);
        return;
    }
    if (status == DOWNLOAD_STATUS_NONE) startDownload(tag);
    showMapPage(data->getMapIdxForLevelIdxTag(tag));
}

void LobbyRoutes::startDownload(int tag) { DownloadResourceClass::shared()->requestLevel(tag); }

void LobbyRoutes::showDownloadDialog(eng::Node* parent) {
    showOnce(parent, DownloadLayer::kTag, [] { return DownloadLayer::create(nullptr); });
}

void LobbyRoutes::countAdOpportunity() {
    eng::log::info("lobby: interstitial opportunity (appAdsLaunchedTimes 3, 0); no ads controller yet");
}

void LobbyRoutes::showUnlockDialog(eng::Node* parent) {
    showOnce(parent, kUnlockTag, [] { return UnlockLayer::create(nullptr); });
}

void LobbyRoutes::showComingSoon(eng::Node* parent) {
    showOnce(parent, kComingSoonTag, [] { return ComingSoonLayer::create(nullptr); });
}

void LobbyRoutes::openStore(int page, eng::Node* parent) {
    parent = parentOr(parent);
    // With neither a parent nor a running scene the request is dropped.
    if (parent) CoinStoreLayer::open(parent, page);
}

