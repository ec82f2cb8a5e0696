// The lobby: the map page's background and level layer, the page's music,
// and the fixed overlay on top.
#pragma once
#include <string>

#include "base/Ref.h"
#include "scene/Scene.h"

namespace eng {
class NodeLoader;
}
class LobbyNotice;
class DDScrollViewLayer;

class MainMenuScene : public eng::Scene {
public:
    static constexpr int kPageCount = 6;
    static constexpr float kFirstLightningDelay = 1.0f;
    static constexpr float kSecondLightningDelay = 5.5f;
    static constexpr float kLightningInterval = 8.67f;

    struct PageFiles {
        std::string scrollLayout;
        std::string backgroundLayout;
        std::string music;
    };
    // Empty names for a page outside the table (logged).
    static PageFiles pageFiles(int page);

    static MainMenuScene* create();
    bool init() override;
    const char* getClassName() const override { return "MainMenuScene"; }

    // Loads the overlay, keeps it and adds it on top; false if the file
    // yields no node.
    bool loadFixLayer(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader);
    eng::Node* getFixLayer() const { return m_fixLayer; }
    eng::Node* getBackgroundLayer() const { return m_background; }
    eng::Node* getScrollLayer() const { return m_scrollLayer; }
    // The scroll views of the map and of its background (null when their
    // layouts gave nothing).
    DDScrollViewLayer* getMapView() const { return m_mapView; }
    DDScrollViewLayer* getBackgroundView() const { return m_backgroundView; }
    // Shows the messages posted through LobbyNotice::post, above everything.
    LobbyNotice* getNotice() const { return m_notice; }

    // The map's dialogs open on notifications: "unlock_new_level" (a locked
    // machine pressed), "comingsoonlayer".
    void onEnter() override;
    void onExit() override;

    void playSoundLightningOne(float dt);
    void playSoundLightningTwo(float dt);
    void playSoundOneLightning(float dt);
    void playSoundTwoLightning(float dt);

private:
    eng::Node* loadLayout(const std::string& file, const std::string& loaderName, eng::NodeLoader* loader);
    void buildVideoLobby();

    eng::Node* m_fixLayer = nullptr;
    eng::Node* m_background = nullptr;
    eng::Node* m_scrollLayer = nullptr;
    DDScrollViewLayer* m_mapView = nullptr;
    DDScrollViewLayer* m_backgroundView = nullptr;
    LobbyNotice* m_notice = nullptr;
};
