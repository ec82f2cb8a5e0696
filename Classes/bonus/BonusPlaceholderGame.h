// What a theme whose bonus game is not built yet opens: a panel naming the
// game to come, which closes by itself after a moment (or on OK), pays 0 and
// returns, so the spin's effects always go on.
#pragma once
#include <string>

#include "bonus/BonusContext.h"
#include "scene/Layer.h"

namespace eng {
class Scene;
}
class PlaceholderLayer;

class BonusPlaceholderGame : public eng::Layer {
public:
    static constexpr float kSelfCloseSeconds = 2.0f;
    static eng::Scene* scene(const std::string& theme, const std::string& gameClass, const BonusContext& services);
    const char* getClassName() const override { return "BonusPlaceholderGame"; }
    bool hasLeft() const { return m_left; }
    void leave();

private:
    BonusPlaceholderGame(std::string theme, const BonusContext& services) : m_theme(std::move(theme)), m_s(services) {}
    bool initWith(const std::string& gameClass);

    std::string m_theme;
    BonusContext m_s;
    PlaceholderLayer* m_panel = nullptr;
    bool m_left = false;
};
