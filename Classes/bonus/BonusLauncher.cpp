/*
 * Turns the current machine's theme into a running bonus scene. setCurrLevelBonusGame() clears the
 * last prize, asks sceneFor() for the scene and pushes it over the running one. The catalogue
 * decides whether a theme has a game at all, and the name tests then choose which class plays it.
 */
#include "bonus/BonusLauncher.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusEgptyGame.h"
#include "bonus/BonusJapanGame.h"
#include "bonus/BonusPlaceholderGame.h"
#include "bonus/BonusTamboroGame.h"
#include "bonus/CardGameLayer.h"
#include "bonus/EuropeBonusGame.h"
#include "bonus/ManiaGameLayer.h"
#include "bonus/TurnCoinLayer.h"
#include "bonus/models/BonusCatalogue.h"
#include "data/DataCenter.h"
#include "scene/Director.h"
#include "scene/Scene.h"

eng::Scene* BonusLauncher::sceneFor(const std::string& theme, const BonusContext& services) {
    // The catalogue is asked first, so a theme named below still opens nothing without a row
    // there.
    const BonusGameEntry* e = BonusCatalogue::find(theme);
    if (!e) {
        eng::log::error("no bonus game for theme \"%s\"", theme.c_str());
        return nullptr;
    }
    if (theme == "Tamboro") return BonusTamboroGame::scene(services);
    if (theme == "Egpyt") return BonusEgptyGame::scene(services);
    if (theme == "Japan") return BonusJapanGame::scene(services);
    if (theme == "China") return TurnCoinLayer::scene(services);
    if (theme == "Jungle") return ManiaGameLayer::scene(services);
    if (theme == "Zeus") return CardGameLayer::scene(services);
    if (theme == "Europe") return EuropeBonusGame::scene(services);
    // A theme with a row but no test above gets the placeholder, which takes its class name from
    // that row.
    return BonusPlaceholderGame::scene(theme, e->gameClass, services);
}

bool BonusLauncher::setCurrLevelBonusGame(const BonusContext& services) {
    DataCenter& data = services.data;
    data.m_iBonusGameWin = 0;
    const std::string theme = data.getcurrLevelCvsName();
    eng::Scene* scene = sceneFor(theme, services);
    // The prize is already 0 at this point, so a game that fails to open leaves no old amount
    // behind.
    if (!scene) return false;
    eng::log::info("bonus game of %s opens", theme.c_str());
    if (eng::isRecording()) eng::recordEvent("bonus_opened", nlohmann::json{{"theme", theme}});
    eng::Director::getInstance()->pushScene(scene);
    return true;
}
