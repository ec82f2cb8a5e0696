// The bomb-pick and collection screens on the engine's fixed step: a tap
// while a reveal plays counts for nothing; the game hands its prize over
// once; the music stops when the game is left, except Cat's and Arab's;
// a piece removed, or the whole scene popped, while its reveal is pending
// fires nothing afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/SearchTree.h"
#include "bonus/BonusBombPickLayer.h"
#include "bonus/BonusCollectLayer.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusLauncher.h"
#include "bonus/BonusPiece.h"
#include "bonus/models/PendingBonusPrize.h"
#include "data/DataCenter.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh director with an empty base scene. No machine is opened here, because
// open() does that for the theme it is asked for.
class HiddenScreens : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("tamboro_hidden_screens_" + std::to_string(::getpid()));
        // Clears whatever an earlier process with the same id may have left, so the stored data
        // starts empty.
        fs::remove_all(s_dir);
        fs::create_directories(s_dir / "data");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath((s_dir / "data").string());
        files.putWritablePathFirst();
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
        // Comes after the writable path is set, so a store instance created before it is not used
        // by these tests.
        eng::KeyValueStore::resetInstance();
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    void SetUp() override {
        eng::Director::reset();
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize({1370, 768});
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        // The seed fixes the deals, so the number of taps each game needs is the same on every
        // run.
        RandomSource::useSeed(31);
        base = eng::Scene::create();
        d->runWithScene(base);
        frames(1);
    }
    void TearDown() override {
        eng::Director::reset();
        RandomSource::useSystem();
    }
    static SlotServices& services() { return SlotServices::shared(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    // The extra frame makes up for the fraction lost in the conversion to int, so the wait is not
    // cut short by rounding.
    void seconds(float s) { frames(static_cast<int>(s / kStep) + 1); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    // Opens the theme's game over the base scene; its layer.
    template <class T>
    T* open(const std::string& theme) {
        // Panda's game is reached from the Tamboro machine. For the other themes used here the
        // machine has the same name as the theme.
        const std::string machine = theme == "Panda" ? "Tamboro" : theme;
        // EXPECT is used because ASSERT cannot leave a function that returns a pointer. A failure
        // is recorded and the opening still goes on.
        EXPECT_EQ(MachineOpener::open(services(), machine).status, MachineOpener::Status::Opened);
        eng::Scene* s = BonusLauncher::sceneFor(theme, BonusContext::from(services()));
        if (!s) return nullptr;
        eng::Director::getInstance()->pushScene(s);
        frames(2);
        // Gives null both for a scene without children and for a first child of another class, so
        // callers check the result before using it.
        return s->getChildren().empty() ? nullptr : dynamic_cast<T*>(s->getChildren().front());
    }

    static inline fs::path s_dir;
    eng::Scene* base = nullptr;
};

// All five themes run in one test over the same director and services, so each round has to return
// to the base scene and clear its owed prize before the next begins.
TEST_F(HiddenScreens, BombPicksTakeOneTapAtATimeHandOverOnceAndKeepTheirMusicAsTheirThemeSays) {
    const struct {
        const char* theme;
        const char* pieceClass;
        // Whether the background music is still playing after the game's scene has been left.
        bool musicPlaysOn;
    } kGames[] = {{"Cat", "Cat", true},
                  {"War", "AirPlaneGameSubLayer", false},
                  {"Pirates", "Ship", false},
                  {"Panda", "Panda", false},
                  {"Arab", "ArabLight", true}};
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        BonusBombPickLayer* layer = open<BonusBombPickLayer>(g.theme);
        ASSERT_NE(layer, nullptr);
        eng::Scene* scene = running();
        ASSERT_NE(layer->piece(0), nullptr);
        EXPECT_STREQ(layer->piece(0)->getClassName(), g.pieceClass);
        EXPECT_TRUE(eng::Audio::getInstance().isBackgroundMusicPlaying());
        // Pieces are picked in index order until the second empty. The piece count is only an
        // upper limit.
        for (int i = 0; !layer->isOver() && i < layer->game().pieces(); ++i) {
            ASSERT_TRUE(layer->pickPiece(i));
            // The extra tap goes to a different piece: piece 1 after piece 0, and piece 0 after
            // any other.
            EXPECT_FALSE(layer->pickPiece(i == 0 ? 1 : 0)) << "a tap while the reveal plays";
            // Long enough for the reveal to finish and the input to open again. The next pick is
            // asserted, so a shorter wait would fail there.
            seconds(2.2f);
        }
        ASSERT_TRUE(layer->isOver());
        EXPECT_EQ(layer->game().empties(), 2);
        // The prize is handed over some time after the game is over, so the stored amounts are
        // read only after this wait.
        seconds(2.5f);
        const int64_t prize = layer->game().prize(layer->lineCount(), layer->bet());
        // Even a game that finds nothing pays its line count times the bet, so the prize is above
        // zero for every deal.
        EXPECT_GT(prize, 0);
        EXPECT_EQ(layer->totalPrize(), prize);
        EXPECT_EQ(services().data().m_iBonusGameWin, prize);
        EXPECT_EQ(PendingBonusPrize::owed(BonusContext::from(services()).store), prize);
        layer->onPressOK(nullptr);
        // A second press must not pop again, or the base scene would be gone too.
        layer->onPressOK(nullptr);
        frames(3);
        EXPECT_EQ(running(), base);
        EXPECT_NE(running(), scene);
        // Read only after the scene has been left, because leaving is the moment when the music
        // either stops or plays on.
        EXPECT_EQ(eng::Audio::getInstance().isBackgroundMusicPlaying(), g.musicPlaysOn);
        // The owed prize outlives the scene in the store, so it is cleared here and not carried
        // into the next theme's round.
        PendingBonusPrize::clear(BonusContext::from(services()).store);
    }
}

TEST_F(HiddenScreens, PandasStandInDepthTheOtherPiecesAtFullSize) {
    const struct {
        const char* theme;
        // Panda's first three pieces are at half size, the next two at 0.6 and the last three at
        // full size.
        std::vector<float> scales;  // by piece, from the first
    } kGames[] = {{"Panda", {0.5f, 0.5f, 0.5f, 0.6f, 0.6f, 1.0f, 1.0f, 1.0f}},
                  {"Cat", std::vector<float>(10, 1.0f)},
                  {"Arab", std::vector<float>(8, 1.0f)}};
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.theme);
        BonusBombPickLayer* layer = open<BonusBombPickLayer>(g.theme);
        ASSERT_NE(layer, nullptr);
        // Checked first, as the loop below uses the piece number as an index into the scales.
        ASSERT_EQ(layer->game().pieces(), static_cast<int>(g.scales.size()));
        for (int i = 0; i < layer->game().pieces(); ++i) {
            ASSERT_NE(layer->piece(i), nullptr);
            EXPECT_FLOAT_EQ(layer->piece(i)->getScaleX(), g.scales[static_cast<size_t>(i)]) << "piece " << i + 1;
        }
        // Nothing was tapped, so the game can be left by a plain pop with no result to confirm and
        // no prize to clear.
        eng::Director::getInstance()->popScene();
        frames(2);
    }
}

TEST_F(HiddenScreens, CollectionsEndOnTheFirstTripleAndStopTheirMusic) {
    for (const auto& [theme, coinClass] : {std::pair<const char*, const char*>{"Wolf", "WolfCoin"},
                                           std::pair<const char*, const char*>{"India", "IndiaCoin"}}) {
        SCOPED_TRACE(theme);
        BonusCollectLayer* layer = open<BonusCollectLayer>(theme);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->coin(0), nullptr);
        EXPECT_STREQ(layer->coin(0)->getClassName(), coinClass);
        int taps = 0;
        // There are 15 coins, though a triple must come by the eleventh: five symbols twice each
        // make ten coins without one.
        for (int i = 0; !layer->isOver() && i < 15; ++i) {
            ASSERT_TRUE(layer->pickCoin(i));
            // Tapping the same coin again is refused, and the model's tap count below shows that
            // the refused tap was not counted.
            EXPECT_FALSE(layer->pickCoin(i)) << "a coin turns once";
            ++taps;
            // Lets the turn finish, since the next pick must be accepted.
            seconds(1.5f);
        }
        ASSERT_TRUE(layer->isOver());
        EXPECT_LE(taps, 11);
        EXPECT_EQ(taps, layer->game().taps());
        const int winner = layer->game().winner();
        // 0 means that no triple was found. It has to be ruled out before the slot numbers are
        // worked out, which would otherwise be negative. Symbol 4, for example, fills slots 9, 10
        // and 11.
        ASSERT_NE(winner, 0);
        // The winner's three slots are filled.
        for (int j = 0; j < 3; ++j) ASSERT_NE(layer->slot(3 * (winner - 1) + j), nullptr);
        seconds(1.5f);
        // Checked after a further wait, as the prize is stored only once the end of the game has
        // played.
        EXPECT_EQ(services().data().m_iBonusGameWin, layer->game().prize(layer->lineCount(), layer->bet()));
        layer->onPressOK(nullptr);
        frames(3);
        EXPECT_EQ(running(), base);
        EXPECT_FALSE(eng::Audio::getInstance().isBackgroundMusicPlaying());
        PendingBonusPrize::clear(BonusContext::from(services()).store);
    }
}

TEST_F(HiddenScreens, NothingFiresAfterAPendingPieceOrItsSceneHasGone) {
    // A plane whose reveal is pending is removed: its report never comes.
    BonusBombPickLayer* war = open<BonusBombPickLayer>("War");
    ASSERT_NE(war, nullptr);
    ASSERT_TRUE(war->pickPiece(0));
    // Removed with cleanup in the same step as the pick, so the reveal has had no time to finish.
    war->piece(0)->removeFromParentAndCleanup(true);
    seconds(3.0f);
    // The input stays closed because the report that would open it again was lost with the piece.
    EXPECT_FALSE(war->isInputOpen());
    // The model recorded the reveal at the tap, before the piece began to show it, so the value
    // counts although the piece has gone.
    EXPECT_EQ(war->game().revealed().size(), 1u);

    // A scene left in the middle of a reveal fires nothing afterwards.
    eng::Director::getInstance()->popScene();
    frames(2);
    BonusCollectLayer* wolf = open<BonusCollectLayer>("Wolf");
    ASSERT_NE(wolf, nullptr);
    ASSERT_TRUE(wolf->pickCoin(3));
    // Popped without a single frame after the pick. From here on the test looks only at the
    // running scene, since the layer may have gone with its own.
    eng::Director::getInstance()->popScene();
    // Twice the 1.5 seconds that a coin's turn is given in the collection test, so a leftover
    // callback would have fired by now.
    seconds(3.0f);
    EXPECT_EQ(running(), base);
}

}  // namespace
