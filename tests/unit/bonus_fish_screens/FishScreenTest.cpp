// The fish climb's screen on the engine's fixed step: 28 fish at the
// layout's places with their tags, rows and touch priorities; a tap catches
// one fish and closes the row, the next row opens later and the climb ends
// where the rules say, handing its prize over once; the music stops on
// leaving; nothing fires after a fish or the scene has gone; a layout that
// cannot hold the game is reported and pays nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusFishGame.h"
#include "bonus/BonusFishNode.h"
#include "bonus/BonusLauncher.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bonus/models/PickPrizeGame.h"
#include "data/DataCenter.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh director with a base scene under the game, and time moves only when a
// test runs frames. The writable folder is shared by the whole suite, so a test that puts files
// there has to take them away again.
class FishScreen : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's folder.
        s_dir = fs::temp_directory_path() / ("tamboro_fish_screen_" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir / "data");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath((s_dir / "data").string());
        // With the writable folder searched first, a file written there replaces the packaged one
        // of the same name. The broken-layout test depends on this.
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
        // Frame and design resolution have the same size, so a world position can be used as a
        // touch position as it is.
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        // Tests that don't fix the deal still get the same fish on each run.
        RandomSource::useSeed(23);
        base = eng::Scene::create();
        d->runWithScene(base);
        frames(1);
    }
    void TearDown() override {
        // A finished climb leaves its prize on record as owed. Clearing it keeps one test's prize
        // from being found by the next.
        PendingBonusPrize::clear(BonusContext::from(services()).store);
        eng::Director::reset();
        RandomSource::useSystem();
    }
    static SlotServices& services() { return SlotServices::shared(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    // The division is cut to whole steps and one is added, so 1.5 s runs about 46 steps: a wait
    // may last a step too long but does not fall short. Checks placed near a deadline need that
    // much room.
    void seconds(float s) { frames(static_cast<int>(s / kStep) + 1); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    // Opens the machine, pushes the bonus scene and returns its first child if that is the fish
    // game, otherwise null. Callers must check the result. The helper uses EXPECT because gtest's
    // ASSERT macros can't be used in a function that returns a value.
    BonusFishGame* open() {
        EXPECT_EQ(MachineOpener::open(services(), "Tamboro").status, MachineOpener::Status::Opened);
        eng::Scene* s = BonusLauncher::sceneFor("Submarine", BonusContext::from(services()));
        if (!s) return nullptr;
        eng::Director::getInstance()->pushScene(s);
        frames(2);
        return s->getChildren().empty() ? nullptr : dynamic_cast<BonusFishGame*>(s->getChildren().front());
    }
    // A real touch on the middle of a fish's picture, through the dispatcher.
    static void touch(BonusFishNode* f) {
        eng::Sprite* p = f->picture();
        const eng::Vec2 at =
            p->convertToWorldSpace(eng::Vec2(p->getContentSize().width / 2, p->getContentSize().height / 2));
        eng::TouchDispatcher* t = eng::Director::getInstance()->getTouchDispatcher();
        t->touchBegan(1, at);
        t->touchEnded(1, at);
    }
    static int enabledIn(BonusFishGame* g, int row) {
        int n = 0;
        // Each enabled fish adds 1, so the result is 0 for a closed row and 7 for an open one.
        for (int c = 0; c < FishClimbGame::kColumns; ++c) n += g->fish(row, c)->isEnabled();
        return n;
    }
    // Row r's column holding `value` in the unshuffled table.
    static int columnOf(int row, int value) {
        const auto& r = PickPrizeGame::table()[static_cast<size_t>(row)];
        return static_cast<int>(std::find(r.begin(), r.end(), value) - r.begin());
    }

    static inline fs::path s_dir;
    // The scene below the game. Tests compare the running scene with it to prove that the game was
    // left exactly once.
    eng::Scene* base = nullptr;
};

TEST_F(FishScreen, TwentyEightFishStandAtTheMarkersWithTheirTagsRowsAndPriorities) {
    BonusFishGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->isOver());
    eng::Node* parent = g->fish(0, 0)->getParent();
    // The markers are gone: only the fish are left.
    EXPECT_EQ(parent->getChildren().size(), static_cast<size_t>(FishClimbGame::kFish));
    for (int r = 0; r < FishClimbGame::kRows; ++r)
        for (int c = 0; c < FishClimbGame::kColumns; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c + 1);
            BonusFishNode* f = g->fish(r, c);
            ASSERT_NE(f, nullptr);
            // Tags follow the same rule as the climb's model, 888 to 915, so a tag taken from a
            // fish names its row and column in the game.
            EXPECT_EQ(f->getTag(), 888 + 7 * r + c);
            EXPECT_EQ(f->getZOrder(), BonusFishGame::kFishZ);
            EXPECT_EQ(f->type(), r);
            EXPECT_EQ(f->isEnabled(), r == 0);
            // The fish already knows its value while its number is still hidden, so the deal is
            // settled before a tap.
            EXPECT_EQ(f->reward(), g->game().value(r, c));
            EXPECT_FALSE(f->number()->isVisible());
        }
    // Rows climb upwards; a row's fish stand left to right.
    EXPECT_LT(g->fish(0, 3)->getPositionY(), g->fish(1, 3)->getPositionY());
    EXPECT_LT(g->fish(2, 0)->getPositionX(), g->fish(2, 1)->getPositionX());
    // The sequence checked next belongs to the top row's last fish, which is in a closed row; it
    // is looked up only after the opening time has passed.
    seconds(1.5f);
    EXPECT_EQ(eng::LayoutAnimationManager::forNode(g->fish(3, 6))->getRunningSequenceName(), "disappear");
    EXPECT_EQ(g->getTouchPriority(), BonusFishGame::kTouchPriority);
    ASSERT_NE(g->menu(), nullptr);
    EXPECT_EQ(g->menu()->getTouchPriority(), BonusFishGame::kMenuPriority);
    EXPECT_TRUE(eng::Audio::getInstance().isBackgroundMusicPlaying());
}

TEST_F(FishScreen, AClimbOpensRowAfterRowEndsOnTheEmptyFishAndHandsItsPrizeOverOnce) {
    BonusFishGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->dealForTests(PickPrizeGame::table()));
    // No prize can be negative, so -7 marks the field as untouched and an early write of any
    // prize, even 0, would show.
    services().data().m_iBonusGameWin = -7;
    int shown = 0;
    eng::NotificationCenter::getInstance()->addObserver(this, BonusFishNode::kUpdateLabels,
                                                        [&shown](eng::Ref*) { ++shown; });

    // Row 1: the 2.
    touch(g->fish(0, columnOf(0, 2)));
    // No frame has run since the touch, so the row must close within the touch itself. Otherwise a
    // second tap in the same frame could catch another fish.
    EXPECT_FALSE(g->inputOpen());
    EXPECT_EQ(g->game().picks(), 1);
    EXPECT_EQ(enabledIn(g, 0), 0);
    EXPECT_FALSE(g->catchFish(FishClimbGame::tagOf(0, columnOf(0, 6)))) << "a second fish of the row";
    EXPECT_FALSE(g->catchFish(FishClimbGame::tagOf(1, 0))) << "the next row is not open yet";
    seconds(2.2f);
    // The line win shows once the catch's coin is up; the row has been fished.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(eng::LayoutAnimationManager::forNode(g->getChildren().front())->getRunningSequenceName(), "shadeOne");
    EXPECT_EQ(enabledIn(g, 1), 0);
    // Only one fish was tapped, yet all seven count as caught by now: the others of the row have
    // been turned over as well.
    for (int c = 0; c < FishClimbGame::kColumns; ++c) EXPECT_TRUE(g->fish(0, c)->isCaught()) << c;
    seconds(1.5f);  // 3.7 s after the catch
    EXPECT_EQ(enabledIn(g, 1), FishClimbGame::kColumns);
    // Fish being enabled and input being open are checked apart. The next touch waits until about
    // 4.2 s after the catch, when input must be open.
    seconds(0.5f);
    ASSERT_TRUE(g->inputOpen());

    // Row 2: the 7. Row 3: the empty fish ends the climb.
    touch(g->fish(1, columnOf(1, 7)));
    // 2 from the first row and 7 from the second.
    EXPECT_EQ(g->game().sum(), 9);
    seconds(4.2f);
    ASSERT_TRUE(g->inputOpen());
    // Row 3 holds more than one empty fish; the lookup takes the first of them.
    touch(g->fish(2, columnOf(2, 0)));
    // The model ends at once, while the screen is over only after its closing wait. The checks in
    // between make sure that the prize isn't written before then.
    EXPECT_TRUE(g->game().ended());
    EXPECT_FALSE(g->isRunning());
    for (int r = 0; r < FishClimbGame::kRows; ++r) EXPECT_EQ(enabledIn(g, r), 0) << r;
    seconds(3.5f);
    EXPECT_FALSE(g->isOver()) << "the end waits four seconds";
    EXPECT_EQ(services().data().m_iBonusGameWin, -7);
    // 3.5 s and 0.8 s make about 4.3 s, just past the four-second wait, so the two checks enclose
    // the moment the climb closes.
    seconds(0.8f);
    ASSERT_TRUE(g->isOver());
    const int64_t prize = int64_t{9} * g->lineCount() * g->bet();
    EXPECT_GT(prize, 0);
    EXPECT_EQ(g->prize(), prize);
    EXPECT_EQ(services().data().m_iBonusGameWin, prize);
    // The prize is handed over in two places that must agree: the win field in the shared data and
    // the stored record of what is owed.
    EXPECT_EQ(PendingBonusPrize::owed(BonusContext::from(services()).store), prize);
    EXPECT_EQ(shown, 2) << "the empty fish shows no win";
    // The empty fish shows the miss, the rest of its row what it held.
    EXPECT_FALSE(g->fish(2, columnOf(2, 0))->number()->isVisible());
    EXPECT_TRUE(g->fish(2, columnOf(2, 8))->hasShownCoin());
    // The number on a fish is the win per line count, without the bet: an 8 shows 8 x the line
    // count.
    EXPECT_EQ(g->fish(2, columnOf(2, 8))->number()->getString(), std::to_string(8 * g->lineCount()));

    eng::Scene* scene = running();
    g->onPressOK(nullptr);
    // The second press must do nothing. If it popped another scene, base itself would be gone.
    g->onPressOK(nullptr);
    frames(3);
    EXPECT_EQ(running(), base);
    EXPECT_NE(running(), scene);
    EXPECT_FALSE(eng::Audio::getInstance().isBackgroundMusicPlaying());
    // The observer writes to a local counter by reference, so it has to be removed before that
    // counter goes out of scope.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(FishScreen, AnEmptyFirstFishPaysOneLineWinAndTheTopRowsCatchEndsTheClimb) {
    const struct {
        const char* name;
        std::vector<int> caught;
        int sum;
    } kClimbs[] = {{"empty first", {0}, 1}, {"four tops", {6, 7, 8, 8}, 29}};
    // Both climbs run in one test, so the second also proves that a game can be opened again after
    // the first was left.
    for (const auto& k : kClimbs) {
        SCOPED_TRACE(k.name);
        BonusFishGame* g = open();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->dealForTests(PickPrizeGame::table()));
        for (size_t i = 0; i < k.caught.size(); ++i) {
            const int row = static_cast<int>(i);
            ASSERT_TRUE(g->catchFish(FishClimbGame::tagOf(row, columnOf(row, k.caught[i])))) << "catch " << i + 1;
            // About 4 s is enough for the next row to open; the last catch gets a little more
            // because the end itself waits four seconds.
            seconds(i + 1 < k.caught.size() ? 4.0f : 4.3f);
        }
        ASSERT_TRUE(g->isOver());
        EXPECT_EQ(g->prize(), int64_t{k.sum} * g->lineCount() * g->bet());
        EXPECT_EQ(services().data().m_iBonusGameWin, g->prize());
        g->onPressOK(nullptr);
        frames(3);
        EXPECT_EQ(running(), base);
    }
}

TEST_F(FishScreen, NothingFiresAfterACaughtFishOrItsSceneHasGone) {
    int posts = 0;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, BonusFishNode::kShowOthers, [&posts](eng::Ref*) { ++posts; });

    // A fish removed while its coin show is pending reports nothing.
    BonusFishGame* g = open();
    ASSERT_NE(g, nullptr);
    // This deal is the seeded one, so the value under the fish isn't fixed here. The test needs
    // only that the catch is accepted.
    ASSERT_TRUE(g->catchFish(FishClimbGame::tagOf(0, 2)));
    g->fish(0, 2)->removeFromParentAndCleanup(true);
    seconds(3.0f);
    EXPECT_EQ(posts, 0);
    // Input stays closed because the step that opens the next row hangs on the removed fish's
    // show.
    EXPECT_FALSE(g->inputOpen());

    // A scene left in the middle of a catch fires nothing afterwards.
    eng::Director::getInstance()->popScene();
    // The pop is given frames to take effect before another game is opened.
    frames(2);
    services().data().m_iBonusGameWin = -7;
    g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->dealForTests(PickPrizeGame::table()));
    // An empty first fish would end the climb and write a prize of one line win after four
    // seconds, so a timer that outlived the scene would overwrite the -7.
    ASSERT_TRUE(g->catchFish(FishClimbGame::tagOf(0, columnOf(0, 0))));
    eng::Director::getInstance()->popScene();
    // Longer than the four-second end wait, so anything still pending would have fired by the time
    // of the checks.
    seconds(5.0f);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(services().data().m_iBonusGameWin, -7);
    EXPECT_FALSE(eng::Audio::getInstance().isBackgroundMusicPlaying());
    nc->removeAllObservers(this);
}

TEST_F(FishScreen, ALayoutWithoutTheFishPlacesIsReportedAndPaysNothing) {
    // The sea without its markers and a fish layout that is no fish, in the
    // writable folder, which shadows the packaged files.
    const fs::path data = s_dir / "data";
    std::ofstream(data / "BonusFishGame.layout.json") << R"({"version": 1, "root": {"class": "Node", "children": [
              {"class": "Node", "name": "fish_parent_node", "member": "fish_parent_node", "memberTarget": "owner"}]}})";
    std::ofstream(data / "BonusGameFish2.layout.json") << R"({"version": 1, "root": {"class": "Node"}})";
    // File lookups are cached, so without the purge the packaged layouts could still be found in
    // place of the new files.
    eng::FileUtils::getInstance().purgeCachedEntries();
    {
        test_support::LogCapture log;
        services().data().m_iBonusGameWin = -7;
        BonusFishGame* g = open();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isOver());
        EXPECT_TRUE(log.contains("fish_parent_node")) << log.errorText();
        // The win is set to 0, not left at -7: a game that can't be played reports an empty
        // result.
        EXPECT_EQ(services().data().m_iBonusGameWin, 0);
        seconds(1.0f);
        // Nobody pressed OK. The game that could not be set up leaves by itself within the second.
        EXPECT_EQ(running(), base);
    }
    // Only the sea's layout goes now. The broken fish layout must stay for the block below.
    fs::remove(data / "BonusFishGame.layout.json");
    eng::FileUtils::getInstance().purgeCachedEntries();
    {
        // A row of stand-in fish still plays.
        test_support::LogCapture log;
        BonusFishNode* f = BonusFishNode::createFish(1);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(log.contains("BonusGameFish2")) << log.errorText();
        EXPECT_EQ(f->type(), 1);
        ASSERT_NE(f->picture(), nullptr);
        EXPECT_GT(f->picture()->getContentSize().width, 0);
        f->setSelected(true);
        f->playCatchFishAction(10);
        // The second call comes while the first catch has just begun; the fish must take it and
        // still count as caught.
        f->playCatchFishAction(10);
        EXPECT_TRUE(f->isCaught());
    }
    // Left in place, this file would shadow the packaged fish layout for tests that run later in
    // the suite.
    fs::remove(data / "BonusGameFish2.layout.json");
    eng::FileUtils::getInstance().purgeCachedEntries();
}

}  // namespace
