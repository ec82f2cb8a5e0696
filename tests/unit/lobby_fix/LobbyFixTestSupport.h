// Shared set-up of the lobby overlay tests: one player store for the whole
// process (the game's singletons keep it), the packaged assets, a fixed
// clock that moves with the frames, and a lobby with only its overlay.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "frame/LayoutDialog.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoaderLibrary.h"
#include "lobby/MainMenuSceneFixLayer.h"
#include "nodes/LabelProtocol.h"
#include "nodes/MenuItem.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "rewards/DailyRewardLayer.h"
#include "rewards/models/RollReward.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"

namespace lobby_test {

namespace fs = std::filesystem;

// Rebuilds the director, the fixed clock, the audio hooks and the player's values around each
// test, because the singletons behind them outlive a single fixture. A test then calls openLobby,
// which reads the overlay from its layout into a running scene, and drives it with frames, key,
// tap or press. Frames run the main loop first and move the clock and the game time afterwards.
// The helpers that read the overlay, such as button and countdown, need openLobby to have
// succeeded first.
constexpr float kStep = 1.0f / 60;
constexpr int64_t kT0 = 1'700'000'000;

class LobbyEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's directory; a
        // leftover directory under the same id is emptied first.
        dir = fs::temp_directory_path() / ("tamboro_lobby_fix_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::FileUtils::getInstance().setWritablePath((dir / "data").string());
        eng::FileUtils::getInstance().putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        // Comes after the writable path has been set, so the store is not reset while the path
        // still points elsewhere.
        eng::KeyValueStore::resetInstance();
        // The loading screen loads the overlay's sheet.
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("FixLayer.plist");
    }
    void TearDown() override {
        // The fixture leaves the clock fixed at kT0 after each test, so system time returns only
        // here, once the whole run is over.
        eng::Clock::useSystem();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Labels' text, "" for anything else.
inline std::string textOf(eng::Node* n) {
    // A null node also ends up as the empty string, because dynamic_cast of null gives null.
    auto* l = dynamic_cast<eng::LabelProtocol*>(n);
    return l ? l->getString() : std::string();
}

// Every dialog (options, quit, rating) under `root`, depth first.
inline void collectDialogs(eng::Node* root, std::vector<LayoutDialog*>& out) {
    // A match is added before its children and the walk still goes below it, so nested dialogs are
    // listed too, the outer one first. The root itself must not be null.
    if (auto* p = dynamic_cast<LayoutDialog*>(root)) out.push_back(p);
    for (eng::Node* c : root->getChildren()) collectDialogs(c, out);
}

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the resolution is set, so that the setting lands on the director
        // the test will use.
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Clock::setFixed(kT0);
        // The lambda holds this fixture's address, so TearDown has to take it out again before the
        // fixture is destroyed.
        eng::Audio::getInstance().setTimeSource([this] { return gameTime; });
        eng::Audio::getInstance().clearRequests();
        // These three are static state of the layer and would otherwise carry over from one test
        // to the next.
        MainMenuSceneFixLayer::newSession();
        MainMenuSceneFixLayer::setFirstLobbyEntry(false);
        MainMenuSceneFixLayer::setAdCounter({});
        // A player whose first roll is behind them, with no daily reward due
        // and the roll ready.
        for (const char* key : {RollReward::kTimePassKey, RollReward::kBoostDayKey, RollReward::kIntroKey,
                                "fb_first_login", "google_first_login", "buy_something_success"})
            store().deleteValueForKey(key);
        store().setBoolForKey(RollReward::kFirstRollKey, true);
        // Reads the clock, so it has to follow setFixed above; the stored day is then the local
        // day of kT0.
        setDailyDue(false);
        setBalances("2000000", 10);
        data().setCurrLevelIdx(1);
    }
    void TearDown() override {
        // The director goes first, so the scene is taken down while the fixture's time source is
        // still in place.
        eng::Director::reset();
        eng::Audio::getInstance().setTimeSource({});
        MainMenuSceneFixLayer::setAdCounter({});
        eng::Clock::setFixed(kT0);
    }

    static DataCenter& data() { return *DataCenter::SharedDataCenter(); }
    // The daily reward was last collected yesterday (due) or today.
    static void setDailyDue(bool due) {
        // Only the day number is stored: if today is day N, a due reward stores N - 1 and a
        // collected one stores N.
        store().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()) - (due ? 1 : 0));
    }
    static eng::KeyValueStore& store() { return data().user().store(); }
    // Works through differences: the present total is subtracted to reach zero, then the wanted
    // amount is added. After a test that left 5000 coins, the total goes 5000, 0, 2000000. The
    // coin total is copied before it is subtracted, so the amount cannot change along with the
    // total.
    static void setBalances(const std::string& coins, long diamonds) {
        DataCenter& d = data();
        d.subTotalCoinNum(std::string(d.getTotalCoinNum()));
        d.addTotalCoinNum(coins);
        d.subTotalDiamondNum(d.getTotalDiamondNum());
        d.addTotalDiamondNum(diamonds);
        d.saveAllToXml();
    }

    // A lobby scene holding only the overlay, running.
    MainMenuSceneFixLayer* openLobby() {
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        // Registered before the file is read, so that the layout's root can be built as this class
        // and the cast below can succeed.
        lib->registerNodeLoader(MainMenuSceneFixLayer::kLoaderName,
                                eng::ClassNodeLoader<MainMenuSceneFixLayer, eng::LayerLoader>::create());
        eng::LayoutReader reader(lib);
        lobby = eng::Scene::create();
        // The result is null if the file gives no node or a root of another class; the scene then
        // runs without an overlay and the caller gets null.
        overlay =
            dynamic_cast<MainMenuSceneFixLayer*>(reader.readNodeGraphFromFile(MainMenuSceneFixLayer::kLayout, lobby));
        if (overlay) lobby->addChild(overlay);
        eng::Director* director = eng::Director::getInstance();
        // A director is started with runWithScene only once. A test that opens a second lobby, as
        // the log-in test does for each of its cases, has to replace the running scene.
        if (director->getRunningScene()) {
            director->replaceScene(lobby);
        } else {
            director->runWithScene(lobby);
        }
        // One frame lets the new scene take over before the caller touches the overlay.
        frames(1);
        return overlay;
    }

    // Game time and the wall clock move together, one fixed frame at a time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The loop runs on the time before the step: in the first frame gameTime is still 0,
            // and it becomes 1/60 only afterwards.
            eng::Director::getInstance()->mainLoop(kStep);
            eng::Clock::advance(kStep);
            gameTime += kStep;
        }
    }
    // Rounds to the nearest frame. As a float, kStep is slightly more than 1/60, so 0.7 seconds
    // gives just under 42 and plain truncation would run 41 frames.
    void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }

    void key(eng::KeyCode k) { eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(k); }
    // Both halves carry the same touch id, so the end belongs to the touch that began; no frame
    // passes between them.
    void tap(eng::Vec2 p) {
        eng::TouchDispatcher* t = eng::Director::getInstance()->getTouchDispatcher();
        t->touchBegan(7, p);
        t->touchEnded(7, p);
    }
    // The centre of a node on screen.
    static eng::Vec2 centreOf(eng::Node* n) {
        // Half the size is a point in the node's own space, so the conversion takes care of its
        // position, anchor and scale.
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A button of the overlay by its tag (the first found).
    eng::MenuItem* button(int tag) const { return findItem(overlay, tag); }
    static eng::MenuItem* findItem(eng::Node* root, int tag) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(root))
            if (item->getTag() == tag) return item;
        for (eng::Node* c : root->getChildren())
            if (eng::MenuItem* found = findItem(c, tag)) return found;
        return nullptr;
    }
    // Calls the overlay's handler directly rather than sending a touch, so the press does not
    // depend on what lies above the button. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void press(int tag) {
        eng::MenuItem* item = button(tag);
        ASSERT_NE(item, nullptr) << "no button with tag " << tag;
        overlay->buttonClicked(item);
    }
    // Searches the whole scene, not just the overlay, and gives an empty list before a lobby
    // exists.
    std::vector<LayoutDialog*> layoutDialogs() const {
        std::vector<LayoutDialog*> out;
        if (lobby) collectDialogs(lobby, out);
        return out;
    }
    // Looks at the overlay's direct children only, so a dialog nested deeper is not found.
    DailyRewardLayer* dailyDialog() const {
        if (!overlay) return nullptr;
        for (eng::Node* c : overlay->getChildren())
            if (auto* d = dynamic_cast<DailyRewardLayer*>(c)) return d;
        return nullptr;
    }
    // Counts the effects requested since the last clearRequests, which SetUp calls; each
    // comparison adds 0 or 1.
    int effects(const std::string& name) const {
        int n = 0;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            n += r.kind == eng::AudioRequest::Kind::Effect && r.name == name;
        return n;
    }
    std::string countdown() const { return textOf(overlay->getCountdownLabel()); }

    // Plain pointers that hold no reference: they stay good while the director keeps the scene,
    // and openLobby overwrites both.
    eng::Scene* lobby = nullptr;
    MainMenuSceneFixLayer* overlay = nullptr;
    double gameTime = 0;
};

}  // namespace lobby_test
