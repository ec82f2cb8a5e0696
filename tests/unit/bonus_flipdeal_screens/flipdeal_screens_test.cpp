// The coin flip, card deal and pairs board screens on the engine's fixed
// step: a piece takes one tap and the input stays closed while it reveals;
// a game left in the middle of a reveal fires nothing afterwards (no prize,
// no callback into the gone scene); a whole coin flip stores the model's
// prize once, shows one result and leaves back to the screen beneath.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "backend/SearchTree.h"
#include "bonus/BonusCardNode.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusGameOver.h"
#include "bonus/BonusLauncher.h"
#include "bonus/CardDealLayer.h"
#include "bonus/EuropeBonusGame.h"
#include "bonus/EuropePoker.h"
#include "bonus/TurnCoinLayer.h"
#include "bonus/TurnCoinNode.h"
#include "bonus/models/PendingBonusPrize.h"
#include "data/DataCenter.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh director with an empty base scene and an opened machine. The file search
// paths and the key-value store are set up once per suite, while the shared services live on from
// test to test.
class FlipDealScreens : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's files.
        s_dir = fs::temp_directory_path() / ("tamboro_flipdeal_screens_" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir / "data");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath((s_dir / "data").string());
        files.putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        // Reset once the writable path has changed, so that a store instance made earlier is not
        // carried into this suite.
        eng::KeyValueStore::resetInstance();
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    void SetUp() override {
        eng::Director::reset();
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize({1366, 768});
        d->setDesignResolutionSize(1366, 768, eng::ResolutionPolicy::FixedHeight);
        // Seeded before the machine opens, so every draw in the test follows from the same start.
        RandomSource::useSeed(31);
        ASSERT_TRUE(MachineOpener::open(services(), "Tamboro").status == MachineOpener::Status::Opened);
        // The services are shared by all tests, so a prize left by an earlier one would spoil the
        // comparisons with 0 and with the exact prize.
        services().data().m_iBonusGameWin = 0;
        PendingBonusPrize::clear(services().store());
        base = eng::Scene::create();
        d->runWithScene(base);
        // One step lets the director make the base scene the running one before a game is pushed
        // on top of it.
        frames(1);
    }
    void TearDown() override {
        eng::Director::reset();
        RandomSource::useSystem();
    }
    static SlotServices& services() { return SlotServices::shared(); }
    static BonusContext context() { return BonusContext::from(services()); }
    void frames(int n) {
        // The step is fixed, so 30 frames are one second of game time however fast the test runs.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // A node's position is given in its parent's space, so the parent has to do the conversion to
    // world space.
    static eng::Vec2 at(eng::Node* piece) { return piece->getParent()->convertToWorldSpace(piece->getPosition()); }

    static inline fs::path s_dir;
    eng::Scene* base = nullptr;
};

// A theme with a way to reach its pieces, since the layer classes name them differently: coin,
// card or barrel.
struct Theme {
    const char* theme;
    // The design point of piece i of the game's layer.
    std::function<eng::Node*(eng::Node* layer, int i)> piece;
};

// Uses WithParamInterface and not TestWithParam, because FlipDealScreens already brings in
// testing::Test.
class EveryTapGame : public FlipDealScreens, public ::testing::WithParamInterface<Theme> {};

TEST_P(EveryTapGame, APieceTakesOneTapAndLeavingMidRevealFiresNothing) {
    const Theme& t = GetParam();
    eng::Scene* scene = BonusLauncher::sceneFor(t.theme, context());
    ASSERT_NE(scene, nullptr);
    // The game layer is expected to be the scene's first child. The cast to the common base class
    // lets one test body serve all four themes.
    auto* game = dynamic_cast<BonusTapGameLayer*>(scene->getChildren().front());
    ASSERT_NE(game, nullptr);
    eng::Director::getInstance()->pushScene(scene);
    // The game needs a few steps on the running scene before its input is open.
    frames(5);
    ASSERT_TRUE(game->inputOpen());
    eng::Node* first = t.piece(game, 0);
    eng::Node* second = t.piece(game, 1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(game->tapAt(eng::Vec2(2, 2)));  // nothing there
    ASSERT_TRUE(game->tapAt(at(first)));
    EXPECT_FALSE(game->inputOpen());
    // While the first piece reveals, another piece is refused just like the same one, so the whole
    // input is closed and not only the tapped piece.
    EXPECT_FALSE(game->tapAt(at(second)));
    EXPECT_FALSE(game->tapAt(at(first)));
    // Three frames are a tenth of a second, which leaves the reveal unfinished.
    frames(3);
    // Gone in the middle of the reveal: its pieces' and its own callbacks die with it.
    eng::Director::getInstance()->popScene();
    // Eight seconds give a leftover callback time to fire. The layer is not touched after the pop,
    // since it may be gone with its scene.
    frames(240);
    EXPECT_EQ(running(), base);
    // Both places that record a prize must still be empty: the shared data and the pending entry
    // in the store.
    EXPECT_EQ(services().data().m_iBonusGameWin, 0);
    EXPECT_EQ(PendingBonusPrize::owed(services().store()), 0);
}

// The static casts are unchecked, so each theme has to be listed with the layer class that its
// scene really holds.
INSTANTIATE_TEST_SUITE_P(
    Games, EveryTapGame,
    ::testing::Values(
        Theme{"China", [](eng::Node* l, int i) -> eng::Node* { return static_cast<TurnCoinLayer*>(l)->coin(i); }},
        Theme{"Jungle", [](eng::Node* l, int i) -> eng::Node* { return static_cast<CardDealLayer*>(l)->card(i); }},
        Theme{"Zeus", [](eng::Node* l, int i) -> eng::Node* { return static_cast<CardDealLayer*>(l)->card(i); }},
        Theme{"Europe", [](eng::Node* l, int i) -> eng::Node* { return static_cast<EuropeBonusGame*>(l)->barrel(i); }}),
    [](const auto& info) { return std::string(info.param.theme); });

TEST_F(FlipDealScreens, AWholeCoinFlipStoresTheModelsPrizeOnceAndLeaves) {
    eng::Scene* scene = BonusLauncher::sceneFor("China", context());
    ASSERT_NE(scene, nullptr);
    auto* game = dynamic_cast<TurnCoinLayer*>(scene->getChildren().front());
    ASSERT_NE(game, nullptr);
    eng::Director::getInstance()->pushScene(scene);
    frames(5);
    int next = 0;
    // The limit is 1200 frames, or 40 seconds of game time. A flip that never ends then fails at
    // the check below instead of hanging the run.
    for (int f = 0; f < 30 * 40 && !game->isOver(); ++f) {
        // Coins are tapped in index order, and only when the input has opened again after the
        // previous reveal.
        if (game->inputOpen() && next < CoinFlipGame::kCoins) {
            ASSERT_TRUE(game->tapAt(at(game->coin(next++))));
        }
        frames(1);
    }
    ASSERT_TRUE(game->isOver());
    EXPECT_TRUE(game->game().ended());
    // Every accepted tap must have turned exactly one coin in the model.
    EXPECT_EQ(next, game->game().turned());
    const int64_t prize = game->game().prize(game->bet());
    // Recomputes the prize from the kinds that were turned, so the running total is checked
    // against an independent sum.
    EXPECT_EQ(prize, CoinFlipGame::sumFor(game->game().kinds()) * game->bet());
    EXPECT_EQ(game->prize(), prize);
    // The same amount has to arrive in the layer, the shared data and the pending entry, as the
    // player is paid from what is stored and not from the model.
    EXPECT_EQ(services().data().m_iBonusGameWin, prize);
    EXPECT_EQ(PendingBonusPrize::owed(services().store()), prize);
    // The result shows once, even for the two bursting stones.
    frames(60);
    int results = 0;
    for (eng::Node* n : game->getChildren()) results += dynamic_cast<BonusGameOver*>(n) ? 1 : 0;
    EXPECT_EQ(results, 1);
    game->onPressOK(nullptr);
    // The second press must do nothing. Another pop would take away the base scene that the last
    // check expects to be running.
    game->onPressOK(nullptr);
    frames(10);
    EXPECT_EQ(running(), base);
}

}  // namespace
