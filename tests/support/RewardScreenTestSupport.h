// The reward screens on the fixed step: a player store of their own for the
// whole process (the game's singletons keep it), the packaged assets, a
// running base scene, frames on a fixed clock, keys, the sound requests and
// the balances set straight in the store.
//
//   const auto* const kEnv = ::testing::AddGlobalTestEnvironment(
//       new reward_screen_test::Environment("tamboro_treasure_screens_"));
//   class MyTest : public reward_screen_test::ScreenTest {};
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "nodes/LabelProtocol.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace reward_screen_test {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 60;
constexpr int64_t kT0 = 1'700'000'000;

class Environment : public ::testing::Environment {
public:
    explicit Environment(std::string prefix) : m_prefix(std::move(prefix)) {}
    void SetUp() override {
        dir = fs::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::FileUtils::getInstance().setWritablePath((dir / "data").string());
        eng::FileUtils::getInstance().putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        eng::KeyValueStore::resetInstance();
    }
    void TearDown() override {
        eng::Clock::useSystem();
        fs::remove_all(dir);
    }
    fs::path dir;

private:
    std::string m_prefix;
};

inline std::string textOf(eng::Node* n) {
    auto* l = dynamic_cast<eng::LabelProtocol*>(n);
    return l ? l->getString() : std::string();
}

inline eng::Node* findNamed(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* f = findNamed(c, name)) return f;
    return nullptr;
}

class ScreenTest : public ::testing::Test {
protected:
    // A fresh director on the design size, the clock at kT0, no sounds yet,
    // the balances given, and a base scene one frame in.
    void startScreens(const std::string& coins, long diamonds) {
        eng::Director::reset();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        eng::Clock::setFixed(kT0);
        eng::Audio::getInstance().clearRequests();
        setBalances(coins, diamonds);
        base = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(base);
        frames(1);
    }
    void TearDown() override { eng::Director::reset(); }

    static DataCenter& data() { return *DataCenter::SharedDataCenter(); }
    static eng::KeyValueStore& store() { return data().user().store(); }
    static void setBalances(const std::string& coins, long diamonds) {
        DataCenter& d = data();
        d.subTotalCoinNum(std::string(d.getTotalCoinNum()));
        d.addTotalCoinNum(coins);
        d.subTotalDiamondNum(d.getTotalDiamondNum());
        d.addTotalDiamondNum(diamonds);
        d.saveAllToXml();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kStep);
            eng::Clock::advance(kStep);
        }
    }
    static void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
    static void key(eng::KeyCode k) { eng::Director::getInstance()->getKeyboardDispatcher()->dispatchKey(k); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // Effects asked for by that name since the last clearRequests(); every
    // effect for "".
    static int effects(const std::string& name) {
        int n = 0;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            n += r.kind == eng::AudioRequest::Kind::Effect && (name.empty() || r.name == name);
        return n;
    }

    eng::Scene* base = nullptr;
};

}  // namespace reward_screen_test
