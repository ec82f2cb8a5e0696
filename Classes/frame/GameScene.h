// Hosts the video-slot play screen: the node graph of the current level's
// game-screen layout.
#pragma once
#include <string>

#include "scene/Scene.h"

namespace eng {
class NodeLoader;
}

class GameScene : public eng::Scene {
public:
    static GameScene* create();
    bool init() override;
    const char* getClassName() const override { return "GameScene"; }

    // Loads the layout with `loader` registered as `loaderName`, keeps the
    // root and adds it; false when the file yields no node.
    bool loadGameLayout(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader);
    eng::Node* getGameLayer() const { return m_gameLayer; }

private:
    eng::Node* m_gameLayer = nullptr;
};
