#include "frame/LoadingLayer.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "bridge/PlatformService.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "frame/LaunchMachine.h"
#include "frame/MainMenuScene.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "lobby/PromotionConfig.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/KeyValueStore.h"
#include "rewards/models/RotaryTable.h"
#include "scene/Director.h"
#include "scene/Scene.h"

eng::Scene* LoadingLayer::scene() {
    eng::Scene* s = eng::Scene::create();
    if (LoadingLayer* layer = create()) s->addChild(layer);
    return s;
}

LoadingLayer* LoadingLayer::create() { return eng::createAutoreleased<LoadingLayer>(); }

bool LoadingLayer::init() {
    if (!eng::Layer::init()) return false;

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"DailyReward.plist", "FixLayer.plist", "Treasure.plist", "StoreLayer.plist"})
        frames.addSpriteFramesWithFile(sheet);

    eng::LayoutReader reader;
    if (eng::Node* root = reader.readNodeGraphFromFile("Loading.ccbi", this)) {
        eng::Size win = eng::Director::getInstance()->getWinSize();
        root->setPosition({win.width / 2, win.height / 2});
        addChild(root);
        // The hand-over to the lobby starts on the next frame and its fade
        // hides this screen within half a second: the bar fills well before
        // that, from where the layout starts it to where its resting
        // timeline holds it full.
        eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(root);
        if (anim && anim->hasSequenceNamed(kFilledTimeline)) {
            anim->runAnimationsForSequenceNamedTweenDuration(kFilledTimeline, kFillSeconds);
        } else {
            eng::log::error("LoadingLayer: \"Loading.ccbi\" has no timeline \"%s\"; the bar runs as the layout says",
                            kFilledTimeline);
        }
    } else {
        eng::log::error("LoadingLayer: \"Loading.ccbi\" gave no node; the loading screen stays empty");
    }

    const UserDataConfig& stored = UserDataCenter::ShareUserDataCenter()->record();
    updateStartupKeys(eng::Clock::now(), stored.iCurrentLevelNum, stored.lHasExperValue);
    // A rotary table visit that never came back leaves its stake here.
    RotaryTable::creditRecordedStake(*DataCenter::SharedDataCenter());

    scheduleOnce(&LoadingLayer::goMapLayer, 0);
    return true;
}

void LoadingLayer::updateStartupKeys(int64_t now, long storedLevel, long storedExperience) {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    int64_t firstInstall = store.getInt64ForKey("first_install_app", 0);
    if (firstInstall == 0) {
        store.setInt64ForKey("first_install_app", now);
        // Data from before this key existed: a returning player.
        if (storedLevel > 1 || storedExperience > 0) store.setBoolForKey("pass_three_day", true);
        store.flush();
    } else if (!store.getBoolForKey("pass_three_day") && now - firstInstall >= kThreeDaysSeconds) {
        store.setBoolForKey("pass_three_day", true);
        store.flush();
    }
}

void LoadingLayer::goMapLayer(float) {
    DataCenter::SharedDataCenter()->setMapLayerType(0);
    // Regular players also get the remote configuration push, which joins
    // with the level downloads.
    if (eng::KeyValueStore::getInstance().getBoolForKey("pass_three_day"))
        PromotionConfig::shared().startPushNewGame(PlatformService::shared().getCurrentMarket());
    if (LaunchMachine::open()) return;
    if (eng::Scene* lobby = MainMenuScene::create())
        eng::Director::getInstance()->replaceScene(lobby, kFadeSeconds);
}
