// The bonus screens on the engine's fixed step: the x N reel stops on the
// drawn multiplier and calls back once; the result layer counts any prize
// to its end and reports once; the dispatch refuses an unknown theme and
// gives Japan the Egpyt cells; a pick game's row takes one pick and its OK
// leaves only its own scene, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "backend/SearchTree.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusGameOver.h"
#include "bonus/BonusLauncher.h"
#include "bonus/BonusMultipleNode.h"
#include "bonus/BonusMultipleScoreGame.h"
#include "bonus/BonusPickGameLayer.h"
#include "bonus/BounsCoinTypeNode.h"
#include "data/DataCenter.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "symbols/Config.h"

namespace fs = std::filesystem;

namespace {

// Each test runs on a fresh director with an empty base scene at the bottom, so a game that closes
// itself can be seen to return there. The writable folder and the search paths are set up once for
// the suite.
class BonusScreens : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    static void SetUpTestSuite() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        s_dir = fs::temp_directory_path() / ("tamboro_bonus_screens_" + std::to_string(::getpid()));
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
        // Done before anything else, so that no scene or timer of an earlier test runs on into
        // this one.
        eng::Director::reset();
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize({1370, 768});
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        RandomSource::useSeed(77);
        // Sends the config's draws through RandomSource, so that the seed above decides them too.
        services().config().setRandomSource([] { return RandomSource::next32(); });
        base = eng::Scene::create();
        d->runWithScene(base);
        frames(1);
    }
    void TearDown() override {
        // The scenes go first, then the seed is given up, so later tests don't inherit its
        // sequence.
        eng::Director::reset();
        RandomSource::useSystem();
    }
    static SlotServices& services() { return SlotServices::shared(); }
    static BonusContext context() { return BonusContext::from(services()); }
    void frames(int n) {
        // Game time moves only through these calls: 30 frames are one second, however long they
        // really take.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    static inline fs::path s_dir;
    eng::Scene* base = nullptr;
};

TEST_F(BonusScreens, TheMultiplierReelStopsOnTheDrawnFaceAndCallsBackOnce) {
    ASSERT_TRUE(MachineOpener::open(services(), "Tamboro").status == MachineOpener::Status::Opened);
    Config& config = services().config();
    // Drawn before the reel is built, because the reel takes its result from the config and must
    // show it from the start.
    config.setBonusMultipleResult();
    const int drawn = config.getBonusMultipleResult();
    const eng::Vec2 origin(300, 120);
    BonusMultipleScoreGame* reel = BonusMultipleScoreGame::createBonusMutipleScoreGame(origin, config);
    ASSERT_NE(reel, nullptr);
    int calls = 0;
    eng::Node* got = nullptr;
    reel->setCallBackFunc([&](eng::Node* n) {
        ++calls;
        got = n;
    });
    base->addChild(reel);
    // The stopping face carries the drawn number before the roll begins; the roll only has to
    // bring that face to rest.
    EXPECT_EQ(reel->face(MultiplierReel::kStopFace)->number(), drawn);
    // Turns the whole run into frames. The ten extra make up for the truncated fraction and for
    // steps that fall just short of a timer's end.
    frames(static_cast<int>((BonusMultipleScoreGame::kStartDelay + BonusMultipleScoreGame::kRollSeconds +
                             BonusMultipleScoreGame::kEndPause) /
                            kStep) +
           10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, reel);
    const eng::Vec2 stop = reel->face(MultiplierReel::kStopFace)->convertToWorldSpace({0, 0});
    // The stopping face rests 200 above the reel's origin, here at 120 + 200 = 320, give or take
    // half a unit.
    EXPECT_NEAR(stop.y, origin.y + 200, 0.5);
    // Two more seconds, in which a callback that repeats would show.
    frames(60);
    EXPECT_EQ(calls, 1);
}

struct CountCase {
    int64_t prize;
    const char* shown;
    // The label shrinks as the number gets longer: full size up to six digits, 0.9 at seven and
    // 0.8 at ten.
    float scale;
};

class ResultCount : public BonusScreens, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ResultCount, CountsToThePrizeAndReportsOnce) {
    const CountCase& c = GetParam();
    int done = 0;
    BonusGameOver* result = BonusGameOver::create(c.prize, [&] { ++done; });
    ASSERT_NE(result, nullptr);
    base->addChild(result, 1000);
    EXPECT_FLOAT_EQ(result->counterLabel()->getScaleX(), c.scale);
    // About two seconds, which is past the end of the count and before the report; three more
    // seconds must bring the report.
    frames(static_cast<int>(2.0f / kStep));
    // Counted up by now (it starts at 0.5 s and takes 20 ticks of 0.05 s).
    EXPECT_EQ(result->counterLabel()->getString(), c.shown);
    EXPECT_EQ(done, 0);
    frames(static_cast<int>(3.0f / kStep));
    EXPECT_EQ(done, 1);
    result->animationCallBack(nullptr);  // a late "Grow_Num" starts nothing new
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(result->counterLabel()->getString(), c.shown);
}

// The cases sit on both sides of the step from six to seven digits. The int64_t factor makes the
// product 7,250,000,000 in 64 bits, where plain int would overflow. A negative prize is shown as
// 2000000000.
INSTANTIATE_TEST_SUITE_P(Prizes, ResultCount,
                         ::testing::Values(CountCase{0, "0", 1.0f}, CountCase{7, "7", 1.0f},
                                           CountCase{999999, "999999", 1.0f}, CountCase{1000000, "1000000", 0.9f},
                                           CountCase{int64_t{29} * 50 * 5000000, "7250000000", 0.8f},
                                           CountCase{-3, "2000000000", 0.8f}));

// An unknown theme gives a null scene and names itself in the log, and a theme without cells gives
// an empty layout name, so callers have to check both.
TEST_F(BonusScreens, AnUnknownThemeOpensNothingAndJapanUsesTheEgpytCells) {
    test_support::LogCapture log;
    EXPECT_EQ(BonusLauncher::sceneFor("Atlantis", context()), nullptr);
    EXPECT_TRUE(log.contains("Atlantis"));
    EXPECT_EQ(BounsCoinTypeNode::layoutFor("Japan"), BounsCoinTypeNode::layoutFor("Egpyt"));
    EXPECT_EQ(BounsCoinTypeNode::layoutFor("Tamboro"), "BounsGameCoinScoreTamboro.ccbi");
    EXPECT_EQ(BounsCoinTypeNode::layoutFor("Wolf"), "");
}

TEST_F(BonusScreens, ACellShowsItsAmountOnlyBelowSixLines) {
    for (const auto& [n, shown] :
         std::vector<std::pair<int, bool>>{{25, true}, {149, true}, {150, false}, {0, false}}) {
        SCOPED_TRACE(n);
        // Built with 25, so the limit is 6 × 25 = 150: 149 keeps its label, while 150 loses it.
        BounsCoinTypeNode* cell = BounsCoinTypeNode::create("Tamboro", 25);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->getScoreLabel(), nullptr);
        cell->setLabelScoreNum(n);
        // The label is gone rather than hidden, so code that reads it after setLabelScoreNum must
        // check for null.
        EXPECT_EQ(cell->getScoreLabel() != nullptr, shown);
        if (shown) {
            EXPECT_EQ(cell->getScoreLabel()->getString(), std::to_string(n));
        }
        cell->setSprTypeName("cion_tamboro.png");
        EXPECT_FLOAT_EQ(cell->getCoinSprite()->getScaleX(), 0.0f);  // unseen until revealed
    }
}

TEST_F(BonusScreens, TheGameLeavesOnlyItsOwnSceneAndOnlyOnce) {
    ASSERT_TRUE(MachineOpener::open(services(), "Japan").status == MachineOpener::Status::Opened);
    eng::Scene* scene = BonusLauncher::sceneFor("Japan", context());
    ASSERT_NE(scene, nullptr);
    auto* game = dynamic_cast<BonusPickGameLayer*>(scene->getChildren().front());
    ASSERT_NE(game, nullptr);
    // Pushed, not replaced, so base stays underneath for the game to return to.
    eng::Director::getInstance()->pushScene(scene);
    frames(60);
    // An empty first pick ends the game at once.
    const auto& row = game->game().row(0);
    // A 0 in the row marks an empty cell. The search relies on the row having one.
    const int empty = static_cast<int>(std::find(row.begin(), row.end(), 0) - row.begin());
    // The first row's tags are 10 plus the cell counted from 1. With the empty cell at index 6
    // this picks tag 17, and the next line wraps round to index 0, tag 11.
    ASSERT_TRUE(game->pickTag(10 + empty + 1));
    EXPECT_FALSE(game->pickTag(10 + (empty + 1) % 7 + 1));
    // Even an empty first pick pays one bet for each line.
    EXPECT_EQ(game->totalPrize(), game->lineCount() * game->bet());
    frames(90);
    // Something else on top: OK waits and leaves nothing else.
    eng::Scene* other = eng::Scene::create();
    eng::Director::getInstance()->pushScene(other);
    frames(2);
    // Pressed twice while another scene is on top: neither press may pop that scene, and the two
    // together may count as one request to leave.
    game->onPressOK(nullptr);
    game->onPressOK(nullptr);
    frames(5);
    EXPECT_EQ(running(), other);
    // With the other scene gone the game is on top again, and the waiting OK takes it off without
    // another press.
    eng::Director::getInstance()->popScene();
    frames(3);
    EXPECT_EQ(running(), base);
    // A second pop left over from the double press would remove base within these frames.
    frames(10);
    EXPECT_EQ(running(), base);
}

}  // namespace
