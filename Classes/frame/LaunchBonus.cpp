/*
 * Opens a requested bonus game on top of a play screen. The request functions only store a theme
 * and a bet index in function-local statics, so they must run before open(). open() uses up the
 * theme, opens a machine, applies the bet and replaces the running scene; a scheduled callback
 * then waits for the GameScene and pushes the bonus scene over it.
 */
#include "frame/LaunchBonus.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Ref.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusLauncher.h"
#include "bonus/models/BonusCatalogue.h"
#include "data/DataCenter.h"
#include "frame/GameScene.h"
#include "frame/LobbyNotice.h"
#include "frame/TransitionLayer.h"
#include "outcome/MachineOpener.h"
#include "outcome/SlotServices.h"
#include "play/GameMainLayer.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"
#include "symbols/Config.h"

namespace {
std::string& pendingTheme() {
    static std::string name;
    return name;
}
int& pendingBet() {
    // -1 means no bet index was requested, and open() then leaves the last bet index alone.
    static int index = -1;
    return index;
}
// The scheduler's handle for the wait until the play screen is up.
class Waiter : public eng::Ref {};
// Scheduling and unscheduling must name the same target, so one Waiter is kept for the whole run.
Waiter& waiter() {
    static Waiter* w = new Waiter();
    return *w;
}
constexpr const char* kFallbackMachine = "Tamboro";
}  // namespace

void LaunchBonus::request(const std::string& theme) { pendingTheme() = theme; }
// The reference is to the stored string itself, so it reads empty once open() has taken the
// request.
const std::string& LaunchBonus::requested() { return pendingTheme(); }
void LaunchBonus::requestBetIndex(int index) { pendingBet() = index; }

std::string LaunchBonus::machineFor(const std::string& theme) {
    return MachineOpener::findTag(SlotServices::shared().data(), theme) != 0 ? theme : kFallbackMachine;
}

bool LaunchBonus::open(SlotServices& services) {
    // Copied before the clear, so the request is spent even if a check below fails; another open()
    // without a new request returns false.
    const std::string theme = pendingTheme();
    pendingTheme().clear();
    if (theme.empty()) return false;
    if (!BonusCatalogue::find(theme)) {
        eng::log::error("--bonus: no bonus game for theme \"%s\"; staying in the lobby", theme.c_str());
        LobbyNotice::post("There is no bonus game called " + theme + ".");
        return false;
    }
    const std::string machine =
        MachineOpener::findTag(services.data(), theme) != 0 ? theme : std::string(kFallbackMachine);
    if (machine != theme)
        eng::log::info("--bonus: %s has no machine of its own; its game plays at %s's bets and lines", theme.c_str(),
                       machine.c_str());
    const MachineOpener::Result r = MachineOpener::open(services, machine);
    if (r.status != MachineOpener::Status::Opened) {
        eng::log::error("--bonus: %s; staying in the lobby", r.sError.c_str());
        LobbyNotice::post(GameScene::cannotOpenText(r.sTheme));
        return false;
    }
    const int bets = static_cast<int>(services.config().getBetCoinNum().size());
    if (pendingBet() >= 0) {
        // With 5 bets the range is 0 to 4, so index 9 becomes 4. std::max keeps the upper bound at
        // 0 for an empty list, as std::clamp needs it no lower than the lower bound.
        const int i = std::clamp(pendingBet(), 0, std::max(0, bets - 1));
        if (i != pendingBet())
            eng::log::error("--bet-index %d is outside the bet list (0..%d); %d is used", pendingBet(), bets - 1, i);
        services.data().setLastBetValueIdx(i);
    }
    services.config().setCurrGoScreen(TAG_SCREEN_GAME);
    eng::Director* director = eng::Director::getInstance();
    director->replaceScene(TransitionLayer::scene());
    eng::log::info("--bonus: opening %s, then its bonus game", r.sTheme.c_str());
    // Once the play screen runs, the game opens over it.
    director->getScheduler()->schedule(
        &waiter(), "open_bonus",
        [&services, theme](float) {
            eng::Director* d = eng::Director::getInstance();
            // While another scene is running, the callback stays scheduled and looks again on its
            // next call.
            if (!dynamic_cast<GameScene*>(d->getRunningScene())) return;
            // Unscheduled before anything is opened, so the bonus scene is pushed at most once per
            // request.
            d->getScheduler()->unschedule(&waiter(), "open_bonus");
            // The play screen credits the prize when the game returns.
            services.config().setCurrGoScreen(TAG_SCREEN_BONUS);
            services.data().m_iBonusGameWin = 0;
            eng::Scene* scene = BonusLauncher::sceneFor(theme, BonusContext::from(services));
            if (!scene) {
                // Without a bonus scene the player stays on the play screen, so the current screen
                // is set back to match.
                services.config().setCurrGoScreen(TAG_SCREEN_GAME);
                return;
            }
            eng::log::info("--bonus: the %s bonus game opens", theme.c_str());
            if (auto* game = dynamic_cast<GameScene*>(d->getRunningScene()))
                if (auto* screen = dynamic_cast<GameMainLayer*>(game->getGameLayer())) screen->expectBonusReturn();
            d->pushScene(scene);
        },
        0, eng::kRepeatForever, 0.5f, false);
    return true;
}
