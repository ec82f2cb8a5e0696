// Stands in for a dialog the map opens that comes later (the coin store from
// an early opening, the download dialog, ...): the shared placeholder panel
// (PlaceholderLayer) saying what would open and with what. Return and
// Escape close it; it also keeps the mouse wheel from the map beneath.
#pragma once
#include <string>

#include "frame/PlaceholderLayer.h"
#include "scene/MouseWheel.h"

class LobbyPlaceholder : public PlaceholderLayer, public eng::WheelDelegate {
public:
    // Over the map's dialogs (-140) and the overlay's menus (-190).
    static constexpr int kTouchPriority = PlaceholderLayer::kTouchPriority;

    static LobbyPlaceholder* create(const std::string& what, int page);
    const char* getClassName() const override { return "LobbyPlaceholder"; }

    const std::string& getWhat() const { return getTargetName(); }
    int getPage() const { return m_page; }
    static std::string titleOf(const std::string& what, int page);

    void onEnter() override;
    void onExit() override;
    bool wheelScrolled(eng::Vec2, float, float) override { return true; }

private:
    int m_page = 0;
};
