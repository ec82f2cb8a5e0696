#include "frame/GameScene.h"

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"

GameScene* GameScene::create() { return eng::createAutoreleased<GameScene>(); }

bool GameScene::init() {
    if (!eng::Scene::init()) return false;
    std::string file = CsvUtil::sharedCsvUtil()->getCsvLevelInfoSlotGameUI();
    if (file.empty()) {
        eng::log::error("GameScene: the current level names no game-screen layout");
        return true;
    }
    // The play screen's own layer registers here once it exists; until then
    // the layout's root is a plain layer.
    loadGameLayout(file, "game_screen", eng::LayerLoader::create());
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
    m_gameLayer = root;
    addChild(root);
    return true;
}
