// The data centre's sprite grid on the drop-mode screen: the line display
// and the win timelines find a cell's symbol there, so after every drop and
// every refill each cell must point at the live symbol of its column and
// row, and never at a symbol of a machine that is gone. A press while a
// cascade runs plays nothing on the way.
#include <set>

#include "frame/LaunchMachine.h"
#include "frame/MainMenuScene.h"
#include "play/DDSlotReelNode.h"
#include "play/SlotGameModeTwo.h"
#include "play/SymbolSpriteUnit.h"
#include "scene/Transition.h"
#include "unit/play_screen/PlayScreenTestSupport.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

// A seed whose first Europe spin cascades, awards free spins whose drops
// cascade too, and levels up on the way.
constexpr uint64_t kCascadeSeed = 2;
// Game seconds a spin may take with the free-spin series it starts.
constexpr double kSeriesLimit = 150;

class DropSpriteGrid : public PlayScreenTest {
protected:
    // Every symbol of the running scene (pointers only: a symbol that is
    // gone is never read, only missed).
    static void collect(eng::Node* n, std::set<const eng::Ref*>& out) {
        if (!n) return;
        if (dynamic_cast<SymbolSpriteUnit*>(n)) out.insert(n);
        for (eng::Node* c : n->getChildren()) collect(c, out);
    }
    static std::set<const eng::Ref*> liveSymbols() {
        std::set<const eng::Ref*> out;
        eng::Scene* s = running();
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(s)) s = fade->getInScene();
        collect(s, out);
        return out;
    }
    // The cells of the window hold symbols on show; the rows past it none.
    static testing::AssertionResult gridIsLive(int rows) {
        const std::set<const eng::Ref*> live = liveSymbols();
        for (int reel = 0; reel < kReelCols; ++reel)
            for (int row = 0; row < kMaxReelRows; ++row) {
                const eng::Ref* held = data().getSprite(reel, row);
                if (row >= rows && held)
                    return testing::AssertionFailure() << "reel " << reel << " row " << row << " past the window";
                if (row < rows && (!held || !live.count(held)))
                    return testing::AssertionFailure() << "reel " << reel << " row " << row << " holds no live symbol";
            }
        return testing::AssertionSuccess();
    }
    // Each cell holds exactly its column's symbol of that row.
    static testing::AssertionResult gridMatches(const SlotGameModeTwo& drop) {
        const int rows = services().config().getReelRowNum();
        for (int c = 0; c < kReelCols; ++c) {
            const DDSlotReelNode* column = drop.getColumn(c);
            if (!column) return testing::AssertionFailure() << "no column " << c;
            const auto& sprites = column->getSprites();
            if (static_cast<int>(sprites.size()) != rows)
                return testing::AssertionFailure() << "column " << c << " holds " << sprites.size() << " symbols";
            for (int row = 0; row < kMaxReelRows; ++row) {
                const eng::Ref* held = data().getSprite(c, row);
                const eng::Ref* want = row < rows ? sprites[static_cast<size_t>(row)].get() : nullptr;
                if (held != want)
                    return testing::AssertionFailure() << "column " << c << " row " << row << " is not its symbol";
                if (want && sprites[static_cast<size_t>(row)]->getParent() != column)
                    return testing::AssertionFailure() << "column " << c << " row " << row << " is off its column";
            }
        }
        return testing::AssertionSuccess();
    }

    // Opens a machine as --machine does and waits for its play screen.
    void launch(const std::string& machine) {
        LaunchMachine::request(machine);
        ASSERT_TRUE(LaunchMachine::open());
        for (int i = 0; i < 150 && !dynamic_cast<GameScene*>(running()); ++i) frames(1);
        auto* scene = dynamic_cast<GameScene*>(running());
        ASSERT_NE(scene, nullptr);
        play = dynamic_cast<GameMainLayer*>(scene->getGameLayer());
        ASSERT_NE(play, nullptr);
        // The fade in.
        seconds(1);
    }
    // A spin and any free-spin series it starts, to the idle screen.
    void spinToEnd() {
        press(eng::KeyCode::Space);
        ASSERT_TRUE(untilIdle(kSeriesLimit)) << "the spin did not end";
    }
    // Back to the lobby between spins, through the transition screen.
    void leave() {
        ASSERT_TRUE(untilIdle());
        press(eng::KeyCode::Back);
        play = nullptr;
        for (int i = 0; i < 150 && !dynamic_cast<MainMenuScene*>(running()); ++i) frames(1);
        ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
        seconds(1);
    }
};

TEST_F(DropSpriteGrid, EveryFrameOfACascadeKeepsEachCellOnItsColumnsLiveSymbol) {
    RandomSource::useSeed(kCascadeSeed);
    open("Europe");
    SlotGameModeTwo* drop = play->getDropController();
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(gridMatches(*drop)) << "as the screen opens";
    test_support::LogCapture log;
    press(eng::KeyCode::Space);
    int frame = 0;
    bool tapped = false;
    for (; frame < static_cast<int>(kSeriesLimit / kStep) && !idle(); ++frame) {
        ASSERT_TRUE(gridMatches(*drop)) << "frame " << frame;
        if (!tapped && !events("drop_explosion").empty()) {
            // Space while the first explosion goes: no charge, no new drop.
            tapped = true;
            EXPECT_EQ(play->getSpinStage(), 0);
            const std::string before = data().getTotalCoinNum();
            press(eng::KeyCode::Space);
            EXPECT_EQ(data().getTotalCoinNum(), before);
            EXPECT_EQ(events("spin_start").size(), 1u);
            EXPECT_TRUE(drop->isBusy());
        }
        closeWaitingOverlay();
        frames(1);
    }
    ASSERT_TRUE(idle()) << "the spin and its series did not end";
    EXPECT_TRUE(gridMatches(*drop));
    EXPECT_TRUE(gridIsLive(3));
    int exploded = 0, paid = 0;
    for (const nlohmann::json& e : events("effect")) exploded += e["name"] == "down_mode_explosion";
    EXPECT_GE(exploded, 3) << "the seed no longer cascades: few refills were watched";
    EXPECT_TRUE(tapped);
    EXPECT_GE(events("spin_start").size(), 2u) << "no free spin was watched";
    for (const nlohmann::json& e : events("spin_start")) paid += !e["free"].get<bool>();
    EXPECT_EQ(paid, 1) << "the tap during the cascade played a spin";
    EXPECT_EQ(log.errors(), 0) << log.first(eng::LogLevel::Error);
}

TEST_F(DropSpriteGrid, EuropeTheLobbyAFourRowMachineAndEuropeAgainHoldOnlyTheirOwnLiveSymbols) {
    test_support::LogCapture log;
    RandomSource::useSeed(kCascadeSeed);
    eng::Director::getInstance()->runWithScene(MainMenuScene::create());
    frames(2);

    launch("Europe");
    ASSERT_TRUE(gridIsLive(3));
    spinToEnd();
    ASSERT_TRUE(gridMatches(*play->getDropController()));
    leave();
    // Europe's columns took their symbols out of the grid as they went.
    for (int reel = 0; reel < kReelCols; ++reel)
        for (int row = 0; row < kMaxReelRows; ++row)
            EXPECT_EQ(data().getSprite(reel, row), nullptr) << "reel " << reel << " row " << row;

    launch("Sparta");
    ASSERT_EQ(services().config().getReelRowNum(), 4);
    EXPECT_TRUE(gridIsLive(4));
    for (int i = 0; i < 2; ++i) {
        spinToEnd();
        EXPECT_TRUE(gridIsLive(4)) << "after spin " << i + 1;
    }
    leave();

    // Back on the cascade machine: only its own symbols, none of Sparta's
    // fourth row; its spins show their lines on them.
    launch("Europe");
    ASSERT_EQ(services().config().getReelRowNum(), 3);
    EXPECT_TRUE(gridIsLive(3));
    ASSERT_TRUE(gridMatches(*play->getDropController()));
    for (int i = 0; i < 2; ++i) {
        spinToEnd();
        EXPECT_TRUE(gridMatches(*play->getDropController())) << "after spin " << i + 1;
        EXPECT_TRUE(gridIsLive(3));
    }
    seconds(4);  // the line display runs on the grid's symbols
    EXPECT_TRUE(gridIsLive(3));
    int paid = 0;
    for (const nlohmann::json& e : events("spin_start")) paid += !e["free"].get<bool>();
    EXPECT_EQ(paid, 5);
    EXPECT_EQ(log.errors(), 0) << log.first(eng::LogLevel::Error);
}

}  // namespace
