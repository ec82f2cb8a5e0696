// In-process lobby sessions on the fixed step: one player store for the
// whole process (the game's singletons keep it), a lobby built on a chosen
// page for a chosen player, and taps, keys and the wheel as the backends
// give them.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "data/DataCenter.h"
#include "frame/LobbyNotice.h"
#include "frame/MainMenuScene.h"
#include "lobby/DDScrollViewLayer.h"
#include "lobby/MainMenuSceneFixLayer.h"
#include "lobby/MainMenuSceneScrollLayer.h"
#include "nodes/MenuItem.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "rewards/models/RollReward.h"
#include "scene/Director.h"
#include "scene/MouseWheel.h"
#include "scene/Scene.h"
#include "scene/Touch.h"
#include "scene/Transition.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "symbols/Config.h"

namespace lobby_test {

namespace fs = std::filesystem;
// One frame. The main loop and the clock both advance by it, so lengths in seconds become whole
// frames: 0.5 s is 30.
constexpr float kStep = 1.0f / 60;

class Environment : public ::testing::Environment {
public:
    // The process id in the folder name keeps test programs running side by side apart, and the
    // folder is emptied first in case an earlier process had the same id.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_lobby_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        eng::FileUtils::getInstance().setWritablePath((dir / "data").string());
        // As the game starts: downloads shadow the packaged files.
        eng::FileUtils::getInstance().putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        eng::KeyValueStore::resetInstance();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Each test starts from a reset Director and a player with 10 diamonds and no experience. The data
// centre, the config and the key-value store outlive a test, so SetUp writes the values the tests
// rely on and TearDown puts back the map page and the game mode.
class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        clock = 0;
        // Sound requests are stamped with the test's own clock, which effectTimes() reads back.
        // The lambda holds this, so TearDown has to replace it before the fixture is gone.
        eng::Audio::getInstance().setTimeSource([this] { return clock; });
        eng::Audio::getInstance().clearRequests();
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
        Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
        LobbyNotice::clearPending();
        data = DataCenter::SharedDataCenter();
        // Tags count from 1 up to and including the maximum. Big-level machines are marked as
        // downloaded, so no test has to wait for a download.
        for (int tag = 1; tag <= data->getMaxLevelIdxTag(); ++tag)
            if (data->isBigLevelTag(tag)) data->setDownloadStatusForTag(DOWNLOAD_STATUS_READY, tag, false);
        setDiamonds(10);
        data->setCurrLevelExper(0);
        MainMenuSceneScrollLayer::setPromotion({});
        // No daily reward or first-entry offer of the overlay opens over the map.
        eng::KeyValueStore::getInstance().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()));
        MainMenuSceneFixLayer::setFirstLobbyEntry(false);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::Audio::getInstance().setTimeSource({});
        data->setMapLayerType(0);
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
    }

    // The total is taken down by its own amount and then raised by n, so going from 10 to 99 is 10
    // - 10 + 99. Saving it makes stored("diamondNum") agree with the value in memory.
    void setDiamonds(long n) {
        data->subTotalDiamondNum(data->getTotalDiamondNum());
        data->addTotalDiamondNum(n);
        data->saveTotalDiamondNumToXml();
    }
    // Runs a lobby on `page` for a player at `level`.
    MainMenuScene* openLobby(int page, long level) {
        // Level and page have to be set before create(), because the lobby is built for them. The
        // single frame at the end puts the scene in place before a test touches it.
        data->setCurrLevelIdx(level);
        data->setMapLayerType(page);
        lobby = MainMenuScene::create();
        eng::Director::getInstance()->runWithScene(lobby);
        seconds(kStep);
        return lobby;
    }
    // Null until openLobby() has run, or when the scroll layer is of another class.
    MainMenuSceneScrollLayer* map() const {
        return lobby ? dynamic_cast<MainMenuSceneScrollLayer*>(lobby->getScrollLayer()) : nullptr;
    }

    void seconds(double s) {
        // Adding 0.5 before the cut to int rounds to the nearest frame, so 1.5 s gives 90. The
        // clock moves on after the frame, so a sound requested during a frame carries the time at
        // its start.
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            clock += kStep;
        }
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // A fade is written with both its scenes, as in "fade:TransitionLayer->MainMenuScene". A plain
    // Scene goes by the class of its first child, and keeps its own name when it has none.
    static std::string screenOf(eng::Scene* s) {
        if (!s) return "none";
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(s))
            return "fade:" + screenOf(fade->getOutScene()) + "->" + screenOf(fade->getInScene());
        std::string name = s->getClassName();
        if (name == "Scene" && !s->getChildren().empty()) return s->getChildren().front()->getClassName();
        return name;
    }
    static std::string screen() { return screenOf(running()); }
    // The screens shown frame by frame, each once, joined by ",".
    std::string journey(double s) {
        std::vector<std::string> seen;
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            seconds(kStep);
            // Just a repeat of the last entry is dropped, so a screen that is left and comes back
            // is listed again. The first sample is taken after one frame, not at the call.
            if (seen.empty() || seen.back() != screen()) seen.push_back(screen());
        }
        std::string out;
        for (const std::string& step : seen) out += (out.empty() ? "" : ",") + step;
        return out;
    }

    static eng::Vec2 centreOf(const eng::Node* n) {
        return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    }
    // A tap in the middle of a node, the map moved first to show it.
    void tap(eng::Node* n) {
        // ASSERT_NE leaves this helper alone: after a null node the calling test goes on, already
        // marked as failed.
        ASSERT_NE(n, nullptr);
        eng::Vec2 at = centreOf(n);
        const float width = eng::Director::getInstance()->getWinSize().width;
        if ((at.x < 0 || at.x > width) && lobby && lobby->getMapView()) {
            DDScrollViewLayer* view = lobby->getMapView();
            // Shifts the map by the distance from the node to the middle of the window. With a
            // width of 1370 and a node at x 1800 that is 685 - 1800 = -1115. The centre is then
            // measured again, not assumed.
            view->jumpTo(view->getTargetOffset() + width / 2 - at.x);
            at = centreOf(n);
        }
        tapAt(at);
    }
    // Began and ended come with no frame between them, so a tap takes no game time. Every touch
    // gets a new id.
    void tapAt(eng::Vec2 at) {
        eng::TouchDispatcher* td = eng::Director::getInstance()->getTouchDispatcher();
        const int id = ++touchId;
        td->touchBegan(id, at);
        td->touchEnded(id, at);
    }
    void drag(eng::Vec2 from, eng::Vec2 to, int frames) {
        eng::TouchDispatcher* td = eng::Director::getInstance()->getTouchDispatcher();
        const int id = ++touchId;
        td->touchBegan(id, from);
        // Runs a frame after each move, so the map sees the drag over time: 900 to 300 in 10
        // frames is 60 to the left per frame. The last move lands exactly on `to`.
        for (int i = 1; i <= frames; ++i) {
            td->touchMoved(id, {from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames});
            seconds(kStep);
        }
        td->touchEnded(id, to);
    }
    static void key(eng::KeyCode k) { eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(k); }
    static void wheel(float dy, eng::Vec2 at = {600, 400}) {
        eng::Director::getInstance()->getWheelDispatcher()->dispatchWheel(at, 0, dy);
    }
    // A key that is missing gives -1, which keeps it apart from a stored 0.
    static int stored(const char* key) { return eng::KeyValueStore::getInstance().getIntegerForKey(key, -1); }
    // The scene's child of that class, or null.
    template <class T>
    static T* childOf(eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Looks at direct children, as childOf() does, and counts classes derived from T too, so
    // LobbyDialogLayer stands for the map's different dialogs.
    template <class T>
    static int countOf(eng::Node* parent) {
        int n = 0;
        if (parent)
            for (eng::Node* c : parent->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    // One entry per request, in the order they were made since SetUp cleared the list; the size
    // tells how often the effect was asked for.
    std::vector<double> effectTimes(const std::string& name) const {
        std::vector<double> times;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            if (r.kind == eng::AudioRequest::Kind::Effect && r.name == name) times.push_back(r.time);
        return times;
    }

    DataCenter* data = nullptr;
    // Set by openLobby() alone. When a transition brings in a new lobby, a test has to point this
    // at running() before it uses map() again.
    MainMenuScene* lobby = nullptr;
    double clock = 0;
    int touchId = 0;
};

}  // namespace lobby_test
