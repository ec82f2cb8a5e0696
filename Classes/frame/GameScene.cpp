/*
 * Builds the play scene from the layout that the current level names. init() checks that there is
 * a name, then loadGameLayout() registers the loader, reads the node graph and adds its root to
 * the scene. If either step fails, init() posts a lobby notice and returns false.
 */
#include "frame/GameScene.h"

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "frame/LobbyNotice.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "play/GameMainLayer.h"

GameScene* GameScene::create() { return eng::createAutoreleased<GameScene>(); }

std::string GameScene::cannotOpenText(const std::string& machine) {
    return (machine.empty() ? std::string("This machine") : machine) +
           " cannot be opened right now. Please try another one.";
}

bool GameScene::init() {
    if (!eng::Scene::init()) return false;
    const CsvLevelsInfo& level = CsvUtil::sharedCsvUtil()->levelInfo();
    if (level.sSlotGameUI.empty()) {
        eng::log::error("GameScene: the current level names no game-screen layout");
        LobbyNotice::post(cannotOpenText(level.sLevelName));
        return false;
    }
    if (!loadGameLayout(level.sSlotGameUI, GameMainLayer::kLoaderName,
                        eng::ClassNodeLoader<GameMainLayer, eng::LayerLoader>::create())) {
        LobbyNotice::post(cannotOpenText(level.sLevelName));
        return false;
    }
    return true;
}

bool GameScene::loadGameLayout(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader(loaderName, loader);
    eng::LayoutReader reader(library);
    eng::Node* root = reader.readNodeGraphFromFile(file, this);
    if (!root) {
        eng::log::error("GameScene: \"%s\" gave no node", file.c_str());
        return false;
    }
    // Set only once a root exists, so after a failed read getGameLayer() on a new scene still
    // returns null.
    m_gameLayer = root;
    addChild(root);
    return true;
}
