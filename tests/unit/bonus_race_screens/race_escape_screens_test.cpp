// The race and escape screens on the engine's fixed step: a start, a pick
// or a route counts once, even twice in one frame; the prize is fixed as the
// model gives it before the result shows; the game leaves its own scene once
// and nothing of it fires after it has gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/SearchTree.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusEscapeGameLayer.h"
#include "bonus/BonusLauncher.h"
#include "bonus/BonusRaceGameLayer.h"
#include "bonus/EscapePieceNode.h"
#include "bonus/models/PendingBonusPrize.h"
#include "data/DataCenter.h"
#include "nodes/Sprite.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "symbols/Config.h"

namespace fs = std::filesystem;

namespace {

class RaceEscapeScreens : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("tamboro_race_escape_screens_" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir / "data");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath((s_dir / "data").string());
        files.putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        eng::KeyValueStore::resetInstance();
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    void SetUp() override {
        eng::Director::reset();
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize({1370, 768});
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        RandomSource::useSeed(19);
        services().config().setRandomSource([] { return RandomSource::next32(); });
        base = eng::Scene::create();
        d->runWithScene(base);
        frames(1);
    }
    void TearDown() override {
        eng::Director::reset();
        RandomSource::useSystem();
    }
    static SlotServices& services() { return SlotServices::shared(); }
    static BonusContext context() { return BonusContext::from(services()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    void seconds(float s) { frames(static_cast<int>(s / kStep) + 1); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    template <class T>
    T* open(const char* machine, const char* theme) {
        EXPECT_TRUE(MachineOpener::open(services(), machine).status == MachineOpener::Status::Opened);
        eng::Scene* scene = BonusLauncher::sceneFor(theme, context());
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        T* game = dynamic_cast<T*>(scene->getChildren().front());
        eng::Director::getInstance()->pushScene(scene);
        frames(2);
        return game;
    }

    static inline fs::path s_dir;
    eng::Scene* base = nullptr;
};

TEST_F(RaceEscapeScreens, AnEscapeTakesOneStartOneChestAndOneRouteAStageAndPaysTheModelsValue) {
    for (const char* theme : {"Sparta", "Vampire"}) {
        SCOPED_TRACE(theme);
        auto* game = open<BonusEscapeGameLayer>(theme, theme);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->takePiece(0));  // nothing to take before the start
        ASSERT_TRUE(game->start());
        EXPECT_FALSE(game->start());
        frames(1);
        ASSERT_TRUE(game->takePiece(1));
        EXPECT_FALSE(game->takePiece(0));  // same frame: counts for nothing
        EXPECT_EQ(game->game().chest(), 1);
        for (int stage = 1; stage <= 3; ++stage) {
            seconds(4.5f);
            ASSERT_TRUE(game->inputOpen()) << "stage " << stage;
            ASSERT_TRUE(game->takePiece(stage % 3));
            EXPECT_FALSE(game->takePiece(0));
            EXPECT_EQ(game->game().stage(), stage);
        }
        seconds(5);
        const int64_t want = game->game().value() * game->bet();
        EXPECT_EQ(game->totalPrize(), want);
        EXPECT_EQ(services().data().m_iBonusGameWin, want);
        EXPECT_EQ(PendingBonusPrize::owed(services().store()), want);
        PendingBonusPrize::clear(services().store());
        // The result's end and a tap on OK leave once, back to the base scene.
        game->onPressOK();
        game->onPressOK();
        frames(5);
        EXPECT_EQ(running(), base);
        frames(30);
        EXPECT_EQ(running(), base);
    }
}

TEST_F(RaceEscapeScreens, EveryRouteShowsThePictureOfWhatStoodBehindIt) {
    // Sparta's gates show a crown or a lion, the Vampire's coffins their gold
    // and its ways their percentage as pictures; every one of them exists.
    // In the castle, stones fall as each stage's pieces go, and every stage
    // of ways has a caption picture of its own; Sparta has neither.
    for (const char* theme : {"Sparta", "Vampire"}) {
        SCOPED_TRACE(theme);
        test_support::LogCapture log;
        auto* game = open<BonusEscapeGameLayer>(theme, theme);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->start());
        frames(1);
        ASSERT_TRUE(game->takePiece(0));
        const bool vampire = std::string(theme) == "Vampire";
        EXPECT_EQ(game->stoneFalls(), 0) << "nothing falls while the chest opens";
        seconds(1.0f);
        for (int i = 0; i < game->pieceCount(); ++i)
            EXPECT_EQ(game->piece(i)->face() != nullptr, vampire) << "chest " << i + 1;
        const eng::Texture* lastCaption = nullptr;
        for (int stage = 1; stage <= 3; ++stage) {
            seconds(stage == 1 ? 3.5f : 4.5f);
            ASSERT_TRUE(game->inputOpen()) << "stage " << stage;
            EXPECT_EQ(game->stoneFalls(), vampire ? stage : 0) << "stage " << stage;
            EXPECT_EQ(game->getChildByName("VampireDropStone") != nullptr, vampire) << "stage " << stage;
            const eng::Sprite* caption = game->stageCaption();
            ASSERT_EQ(caption != nullptr, vampire);
            if (caption) {
                EXPECT_TRUE(caption->isVisible());
                EXPECT_NE(caption->getTexture(), lastCaption) << "stage " << stage << " shows the last caption";
                lastCaption = caption->getTexture();
            }
            for (int i = 0; i < game->pieceCount(); ++i) EXPECT_EQ(game->piece(i)->face(), nullptr);
            ASSERT_TRUE(game->takePiece(game->pieceCount() - 1));
            seconds(1.0f);  // the others open too
            for (int i = 0; i < game->pieceCount(); ++i) {
                ASSERT_NE(game->piece(i), nullptr);
                EXPECT_NE(game->piece(i)->face(), nullptr) << "stage " << stage << " route " << i + 1;
            }
        }
        seconds(5);
        EXPECT_EQ(game->stoneFalls(), vampire ? 4 : 0) << "the last ways bring stones down too";
        EXPECT_EQ(game->getPosition(), eng::Vec2(0, 0)) << "the shake settles where it began";
        EXPECT_EQ(log.errorText(), "");
        game->onPressOK();
        frames(5);
        EXPECT_EQ(running(), base);
        PendingBonusPrize::clear(services().store());
    }
}

TEST_F(RaceEscapeScreens, ARaceTakesOnePickARaceAndLeavesNothingRunningBehind) {
    for (const char* theme : {"Eskimo", "Australia"}) {
        SCOPED_TRACE(theme);
        auto* game = open<BonusRaceGameLayer>("Tamboro", theme);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->backRunner(0));
        EXPECT_FALSE(game->backRunner(1));  // same frame: counts for nothing
        // Every race the game runs, backing the first runner when asked.
        for (int i = 0; i < 4 * 40 && !game->hasLeft(); ++i) {
            seconds(1);
            if (game->game().pickOpen()) game->backRunner(0);
            if (game->game().ended() && game->totalPrize() > 0) game->onPressOK();
        }
        ASSERT_TRUE(game->game().ended());
        EXPECT_EQ(game->totalPrize(), game->game().total() * game->bet());
        EXPECT_EQ(services().data().m_iBonusGameWin, game->totalPrize());
        PendingBonusPrize::clear(services().store());
        frames(5);
        EXPECT_EQ(running(), base);
        // The popped game is gone; its timers and hops go with it.
        frames(120);
        EXPECT_EQ(running(), base);
    }
}

}  // namespace
