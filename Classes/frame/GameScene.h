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
    // Null when the current level names no play layout or its layout gives
    // no node (logged, and a lobby notice says so): the caller goes back to
    // the lobby rather than show an empty screen.
    static GameScene* create();
    bool init() override;
    const char* getClassName() const override { return "GameScene"; }

    // Loads the layout with `loader` registered as `loaderName`, keeps the
    // root and adds it; false when the file yields no node.
    bool loadGameLayout(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader);
    eng::Node* getGameLayer() const { return m_gameLayer; }

    // The lobby notice for a machine that cannot be opened.
    static std::string cannotOpenText(const std::string& machine);

private:
    eng::Node* m_gameLayer = nullptr;
};
