// The play screen in-process, on the game's own services: a scratch data
// folder for the player's store, the packaged assets (and a data pack in
// front of them when asked), a machine opened the one way the game opens
// one, its play scene running on a fixed step, keys and touches sent as the
// backends send them, and the --record stream read back as events.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backend/Recorder.h"
#include "backend/SearchTree.h"
#include "base/NotificationCenter.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "frame/GameScene.h"
#include "frame/LobbyNotice.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "play/BigAndMegaLayer.h"
#include "play/GameMainLayer.h"
#include "play/LevelUp.h"
#include "play/SlotGameModeOne.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Touch.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace play_test {

namespace fs = std::filesystem;

// One store and one set of search paths for the process: the game's
// services keep what they were made with.
class PlayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath((dir / "data").string());
        files.putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        eng::KeyValueStore::resetInstance();
        eng::log::setMinLevel(eng::LogLevel::Warning);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

inline std::string packDir(const std::string& name) {
    return (fs::path(TAMBORO_ASSET_DIR).parent_path() / "tests" / "data" / "packs" / name).string();
}

class PlayScreenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;

    void SetUp() override {
        eng::Director::reset();
        setWindow(1370, 768);
        eng::Audio::getInstance().setTimeSource([this] { return clock; });
        eng::Audio::getInstance().clearRequests();
        RandomSource::useSeed(20240611);
        LobbyNotice::clearPending();
        DataCenter& d = data();
        d.setCurrSpinMode(SPIN_MODE_NORMAL);
        d.cleanLastWin();
        d.setCurrLevelIdx(1);
        d.setCurrLevelExper(0);
        d.m_iBonusGameWin = 0;
        d.subTotalDiamondNum(d.getTotalDiamondNum());
        setBalance("500000");
        services().config().setCurrGoScreen(TAG_SCREEN_MAP);
        services().store().setBoolForKey("show_goturntable", false);
        recordFile = (m_dir / "record.jsonl");
        m_recorder = std::make_unique<eng::Recorder>();
        m_recorder->open(recordFile);
    }
    void TearDown() override {
        m_recorder.reset();
        eng::Director::reset();
        eng::FileUtils::getInstance().clearOverridePaths();
        eng::Audio::getInstance().setTimeSource({});
        eng::Audio::getInstance().clearRequests();
        RandomSource::useSystem();
    }

    static SlotServices& services() { return SlotServices::shared(); }
    static DataCenter& data() { return services().data(); }
    static void setBalance(const std::string& coins) {
        DataCenter& d = data();
        d.subTotalCoinNum(d.getTotalCoinNum());
        d.addTotalCoinNum(coins);
    }

    void setWindow(float w, float h) {
        m_window = eng::Size(w, h);
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize(eng::Size(w, h));
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
    }
    // A data pack's files in front of the packaged ones (until the test ends).
    void usePack(const std::string& name) { eng::addSearchTree(packDir(name), eng::SearchTier::Override); }

    // Ends the running screens (the window stays as it was).
    void closeScreens() {
        eng::Director::reset();
        play = nullptr;
        setWindow(m_window.width, m_window.height);
    }
    // Opens the machine and shows its play screen.
    void open(const std::string& machine) {
        const MachineOpener::Result r = MachineOpener::open(services(), machine);
        ASSERT_TRUE(r.opened()) << r.sError;
        services().config().setCurrGoScreen(TAG_SCREEN_GAME);
        GameScene* scene = GameScene::create();
        ASSERT_NE(scene, nullptr);
        eng::Director::getInstance()->runWithScene(scene);
        frames(2);
        play = dynamic_cast<GameMainLayer*>(scene->getGameLayer());
        ASSERT_NE(play, nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            clock += kStep;
        }
    }
    void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
    // Until the screen is idle again (both flags, reels resting), at most
    // `limit` s. An overlay waiting for the player is closed as soon as its
    // buttons show, unless `answerOverlays` is off.
    bool untilIdle(double limit = 20) {
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            if (idle()) return true;
            if (answerOverlays) closeWaitingOverlay();
            frames(1);
        }
        return idle();
    }
    // Presses "close" on a big/mega win or level-up overlay whose buttons show.
    bool closeWaitingOverlay() {
        if (!play) return false;
        if (auto* win = findKind<BigAndMegaLayer>(play);
            win && win->getShareMenu() && win->getShareMenu()->isVisible()) {
            win->buttonClose();
            return true;
        }
        if (auto* up = findKind<LevelUp>(play); up && up->getShareMenu() && up->getShareMenu()->isVisible()) {
            up->buttonClose();
            return true;
        }
        return false;
    }
    bool idle() const {
        return play && play->isEffectsDone() && play->isReelsDone() &&
               play->getSpinStage() == SlotGameModeOne::kStageIdle && !play->hasShield();
    }

    static eng::KeyboardDispatcher& keys() { return *eng::Director::getInstance()->getKeyboardDispatcher(); }
    void press(eng::KeyCode k) {
        keys().dispatchKey(k);
        frames(1);
    }
    // A tap of Space, then the spin to its end.
    void spin() {
        press(eng::KeyCode::Space);
        ASSERT_TRUE(untilIdle()) << "the spin did not end";
    }
    void tapAt(eng::Vec2 at) {
        eng::TouchDispatcher* t = eng::Director::getInstance()->getTouchDispatcher();
        t->touchBegan(1, at);
        frames(1);
        t->touchEnded(1, at);
        frames(1);
    }
    static eng::Vec2 worldCentre(const eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    // The first node of the running scene named `name` (depth first).
    static eng::Node* find(eng::Node* from, const std::string& name) {
        if (!from) return nullptr;
        if (from->getName() == name) return from;
        for (eng::Node* c : from->getChildren())
            if (eng::Node* n = find(c, name)) return n;
        return nullptr;
    }
    template <class T>
    static T* findKind(eng::Node* from) {
        if (!from) return nullptr;
        if (auto* t = dynamic_cast<T*>(from)) return t;
        for (eng::Node* c : from->getChildren())
            if (T* t = findKind<T>(c)) return t;
        return nullptr;
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    // The events recorded so far, by name ("" for all).
    std::vector<nlohmann::json> events(const std::string& name = "") const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& j : recordLines()) {
            if (j.value("type", "") != "event") continue;
            if (name.empty() || j.value("event", "") == name) out.push_back(j);
        }
        return out;
    }
    // Every line recorded so far (events and sounds), parsed. Sessions poll
    // this each frame: only what was written since the last call is read.
    const std::vector<nlohmann::json>& recordLines() const {
        std::ifstream in(recordFile, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_readBytes));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = 0;
        // A line the recorder has not finished waits for the next call.
        for (size_t end; (end = chunk.find('\n', start)) != std::string::npos; start = end + 1) {
            nlohmann::json j = nlohmann::json::parse(chunk.begin() + static_cast<std::ptrdiff_t>(start),
                                                     chunk.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
            if (!j.is_discarded()) m_lines.push_back(std::move(j));
        }
        m_readBytes += start;
        return m_lines;
    }
    static long long coins(const nlohmann::json& amount) { return std::stoll(amount.get<std::string>()); }
    static long long balance() { return std::stoll(data().getTotalCoinNum()); }

    double clock = 0;
    bool answerOverlays = true;
    GameMainLayer* play = nullptr;  // owned by the scene
    std::string recordFile;

private:
    eng::Size m_window{1370, 768};
    test_support::TempDir m_dir{"tamboro-play"};
    std::unique_ptr<eng::Recorder> m_recorder;
    mutable std::vector<nlohmann::json> m_lines;
    mutable size_t m_readBytes = 0;
};

}  // namespace play_test
