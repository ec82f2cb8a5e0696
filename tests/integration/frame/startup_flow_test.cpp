// Start-up keys, launch and background/foreground steps, the transition
// screen's routing, machine files that cannot be played, the lobby's page
// table, lightning and notices, and the touch shield, on the headless fixed
// step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/AppDelegate.h"
#include "frame/GameScene.h"
#include "frame/LoadingLayer.h"
#include "frame/LobbyNotice.h"
#include "frame/MainMenuScene.h"
#include "frame/SwallowTouchLayer.h"
#include "frame/TransitionLayer.h"
#include "layout/LayerLoader.h"
#include "lobby/MainMenuSceneFixLayer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "rewards/models/RollReward.h"
#include "scene/Director.h"
#include "scene/Transition.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "symbols/Config.h"

namespace fs = std::filesystem;

namespace {

// One frame of the simulated game. All times in these tests are whole numbers of such frames, so
// results do not depend on the speed of the computer.
constexpr float kStep = 1.0f / 60;

// One store for the whole process: the game's singletons keep pointers to it.
class FrameEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps test programs running at the same time from sharing a store.
        dir = fs::temp_directory_path() / ("tamboro_frame_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::FileUtils::getInstance().setWritablePath((dir / "data").string());
        // As the game starts: downloads shadow the packaged files.
        eng::FileUtils::getInstance().putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        // Comes after the writable path has been set, so that a store made before this point is
        // not kept for the tests.
        eng::KeyValueStore::resetInstance();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
// The initialiser runs before main, which registers the environment before any test starts.
// GoogleTest owns the object and deletes it, so nothing else may; the pointer only exists to make
// the call happen.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new FrameEnvironment);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director, audio, configuration and notice queue are shared by the whole process.
        // Whatever an earlier test left in them is cleared here, so that tests can run in any
        // order or alone.
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        clock = 0;
        // Audio requests are stamped with the test's own clock instead of real time, which is what
        // lets effectTimes compare them with exact seconds.
        eng::Audio::getInstance().setTimeSource([this] { return clock; });
        eng::Audio::getInstance().clearRequests();
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
        LobbyNotice::clearPending();
    }
    void TearDown() override {
        eng::Director::reset();
        // Observers and time sources set by a test refer to its locals or to this fixture, which
        // are gone before the next test starts.
        eng::KeyValueStore::setWriteObserver({});
        eng::Audio::getInstance().setTimeSource({});
    }
    void seconds(double s) {
        // Rounds to the nearest whole frame: 0.1 s gives 6.5 after the added half, cut to 6
        // frames, and kStep itself gives exactly 1. Less than half a frame runs nothing.
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            // Moved on after the frame, so a sound requested during a frame carries the time at
            // which that frame began.
            clock += kStep;
        }
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // The class of the running scene, or of its first child for the
    // layer-in-a-scene screens.
    static std::string screenOf(eng::Scene* s) {
        // Nothing running gives "none". A fade is described by its two scenes, each named by this
        // same function, for example "fade:LoadingLayer->MainMenuScene".
        if (!s) return "none";
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(s))
            return "fade:" + screenOf(fade->getOutScene()) + "->" + screenOf(fade->getInScene());
        std::string name = s->getClassName();
        // A plain Scene is only a wrapper, so its first child names the screen. Without children
        // it stays "Scene".
        if (name == "Scene" && !s->getChildren().empty()) return s->getChildren().front()->getClassName();
        return name;
    }
    static std::string screen() { return screenOf(running()); }
    // The screens shown frame by frame, each once.
    std::vector<std::string> journey(double s) {
        // Only repeats in a row are dropped; a screen that comes back later is listed again. The
        // first entry is the screen after the first frame, not the one before the call.
        std::vector<std::string> seen;
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            seconds(kStep);
            if (seen.empty() || seen.back() != screen()) seen.push_back(screen());
        }
        return seen;
    }
    std::vector<double> effectTimes(const std::string& name) const {
        // Covers everything since the last clearRequests, so the times are those of the current
        // test only.
        std::vector<double> times;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            if (r.kind == eng::AudioRequest::Kind::Effect && r.name == name) times.push_back(r.time);
        return times;
    }
    double clock = 0;
};

TEST_F(FrameTest, StartupKeysFollowFirstInstallAndTheThreeDayThreshold) {
    struct Case {
        const char* what;
        int64_t firstInstall;  // stored before the launch; 0 = never launched
        bool passBefore;
        int64_t now;
        long level, experience;
        int64_t firstInstallAfter;
        bool passAfter;
    };
    // Three days are 3 * 86400 = 259200 seconds. The rows with 259199 and 259200 sit on either
    // side of that limit and show that reaching it exactly already counts.
    const int64_t t0 = 1'700'000'000;
    // 2^32 cut to 32 bits is 0, the value that means "never launched". A narrowing anywhere on the
    // way would thus overwrite the stored install time and fail the last row.
    const int64_t after2038 = int64_t{1} << 32;  // 64-bit timestamps
    const Case cases[] = {
        {"first launch, new player", 0, false, t0, 1, 0, t0, false},
        {"first launch, stored level 2", 0, false, t0, 2, 0, t0, true},
        {"first launch, stored experience", 0, false, t0, 1, 5, t0, true},
        {"one second short of three days", t0, false, t0 + 259199, 1, 0, t0, false},
        {"exactly three days", t0, false, t0 + 259200, 1, 0, t0, true},
        {"already a regular", t0, true, t0 + 10, 1, 0, t0, true},
        {"after 2038", after2038, false, after2038 + 259200, 1, 0, after2038, true},
    };
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are written for every row, so no row depends on what the one before it left in
        // the shared store.
        store.setInt64ForKey("first_install_app", c.firstInstall);
        store.setBoolForKey("pass_three_day", c.passBefore);
        LoadingLayer::updateStartupKeys(c.now, c.level, c.experience);
        EXPECT_EQ(store.getInt64ForKey("first_install_app"), c.firstInstallAfter);
        EXPECT_EQ(store.getBoolForKey("pass_three_day"), c.passAfter);
    }
}

// The bar's fill node on the loading screen, null once it has gone.
eng::Node* loadingBar(eng::Node* n) {
    // Searches depth first and returns the first match. Null goes in and out, so the caller can
    // pass on a scene that may be missing.
    if (!n) return nullptr;
    if (n->getName() == "bar_fill") return n;
    for (eng::Node* c : n->getChildren())
        if (eng::Node* f = loadingBar(c)) return f;
    return nullptr;
}

TEST_F(FrameTest, TheLoadingBarIsFullBeforeTheFadeHidesTheLoadingScreen) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    seconds(kStep);
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr) << screen();
    // The bar belongs to the outgoing scene. The pointer is good only while the fade is running,
    // which is why the test asserts that again before using it.
    eng::Node* bar = loadingBar(fade->getOutScene());
    ASSERT_NE(bar, nullptr);
    const float empty = bar->getPosition().x;
    // The fade is half way (the screen black) at 0.5 s; the bar is full
    // well before, where its clip shows all of it.
    seconds(LoadingLayer::kFillSeconds + 2 * kStep);
    // Guards the bar pointer: had the fade ended, the loading screen and its bar could already be
    // gone. A failed ASSERT leaves the test before the bar is read.
    ASSERT_EQ(running(), fade);
    // The fill node slides rather than stretches. It starts more than 300 units to the left and is
    // full when its x reaches 0.
    EXPECT_LT(empty, -300);
    EXPECT_NEAR(bar->getPosition().x, 0, 0.5);
    // And the lobby comes as soon as before.
    seconds(LoadingLayer::kFadeSeconds - LoadingLayer::kFillSeconds);
    // By now the fade time and three more frames have passed: one at the start and two of slack
    // around the fill. The bar's animation must not delay the lobby beyond that.
    EXPECT_EQ(screen(), "MainMenuScene");
}

TEST_F(FrameTest, LaunchShowsTheLoadingScreenThenTheLobbyOnPageZero) {
    // Starts from page 4, so that finding page 0 after the launch shows that the launch sets it.
    DataCenter::SharedDataCenter()->setMapLayerType(4);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(eng::Director::getInstance()->getWinSize().height, 768);
    // The loading screen hands over at once, through a 1 s fade.
    EXPECT_EQ(journey(1.5), (std::vector<std::string>{"fade:LoadingLayer->MainMenuScene", "MainMenuScene"}));
    EXPECT_EQ(DataCenter::SharedDataCenter()->getMapLayerType(), 0);
    std::vector<std::string> music;
    for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
        if (r.kind == eng::AudioRequest::Kind::Music) music.push_back(r.name);
    // Exactly one music request: the loading screen starts none, and the lobby starts that of page
    // 0 once.
    EXPECT_EQ(music, std::vector<std::string>{"sound_map_bgm1.mp3"});
}

TEST_F(FrameTest, BackgroundSavesTheFiveValuesInOrder) {
    std::vector<std::string> keys;
    // The observer sees every write to the store, in order, which is how the sequence of the saved
    // keys can be checked.
    eng::KeyValueStore::setWriteObserver([&](const std::string& key, const std::string&) { keys.push_back(key); });
    AppDelegate app;
    app.applicationDidEnterBackground();
    std::vector<std::string> saved;
    // A key written twice in a row counts once. A key that comes back after another one would
    // still show up and fail the comparison.
    for (const std::string& k : keys)
        if (saved.empty() || saved.back() != k) saved.push_back(k);
    EXPECT_EQ(saved, (std::vector<std::string>{"coinNum", "diamondNum", "currLevelNum", "experValue", "totalSpinNum"}));
    // Pausing the music must be the first audio request. SetUp cleared the list, so nothing
    // earlier can stand in its place.
    EXPECT_EQ(eng::Audio::getInstance().requests().at(0).kind, eng::AudioRequest::Kind::PauseMusic);
}

TEST_F(FrameTest, ForegroundPostsTheTimerRefreshAndAsksForAnInterstitialFromLevelSix) {
    struct Observer : eng::Ref {
        int posts = 0;
    } observer;
    eng::NotificationCenter::getInstance()->addObserver(&observer, "update_wait_time",
                                                        [&](eng::Ref*) { ++observer.posts; });
    std::vector<std::pair<int, int>> asked;
    AppDelegate::setInterstitialRequest([&](int times, int place) { asked.emplace_back(times, place); });
    AppDelegate app;
    DataCenter* data = DataCenter::SharedDataCenter();
    // The level lives in a shared object, so it is kept here and put back at the end for the tests
    // that follow.
    long level = data->getCurrLevelIdx();
    data->setCurrLevelIdx(5);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(asked.empty());
    data->setCurrLevelIdx(6);
    app.applicationWillEnterForeground();
    // Level 5 asks for nothing and level 6 asks once. The timer refresh is posted both times,
    // which makes the two posts checked next.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(observer.posts, 2);
    data->setCurrLevelIdx(level);
    // The request callback and the observer refer to locals of this test, so both are removed
    // before it returns. The checks above are all EXPECT, so a failure does not skip this.
    AppDelegate::setInterstitialRequest({});
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(FrameTest, TransitionScreenRoutesByTheCurrentScreen) {
    // The route to the play screen needs a loaded machine; without a usable one GameScene::create
    // gives null and the route ends in the lobby.
    CsvUtil::sharedCsvUtil()->getCsvForPayoutCtrlOpenLevel("Wolf");
    struct Case {
        TAG_SCREEN_TYPE route;
        const char* after;
    };
    // `after` lists the screens that follow the transition screen, joined by commas. An empty one
    // means that the route leads nowhere and the transition screen stays for the whole time
    // watched.
    const Case cases[] = {
        {TAG_SCREEN_MAP, "fade:TransitionLayer->MainMenuScene,MainMenuScene"},
        {TAG_SCREEN_GAME, "fade:TransitionLayer->GameScene,GameScene"},
        // No fade into the loading screen, which goes on to the lobby.
        {TAG_SCREEN_LOADING, "LoadingLayer,fade:LoadingLayer->MainMenuScene,MainMenuScene"},
        {TAG_SCREEN_ROTARY, ""},
        {TAG_SCREEN_BONUS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Audio::getInstance().clearRequests();
        // The route is set before the transition scene is created and run. The audio list was
        // cleared just before, so the first request must be this screen stopping the music.
        Config::SharedConfig()->setCurrGoScreen(c.route);
        eng::Director::getInstance()->runWithScene(TransitionLayer::scene());
        seconds(0.5);
        EXPECT_EQ(screen(), "TransitionLayer");
        EXPECT_EQ(eng::Audio::getInstance().requests().at(0).kind, eng::AudioRequest::Kind::StopMusic);
        // 1 s of picture in all, then the route.
        std::string after;
        // Half a second of the picture is still to come, so the journey starts on the transition
        // screen, which is left out. Three seconds are enough for that rest and for the fades,
        // even by way of the loading screen.
        for (const std::string& step : journey(3.0))
            if (step != "TransitionLayer") after += (after.empty() ? "" : ",") + step;
        EXPECT_EQ(after, c.after);
    }
    // The router keeps the screen before the current one.
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_GAME);
    // Each call moves the current screen to the "before" place. After GAME and then BONUS, the
    // current one is BONUS and the one before is GAME.
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_BONUS);
    EXPECT_EQ(Config::SharedConfig()->getCurrGoScreen(), TAG_SCREEN_BONUS);
    EXPECT_EQ(Config::SharedConfig()->getBeforeGoScreen(), TAG_SCREEN_GAME);
}

TEST_F(FrameTest, LobbyPagesPickTheirFilesAndMusic) {
    struct Case {
        int page;
        const char* scroll;
        const char* music;
    };
    // Pages count from 0 but the layout files from 1: page 2 uses ScrollLayer3. The music does not
    // follow the same rule, as page 5 plays bgm1 again. Pages 6 and -1 lie just outside the table
    // and give empty names.
    const Case cases[] = {
        {0, "MainMenuSceneScrollLayer1.ccbi", "sound_map_bgm1.mp3"},
        {2, "MainMenuSceneScrollLayer3.ccbi", "sound_map_bgm3.mp3"},
        {5, "MainMenuSceneScrollLayer6.ccbi", "sound_map_bgm1.mp3"},
        {6, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        MainMenuScene::PageFiles f = MainMenuScene::pageFiles(c.page);
        EXPECT_EQ(f.scrollLayout, c.scroll) << c.page;
        EXPECT_EQ(f.music, c.music) << c.page;
    }
    // A page outside the table is logged.
    std::vector<std::string> errors;
    // Set only after the loop, whose two pages outside the table would otherwise be collected as
    // well and break the count of one.
    eng::log::setSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) errors.push_back(line);
    });
    MainMenuScene::pageFiles(6);
    // The sink refers to the local list, so it is taken out before the first ASSERT that could
    // leave the test.
    eng::log::setSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("======MainMenuScene error!!!"), std::string::npos);
}

TEST_F(FrameTest, PageThreePlaysTwoLightningChains) {
    DataCenter::SharedDataCenter()->setMapLayerType(3);
    eng::Director::getInstance()->runWithScene(MainMenuScene::create());
    seconds(19.0);
    std::vector<double> t = effectTimes("sound_lightnimg.mp3");
    // Two chains start at 1.0 s and 5.5 s, and each repeats every 8.67 s. That gives 1.0, 5.5,
    // 9.67, 14.17 and 18.34; the next would come at 22.84, after the 19 s that are run.
    const std::vector<double> expected = {1.0, 5.5, 1.0 + 8.67, 5.5 + 8.67, 1.0 + 2 * 8.67};
    // Must be an ASSERT: with more sounds than expected, the loop would read past the end of the
    // expected list.
    ASSERT_EQ(t.size(), expected.size());
    // Sounds can only start on a frame, so up to two and a half frames, about 0.04 s, are allowed.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 2.5 * kStep) << i;
    // The page is shared state, and a lobby opened by a later test would otherwise start on page
    // 3.
    DataCenter::SharedDataCenter()->setMapLayerType(0);
}

TEST_F(FrameTest, SwallowTouchLayerShieldsTheButtonsBeneath) {
    // The round without the shield shows that the tap really hits the button. Only then does a
    // count of 0 in the second round say something about the shield.
    for (bool shielded : {false, true}) {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        int pressed = 0;
        eng::Scene* scene = eng::Scene::create();
        eng::Node* face = eng::Node::create();
        face->setContentSize({200, 100});
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(face, nullptr, nullptr, [&](eng::Ref*) { ++pressed; });
        eng::Menu* menu = eng::Menu::create(item);
        menu->setPosition({400, 300});
        scene->addChild(menu);
        if (shielded) scene->addChild(SwallowTouchLayer::create());
        eng::Director::getInstance()->runWithScene(scene);
        // Lets the scene come up and run a few frames before touches are sent to it.
        seconds(0.1);
        eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
        touch->touchBegan(1, {400, 300});
        touch->touchEnded(1, {400, 300});
        EXPECT_EQ(pressed, shielded ? 0 : 1) << (shielded ? "shielded" : "open");
    }
}

}  // namespace

namespace {

TEST_F(FrameTest, LayoutsThatYieldNoNodeLeaveTheSceneStanding) {
    ASSERT_TRUE(CsvUtil::sharedCsvUtil()->getCsvForPayoutCtrlOpenLevel("Wolf"));
    GameScene* game = GameScene::create();
    ASSERT_NE(game, nullptr);
    // The number of children shows that a failed load adds nothing to the scene, not even an empty
    // node.
    size_t before = game->getChildrenCount();
    EXPECT_FALSE(game->loadGameLayout("NoSuchScreen.ccbi", "game_screen", eng::LayerLoader::create()));
    EXPECT_EQ(game->getChildrenCount(), before);

    MainMenuScene* lobby = MainMenuScene::create();
    ASSERT_NE(lobby, nullptr);
    // Comparing the pointer shows that the old overlay is kept as it was, not removed and built
    // again.
    eng::Node* overlay = lobby->getFixLayer();
    EXPECT_FALSE(lobby->loadFixLayer("NoSuchOverlay.ccbi", "main_menu_scene_fix_layer", eng::LayerLoader::create()));
    EXPECT_EQ(lobby->getFixLayer(), overlay) << "a failed load keeps the overlay it had";
    // Both still run and draw.
    eng::Director::getInstance()->runWithScene(lobby);
    seconds(0.5);
    EXPECT_EQ(screen(), "MainMenuScene");
}

}  // namespace

namespace {

std::string packagedWolf() {
    // Read straight from the asset folder and not through FileUtils, so a copy in the writable
    // directory cannot take its place.
    std::ifstream in(std::string(TAMBORO_ASSET_DIR) + "/data/Cvs_Config_Wolf.csv", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The packaged Wolf file with `key` given `value`, or dropped when value is null.
std::string wolfWith(const std::string& key, const char* value) {
    // The key is compared together with its comma at the start of the line, so a longer key with
    // the same beginning is left alone. wolfWith("line_num", "20") changes that one line; a key
    // that is not in the file is not added.
    std::istringstream in(packagedWolf());
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ",", 0) == 0) {
            if (value) out += key + "," + value + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

TEST_F(FrameTest, MachineFilesInTheWritableDirectoryShadowThePackagedOnesAndAreCheckedBeforeOpening) {
    std::string noWeights = packagedWolf();
    // Each pass sets one of the nine weights to 0 and hands its result to the next pass.
    for (int k = 1; k <= 9; ++k) {
        std::string key = "comm_symbol_prob_" + std::to_string(k);
        std::istringstream in(noWeights);
        std::string line, out;
        while (std::getline(in, line)) out += (line.rfind(key + ",", 0) == 0 ? key + ",0" : line) + "\n";
        noWeights = out;
    }
    struct Case {
        const char* what;
        const char* machine;
        std::string content;  // written to the writable directory as Cvs_Config_Wolf.csv
        bool usable;
        const char* why;
        int lines = 0;  // of a usable file
    };
    // `why` only has to occur somewhere in the logged errors. The first row names a machine
    // without any file, so nothing is written for it.
    const Case cases[] = {
        {"no file at all", "Nowhere", "", false, "Cvs_Config_Nowhere.csv cannot be read"},
        {"empty", "Wolf", "", false, "Cvs_Config_Wolf.csv is empty"},
        {"blank lines only", "Wolf", "\n\r\n \n", false, "is empty"},
        {"no matrix", "Wolf", wolfWith("matarix_mode", nullptr), false, "no matrix size"},
        {"unknown matrix", "Wolf", wolfWith("matarix_mode", "5x5"), false, "no matrix size"},
        {"no pays", "Wolf", wolfWith("comm_symbol_score", nullptr), false, "no symbols"},
        // A weight of 0 keeps every drawn symbol: still a machine.
        {"all weights 0", "Wolf", noWeights, true, "", 25},
        {"no lines", "Wolf", wolfWith("line_num", "0"), false, "no lines"},
        {"no play layout", "Wolf", wolfWith("game_ui_name", nullptr), false, "no play layout"},
        {"a playable download", "Wolf", wolfWith("line_num", "20"), true, "", 20},
    };
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + "Cvs_Config_Wolf.csv";
    CsvUtil* csv = CsvUtil::sharedCsvUtil();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.machine) == "Wolf") {
            ASSERT_TRUE(files.writeStringToFile(c.content, path));
        }
        // A new capture for every row, so that errors logged for an earlier file are not counted
        // against this one.
        test_support::LogCapture log;
        EXPECT_EQ(csv->getCsvForPayoutCtrlOpenLevel(c.machine), c.usable);
        if (c.usable) {
            EXPECT_EQ(log.errors(), 0) << log.errorText();
            EXPECT_EQ(csv->getLineTotalNum(), c.lines) << "the file in the writable directory";
        } else {
            EXPECT_TRUE(log.contains(c.why)) << log.errorText();
        }
        // Left in place, the file would go on shadowing the packaged one for the rows and tests
        // that follow.
        files.removeFile(path);
    }
    // With the last file removed, the packaged machine with its 25 lines must open again. It also
    // leaves a playable machine loaded for the tests after this one.
    EXPECT_TRUE(csv->getCsvForPayoutCtrlOpenLevel("Wolf"));
    EXPECT_EQ(csv->getLineTotalNum(), 25);
}

TEST_F(FrameTest, APlayScreenThatCannotBeBuiltGoesBackToTheLobbyWithANotice) {
    CsvUtil* csv = CsvUtil::sharedCsvUtil();
    for (const char* layout : {"", "NoSuchScreen.ccbi"}) {
        SCOPED_TRACE(layout);
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        // Feeds the text in directly and so goes round the check in getCsvForPayoutCtrlOpenLevel.
        // Only this way does a machine without a usable layout reach GameScene::create.
        csv->clearCsvLevelInfo();
        csv->levelsInfoParseText(std::string("level_idx,Wolf\ngame_ui_name,") + layout + "\n");
        EXPECT_EQ(GameScene::create(), nullptr);
        ASSERT_EQ(LobbyNotice::pending().size(), 1u);
        EXPECT_NE(LobbyNotice::pending()[0].find("Wolf cannot be opened"), std::string::npos);
        // Taken away so that the notice found in the lobby below must come from the transition's
        // own failed attempt and not from this direct call.
        LobbyNotice::clearPending();

        Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_GAME);
        eng::Director::getInstance()->runWithScene(TransitionLayer::scene());
        std::string after;
        for (const std::string& step : journey(3.0)) after += (after.empty() ? "" : ",") + step;
        // No GameScene appears in between, not even for one frame. The journey starts at the first
        // frame here, so the transition screen is part of the list.
        EXPECT_EQ(after, "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");
        // The router has to follow the detour: it was set to the play screen above and must now
        // name the lobby, where the player really is.
        EXPECT_EQ(Config::SharedConfig()->getCurrGoScreen(), TAG_SCREEN_MAP);
        auto* lobby = dynamic_cast<MainMenuScene*>(running());
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->getNotice(), nullptr);
        EXPECT_NE(lobby->getNotice()->getShownText().find("Wolf cannot be opened"), std::string::npos);
    }
    // The shared CsvUtil still holds the broken machine, so a good one is loaded for later tests.
    csv->getCsvForPayoutCtrlOpenLevel("Wolf");
}

TEST_F(FrameTest, NoticesPostedBeforeTheLobbyShowThereOneAtATime) {
    // No lobby exists yet, so these wait in the queue until one is opened.
    LobbyNotice::post("first");
    LobbyNotice::post("second");
    LobbyNotice::post("");  // nothing to say, nothing shown
    auto* lobby = MainMenuScene::create();
    eng::Director::getInstance()->runWithScene(lobby);
    LobbyNotice* notice = lobby->getNotice();
    ASSERT_NE(notice, nullptr);
    seconds(0.1);
    EXPECT_TRUE(notice->isShowing());
    EXPECT_EQ(notice->getShownText(), "first");
    // The notice on show has left the queue, and the empty one never entered it.
    EXPECT_EQ(LobbyNotice::pending(), std::vector<std::string>{"second"});
    EXPECT_EQ(effectTimes(LobbyNotice::kSound).size(), 1u);
    // Slide in, rest, slide out: then the next one.
    const float each = LobbyNotice::kSlideSeconds * 2 + LobbyNotice::kShowSeconds;
    // At this point each - 0.2 s have passed since the start, so the first notice is still up. The
    // 0.4 s that follow lead to each + 0.2 s, when the second has taken over, and one more `each`
    // ends that one too.
    seconds(each - 0.3);
    EXPECT_EQ(notice->getShownText(), "first");
    seconds(0.4);
    EXPECT_EQ(notice->getShownText(), "second");
    seconds(each);
    EXPECT_FALSE(notice->isShowing());
    EXPECT_EQ(notice->getShownText(), "");
    // Posted while the lobby is open: shown at once.
    LobbyNotice::post(std::string(300, 'x'));
    seconds(0.1);
    // 300 bytes are more than the limit, so the text is cut to exactly kMaxTextBytes.
    EXPECT_EQ(notice->getShownText().size(), LobbyNotice::kMaxTextBytes);
}

TEST_F(FrameTest, ABrokenNoticeLayoutFallsBackToPlainText) {
    test_support::TempDir design("tamboro-notice");
    // The JSON breaks off after "root":, so the file is found but cannot be parsed. That is a
    // different case from a missing layout.
    std::ofstream(design / "LobbyNotice.layout.json") << "{\"version\": 1, \"root\": ";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Goes in front of the packaged assets, so the broken layout is the one the notice finds.
    files.addOverridePath(design.path());
    test_support::LogCapture log;
    auto* lobby = MainMenuScene::create();
    eng::Director::getInstance()->runWithScene(lobby);
    LobbyNotice::post("still readable");
    seconds(0.5);
    EXPECT_TRUE(log.contains("LobbyNotice")) << log.errorText();
    ASSERT_NE(lobby->getNotice(), nullptr);
    EXPECT_EQ(lobby->getNotice()->getShownText(), "still readable");
    // Restores the order set by FrameEnvironment, with the writable directory first. The temporary
    // folder is deleted when the test ends and must not stay in the search.
    files.clearOverridePaths();
    files.putWritablePathFirst();
}

// Stands for the lobby's back key and a lobby button under the notice.
struct LobbyInput : eng::KeyboardDelegate, eng::TouchDelegate {
    int backs = 0, enters = 0, taps = 0;
    void keyBackClicked() override { ++backs; }
    // Adds 1 for Enter and 0 for any other key.
    void keyPressed(eng::KeyCode k) override { enters += k == eng::KeyCode::Enter; }
    // Claims the touch; a targeted delegate is told of the end of a touch only if it accepted the
    // beginning.
    bool ccTouchBegan(eng::Touch*) override { return true; }
    void ccTouchEnded(eng::Touch*) override { ++taps; }
};

TEST_F(FrameTest, ReturnEscapeOrATapPutsANoticeAwayAndGoesNowhereElse) {
    enum class Input { Return, Escape, Tap };
    for (Input input : {Input::Return, Input::Escape, Input::Tap}) {
        SCOPED_TRACE(static_cast<int>(input));
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        // No daily reward or first-entry offer opens over the lobby meanwhile.
        eng::KeyValueStore::getInstance().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()));
        // Together with the day stored above, this keeps other windows from opening over the
        // lobby. They could take the input meant for the notice.
        MainMenuSceneFixLayer::setFirstLobbyEntry(false);
        auto* lobby = MainMenuScene::create();
        eng::Director::getInstance()->runWithScene(lobby);
        LobbyInput below;
        eng::Director::getInstance()->getKeyboardDispatcher()->addDelegate(&below);
        // Listens for swallowed touches at priority -128. The notice has to take the tap before
        // this delegate does, or the count below would not stay 0.
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, -128, true);
        // Sends the round's input once. It is used three times: on the first notice, on the
        // second, and with none showing.
        auto press = [&] {
            switch (input) {
                case Input::Return:
                    eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(eng::KeyCode::Enter);
                    break;
                case Input::Escape:
                    eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(eng::KeyCode::Back);
                    break;
                case Input::Tap:
                    // x = 685 is the middle of the 1370 wide design. The touch goes down and up in
                    // one place, which makes it a tap.
                    eng::Director::getInstance()->getTouchDispatcher()->touchBegan(1, {685, 112});
                    eng::Director::getInstance()->getTouchDispatcher()->touchEnded(1, {685, 112});
                    break;
            }
        };
        LobbyNotice::post("first");
        LobbyNotice::post("second");
        seconds(1.0);
        ASSERT_EQ(lobby->getNotice()->getShownText(), "first");
        press();
        // Checked without running a frame: the notice stops counting as shown at once, even though
        // it still needs time to leave.
        EXPECT_FALSE(lobby->getNotice()->isShowing());
        seconds(LobbyNotice::kAwaySeconds + 0.1);
        EXPECT_EQ(lobby->getNotice()->getShownText(), "second") << "the next one follows at once";
        // All three counters are added up, so a press that reached the lobby in any form would be
        // noticed.
        EXPECT_EQ(below.backs + below.enters + below.taps, 0);
        press();
        seconds(LobbyNotice::kAwaySeconds + 0.1);
        EXPECT_FALSE(lobby->getNotice()->isShowing());
        // With no notice up, the input reaches the lobby again.
        press();
        // Exactly one for each kind of input, which also shows that the delegate was listening all
        // along and the earlier 0 was the notice's doing.
        EXPECT_EQ(below.backs + below.enters + below.taps, 1);
        // `below` is a local of this round, so both dispatchers have to let go of it before the
        // round ends.
        eng::Director::getInstance()->getKeyboardDispatcher()->removeDelegate(&below);
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(&below);
    }
}

}  // namespace
