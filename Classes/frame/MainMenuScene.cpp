/*
 * Assembles the lobby scene from layout files. In video mode the map page stored in DataCenter
 * selects the background, the level layer and the music, and the two layers go into linked scroll
 * views; in other modes a single classic scroll layer takes their place. The fixed overlay and the
 * notice layer are added last, to lie on top. A layout that fails to load leaves its pointer null,
 * and the rest of the lobby is still built. Dialog notifications are heard only between onEnter()
 * and onExit().
 */
#include "frame/MainMenuScene.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/LobbyNotice.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "base/NotificationCenter.h"
#include "layout/NodeLoader.h"
#include "lobby/CMainMenuSceneScrollLayer.h"
#include "lobby/DDScrollViewLayer.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/MainMenuSceneBg.h"
#include "lobby/MainMenuSceneFixLayer.h"
#include "lobby/MainMenuSceneScrollLayer.h"
#include "symbols/Config.h"

namespace {
constexpr const char* kLightningSound = "sound_lightnimg.mp3";
constexpr int kLightningPage = 3;
}  // namespace

MainMenuScene::PageFiles MainMenuScene::pageFiles(int page) {
    if (page < 0 || page >= kPageCount) {
        eng::log::error("======MainMenuScene error!!!");
        return {};
    }
    // Pages count from 0 but the files from 1: page 0 loads "MainMenuSceneScrollLayer1.ccbi" and
    // "MainMenuSceneBg1.ccbi". Only page 2 has music of its own.
    std::string n = std::to_string(page + 1);
    return {"MainMenuSceneScrollLayer" + n + ".ccbi", "MainMenuSceneBg" + n + ".ccbi",
            page == 2 ? "sound_map_bgm3.mp3" : "sound_map_bgm1.mp3"};
}

MainMenuScene* MainMenuScene::create() { return eng::createAutoreleased<MainMenuScene>(); }

eng::Node* MainMenuScene::loadLayout(const std::string& file, const std::string& loaderName,
                                     eng::NodeLoader* loader) {
    // pageFiles() gives empty names for a page out of range; that is already logged, so no second
    // error is written here.
    if (file.empty()) return nullptr;
    // Each call makes its own library, so the loader registered here serves this one file.
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader(loaderName, loader);
    eng::LayoutReader reader(library);
    eng::Node* root = reader.readNodeGraphFromFile(file, this);
    if (!root) eng::log::error("MainMenuScene: \"%s\" gave no node", file.c_str());
    return root;
}

bool MainMenuScene::init() {
    if (!eng::Scene::init()) return false;
    // In the other branch no page music is started, and the background and both scroll views stay
    // null.
    if (Config::SharedConfig()->getEnumGameMode() == GAME_MODE_VIDEO) {
        buildVideoLobby();
    } else {
        m_scrollLayer = CMainMenuSceneScrollLayer::addTo(this);
    }
    // The result is not checked: without the overlay the lobby still opens, and loadLayout() has
    // logged the failure.
    loadFixLayer(MainMenuSceneFixLayer::kLayout, MainMenuSceneFixLayer::kLoaderName,
                 eng::ClassNodeLoader<MainMenuSceneFixLayer, eng::LayerLoader>::create());
    if ((m_notice = LobbyNotice::create())) addChild(m_notice, LobbyNotice::kZOrder);
    return true;
}

void MainMenuScene::buildVideoLobby() {
    int page = DataCenter::SharedDataCenter()->getMapLayerType();
    PageFiles files = pageFiles(page);
    // For a page out of range the music is left as it was.
    if (!files.music.empty()) SoundEffectControl::SharedSoundEffectControl()->playBackgroudMusic(files.music);

    m_background = loadLayout(files.backgroundLayout, "main_menu_scene_bg",
                              eng::ClassNodeLoader<MainMenuSceneBg, eng::LayerLoader>::create());
    m_scrollLayer = loadLayout(files.scrollLayout, "main_menu_scene_scroll_layer",
                               eng::ClassNodeLoader<MainMenuSceneScrollLayer, eng::LayerLoader>::create());

    // The width sets the background's pace below: a level layer 4000 wide gives a touch scale of
    // 0.25.
    float scrollWidth = m_scrollLayer ? m_scrollLayer->getContentSize().width : 0;
    if (m_background) {
        // The background enters the scene as the container of this view, so it is not added to the
        // scene itself.
        DDScrollViewLayer* view = DDScrollViewLayer::create();
        view->setContainer(m_background, TAG_Direction_Horizontal);
        view->setScrollLayerWidth(m_background->getContentSize().width);
        // The background follows the foreground at its own pace (parallax);
        // a level layer without width leaves it still rather than dividing by 0.
        view->setTouchScale(scrollWidth > 0 ? 1000.0f / scrollWidth : 0.0f);
        addChild(view);
        m_backgroundView = view;
    }
    // This view comes after the background's, so that it is drawn above it and can be given it as
    // partner. The partner is null when the background did not load.
    if (m_scrollLayer) {
        DDScrollViewLayer* view = DDScrollViewLayer::create();
        view->setContainer(m_scrollLayer, TAG_Direction_Horizontal);
        view->setScrollLayerWidth(scrollWidth);
        // The wheel and the keys move the background along, as a finger does.
        view->setParallaxPartner(m_backgroundView);
        addChild(view);
        m_mapView = view;
    }

    // Two interleaved series of thunder: the first sounds at about 1 s and 9.67 s, the second at
    // about 5.5 s and 14.17 s, each then repeating every 8.67 s.
    if (page == kLightningPage) {
        scheduleOnce(&MainMenuScene::playSoundLightningOne, kFirstLightningDelay);
        scheduleOnce(&MainMenuScene::playSoundLightningTwo, kSecondLightningDelay);
    }
}

void MainMenuScene::onEnter() {
    eng::Scene::onEnter();
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // The callbacks capture this scene, so onExit() has to remove them before the scene can go
    // away. Adding them on entry keeps the two calls paired if the scene is entered again.
    nc->addObserver(this, "unlock_new_level", [this](eng::Ref*) { LobbyRoutes::showUnlockDialog(this); });
    nc->addObserver(this, "comingsoonlayer", [this](eng::Ref*) { LobbyRoutes::showComingSoon(this); });
}

void MainMenuScene::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Scene::onExit();
}

bool MainMenuScene::loadFixLayer(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader) {
    eng::Node* root = loadLayout(file, loaderName, loader);
    if (!root) return false;
    // Set only on success, so a failed load keeps the earlier overlay pointer.
    m_fixLayer = root;
    addChild(root);
    return true;
}

void MainMenuScene::playSoundLightningOne(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kLightningSound);
    // The one-off call plays the first strike and then starts the repeating timer, whose first
    // call comes a full interval later.
    schedule(&MainMenuScene::playSoundOneLightning, kLightningInterval);
}

void MainMenuScene::playSoundLightningTwo(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kLightningSound);
    // The second series repeats through a method of its own, so its timer stays apart from the
    // first one's.
    schedule(&MainMenuScene::playSoundTwoLightning, kLightningInterval);
}

void MainMenuScene::playSoundOneLightning(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kLightningSound);
}

void MainMenuScene::playSoundTwoLightning(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kLightningSound);
}
