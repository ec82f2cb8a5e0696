// Start-up keys, launch and background/foreground steps, the transition
// screen's routing, the lobby's page table and lightning, and the touch
// shield, on the headless fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/AppDelegate.h"
#include "frame/GameScene.h"
#include "frame/LoadingLayer.h"
#include "frame/MainMenuScene.h"
#include "frame/SwallowTouchLayer.h"
#include "frame/TransitionLayer.h"
#include "layout/LayerLoader.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Transition.h"
#include "symbols/Config.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60;

// One store for the whole process: the game's singletons keep pointers to it.
class FrameEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_frame_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::FileUtils::getInstance().setWritablePath((dir / "data").string());
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        eng::KeyValueStore::resetInstance();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new FrameEnvironment);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        clock = 0;
        eng::Audio::getInstance().setTimeSource([this] { return clock; });
        eng::Audio::getInstance().clearRequests();
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::KeyValueStore::setWriteObserver({});
        eng::Audio::getInstance().setTimeSource({});
    }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            clock += kStep;
        }
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // The class of the running scene, or of its first child for the
    // layer-in-a-scene screens.
    static std::string screenOf(eng::Scene* s) {
        if (!s) return "none";
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(s))
            return "fade:" + screenOf(fade->getOutScene()) + "->" + screenOf(fade->getInScene());
        std::string name = s->getClassName();
        if (name == "Scene" && !s->getChildren().empty()) return s->getChildren().front()->getClassName();
        return name;
    }
    static std::string screen() { return screenOf(running()); }
    // The screens shown frame by frame, each once.
    std::vector<std::string> journey(double s) {
        std::vector<std::string> seen;
        for (int i = 0, n = static_cast<int>(s / kStep + 0.5); i < n; ++i) {
            seconds(kStep);
            if (seen.empty() || seen.back() != screen()) seen.push_back(screen());
        }
        return seen;
    }
    std::vector<double> effectTimes(const std::string& name) const {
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
    const int64_t t0 = 1'700'000'000;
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
        store.setInt64ForKey("first_install_app", c.firstInstall);
        store.setBoolForKey("pass_three_day", c.passBefore);
        LoadingLayer::updateStartupKeys(c.now, c.level, c.experience);
        EXPECT_EQ(store.getInt64ForKey("first_install_app"), c.firstInstallAfter);
        EXPECT_EQ(store.getBoolForKey("pass_three_day"), c.passAfter);
    }
}

TEST_F(FrameTest, LaunchShowsTheLoadingScreenThenTheLobbyOnPageZero) {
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
    EXPECT_EQ(music, std::vector<std::string>{"sound_map_bgm1.mp3"});
}

TEST_F(FrameTest, BackgroundSavesTheFiveValuesInOrder) {
    std::vector<std::string> keys;
    eng::KeyValueStore::setWriteObserver([&](const std::string& key, const std::string&) { keys.push_back(key); });
    AppDelegate app;
    app.applicationDidEnterBackground();
    std::vector<std::string> saved;
    for (const std::string& k : keys)
        if (saved.empty() || saved.back() != k) saved.push_back(k);
    EXPECT_EQ(saved, (std::vector<std::string>{"coinNum", "diamondNum", "currLevelNum", "experValue", "totalSpinNum"}));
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
    long level = data->getCurrLevelIdx();
    data->setCurrLevelIdx(5);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(asked.empty());
    data->setCurrLevelIdx(6);
    app.applicationWillEnterForeground();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(observer.posts, 2);
    data->setCurrLevelIdx(level);
    AppDelegate::setInterstitialRequest({});
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(FrameTest, TransitionScreenRoutesByTheCurrentScreen) {
    CsvUtil::sharedCsvUtil()->getCsvForPayoutCtrlOpenLevel("Wolf");
    struct Case {
        TAG_SCREEN_TYPE route;
        const char* after;
    };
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
        Config::SharedConfig()->setCurrGoScreen(c.route);
        eng::Director::getInstance()->runWithScene(TransitionLayer::scene());
        seconds(0.5);
        EXPECT_EQ(screen(), "TransitionLayer");
        EXPECT_EQ(eng::Audio::getInstance().requests().at(0).kind, eng::AudioRequest::Kind::StopMusic);
        // 1 s of picture in all, then the route.
        std::string after;
        for (const std::string& step : journey(3.0))
            if (step != "TransitionLayer") after += (after.empty() ? "" : ",") + step;
        EXPECT_EQ(after, c.after);
    }
    // The router keeps the screen before the current one.
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_GAME);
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
    eng::log::setSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) errors.push_back(line);
    });
    MainMenuScene::pageFiles(6);
    eng::log::setSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("======MainMenuScene error!!!"), std::string::npos);
}

TEST_F(FrameTest, PageThreePlaysTwoLightningChains) {
    DataCenter::SharedDataCenter()->setMapLayerType(3);
    eng::Director::getInstance()->runWithScene(MainMenuScene::create());
    seconds(19.0);
    std::vector<double> t = effectTimes("sound_lightnimg.mp3");
    const std::vector<double> expected = {1.0, 5.5, 1.0 + 8.67, 5.5 + 8.67, 1.0 + 2 * 8.67};
    ASSERT_EQ(t.size(), expected.size());
    for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 2.5 * kStep) << i;
    DataCenter::SharedDataCenter()->setMapLayerType(0);
}

TEST_F(FrameTest, SwallowTouchLayerShieldsTheButtonsBeneath) {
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
    GameScene* game = GameScene::create();
    ASSERT_NE(game, nullptr);
    size_t before = game->getChildrenCount();
    EXPECT_FALSE(game->loadGameLayout("NoSuchScreen.ccbi", "game_screen", eng::LayerLoader::create()));
    EXPECT_EQ(game->getChildrenCount(), before);

    MainMenuScene* lobby = MainMenuScene::create();
    ASSERT_NE(lobby, nullptr);
    eng::Node* overlay = lobby->getFixLayer();
    EXPECT_FALSE(lobby->loadFixLayer("NoSuchOverlay.ccbi", "main_menu_scene_fix_layer", eng::LayerLoader::create()));
    EXPECT_EQ(lobby->getFixLayer(), overlay) << "a failed load keeps the overlay it had";
    // Both still run and draw.
    eng::Director::getInstance()->runWithScene(lobby);
    seconds(0.5);
    EXPECT_EQ(screen(), "MainMenuScene");
}

}  // namespace
