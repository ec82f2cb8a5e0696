/*
 * Opens a scene with a panel and brings both ways of closing it, the player's and the timer's, to
 * one leave(). The first call to leave() records the end and starts waiting for the scene to be on
 * top; later calls do nothing.
 */
#include "bonus/BonusPlaceholderGame.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/BonusContext.h"
#include "data/DataCenter.h"
#include "frame/PlaceholderLayer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

eng::Scene* BonusPlaceholderGame::scene(const std::string& theme, const std::string& gameClass,
                                        const BonusContext& services) {
    auto* layer = new BonusPlaceholderGame(theme, services);
    if (!layer->initWith(gameClass)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

bool BonusPlaceholderGame::initWith(const std::string& gameClass) {
    if (!eng::Layer::init()) return false;
    setName("bonus_placeholder");
    // The win is zeroed at opening, so it already reads 0 however the panel closes.
    m_s.data.m_iBonusGameWin = 0;
    eng::log::warning("bonus game of %s (%s) is not built yet: a stand-in opens and pays 0", m_theme.c_str(),
                      gameClass.c_str());
    m_panel = PlaceholderLayer::create("bonus_game", m_theme + " Bonus Game",
                                       {{"theme", m_theme}, {"game", gameClass}, {"prize", 0}});
    if (m_panel) {
        m_panel->setOnClose([this] {
            // Forgetting the panel here sends a later timer straight to leave() instead of to a
            // closed panel.
            m_panel = nullptr;
            leave();
        });
        addChild(m_panel);
    }
    scheduleOnce(
        "close",
        [this](float) {
            if (m_panel)
                m_panel->close();
            else
                leave();
        },
        kSelfCloseSeconds);
    return true;
}

void BonusPlaceholderGame::leave() {
    if (m_left) return;
    m_left = true;
    if (eng::isRecording())
        eng::recordEvent("bonus_over", nlohmann::json{{"theme", m_theme}, {"prize", 0}, {"placeholder", true}});
    schedule(
        "leave",
        [this](float) {
            eng::Director* d = eng::Director::getInstance();
            // popScene takes off whatever scene is running, so the pop waits until that is this
            // layer's own scene, and the check repeats until then.
            if (d->getRunningScene() != getParent()) return;
            unschedule("leave");
            d->popScene();
        },
        0);
}
