// Every reel stops on the prepared result, spin after spin, and rests on it
// with the data centre's grid naming the sprites that show each cell.
#include "ReelsTestSupport.h"
#include "unit/outcome/OutcomeTestSupport.h"

using namespace reels_test;

namespace {

// The first test checks a spin at two moments. While the host's stopped callback runs, the strip
// still has its draw list, and expectShown reads the window from that. Once the spin is over the
// draw list is empty, and expectResting reads the sprites named by the data centre's grid instead.
// Both compare with the same ExpectedWindow, so the picture must not change when the strip gives
// way to the resting sprites.
class LandingTest : public ReelsTest {
protected:
    // The sprite of the draw list that shows window row `row` of a stopped
    // reel: the cell's own, or the big symbol standing over it.
    const SymbolSpriteUnit* spriteOnRow(const SlotReelLayer& reel, int row) {
        const int sb = reel.getVaildReelIndex();
        const int rows = reel.getRowCount();
        // Strip cells are numbered in blocks of `rows`, and the block the reel stops on starts at
        // sb * rows. With 3 rows, sb = 5 and row = 1 this is cell 16.
        const int k = sb * rows + row;
        for (const auto& [cell, unit] : reel.getDrawList()) {
            if (cell == k) return unit.get();
            const reelSymbolInfoTag& c = reel.getStripCell(cell);
            // A big symbol's sprite is listed under its first cell and stands for the rows - 1
            // cells after it, which have no sprites of their own. With 3 rows, one on cell 14
            // answers for cells 15 and 16 but not 17. This also finds a symbol that starts in the
            // block before the stop and reaches into the window.
            if (c.bBigSymbol && cell < k && k < cell + rows) return unit.get();
        }
        return nullptr;
    }

    void expectShown(const ExpectedWindow& want, const char* when) {
        SCOPED_TRACE(when);
        const int rows = slot->config().getReelRowNum();
        for (int i = 0; i < kReelCols; ++i) {
            const SlotReelLayer& reel = *controller->getReel(i);
            // The kinds alone would not notice a reel halted a little off its place, so the
            // position is compared with the slider distance as well.
            EXPECT_FLOAT_EQ(reel.getPositionY(), reel.getCurrActionSliderDistance()) << "reel " << i;
            for (int row = 0; row < rows; ++row) {
                const SymbolSpriteUnit* unit = spriteOnRow(reel, row);
                // The assertion ends this helper before a null sprite is used; the test that
                // called it goes on.
                ASSERT_NE(unit, nullptr) << "reel " << i << " row " << row;
                expectKind(want.kind[row][i], unit->getSymbolType(), i, row);
            }
        }
    }

    void expectResting(const ExpectedWindow& want) {
        SCOPED_TRACE("resting");
        const int rows = slot->config().getReelRowNum();
        for (int i = 0; i < kReelCols; ++i) {
            const SlotReelLayer& reel = *controller->getReel(i);
            EXPECT_EQ(reel.getPosition(), eng::Vec2(0, 0));
            EXPECT_TRUE(reel.getDrawList().empty());
            for (int row = 0; row < rows; ++row) {
                // The grid hands out plain references, so the cast also proves that the entry is a
                // symbol sprite. Under a big symbol several rows name the same tall sprite, which
                // must show the expected kind for all of them.
                auto* unit = dynamic_cast<SymbolSpriteUnit*>(slot->data().getSprite(i, row));
                ASSERT_NE(unit, nullptr) << "reel " << i << " row " << row;
                EXPECT_TRUE(unit->isVisible());
                EXPECT_EQ(unit->getParent(), &reel);
                expectKind(want.kind[row][i], unit->getSymbolType(), i, row);
            }
        }
    }

    // A negative `want` marks a cell that a wild feature turned. Its final kind is not predicted
    // here, so any kind from 0 to 8 passes; other cells must match exactly.
    static void expectKind(int want, int got, int reel, int row) {
        if (want < 0)
            EXPECT_TRUE(got >= 0 && got <= 8) << "turned cell reel " << reel << " row " << row << " shows " << got;
        else
            EXPECT_EQ(got, want) << "reel " << reel << " row " << row;
    }
};

TEST_F(LandingTest, EveryReelStopsAndRestsOnThePreparedResult) {
    using outcome_test::levelText;
    struct Case {
        const char* what;
        // A null `machine` selects `text`; otherwise the text is ignored.
        const char* machine;  // the game's machine file, or
        std::string text;     // level text
        int rows;
        bool bigSymbols, turnedCells;  // the spins must meet these
    };
    const std::string bigEverywhere = "2-1-1;2-1-1;2-1-1;2-1-1;2-1-1";
    const Case cases[] = {
        {"Cat: big wild", "Cat", "", 3, true, false},
        {"Tamboro: squares", "Tamboro", "", 3, true, false},
        {"India: small wild", "India", "", 4, false, false},
        {"big symbols and teasers, 3 rows", nullptr,
         levelText({{"level_idx", "Japan"}, {"slot_mode", "big_symbol"}, {"big_symbol_prob", bigEverywhere}}), 3, true,
         false},
        {"big wilds and teasers, 4 rows", nullptr,
         levelText({{"level_idx", "Sparta"},
                    {"matarix_mode", "4x5"},
                    {"line_num", "50"},
                    {"slot_mode", "big_wild"},
                    {"big_symbol_prob", bigEverywhere}}),
         4, true, false},
        {"reels turned wild", nullptr,
         levelText({{"level_idx", "Wolf"}, {"slot_mode", "change_to_wild"}, {"change_to_wild_prob", "2;0;1;0"}}), 3,
         false, true},
        {"multiplier wilds, 4 rows", nullptr,
         levelText({{"level_idx", "Pirates"},
                    {"matarix_mode", "4x5"},
                    {"line_num", "50"},
                    {"slot_mode", "change_to_small_wild"},
                    {"change_to_multi_wild_prob", "1;0;1;0"},
                    {"rand_wild_multi_prob", "100;50;50;0;0;0"}}),
         4, false, true},
    };
    // Each case gets its own fixed seed, counted up from 1, so a failure repeats on the next run.
    // Inserting a case shifts the seeds of those after it, which can change whether they meet
    // their features.
    uint64_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RandomSource::useSeed(seed++);
        if (c.machine)
            openMachine(c.machine);
        else
            openText(c.text);
        ASSERT_EQ(slot->config().getReelRowNum(), c.rows);
        makeController();
        int bigSymbols = 0, turnedCells = 0;
        for (int spin = 0; spin < 10; ++spin) {
            SCOPED_TRACE("spin " + std::to_string(spin));
            // Read before the button is pressed, so the reels are held to the result that was
            // already prepared and not to one taken from them after landing.
            const ExpectedWindow want = expectedWindow();
            for (int i = 0; i < kReelCols; ++i) {
                bigSymbols += controller->getReel(i)->getBigSymbolOffset() != SlotReelLayer::kNoBigSymbol;
                for (int row = 0; row < c.rows; ++row) turnedCells += want.kind[row][i] < 0;
            }
            // The callback holds `want` by reference, and `want` lives for one pass of the loop. A
            // new callback is therefore installed before each press.
            host->onStopped = [&] { expectShown(want, "stopped"); };
            controller->SpinBtnEnProc();
            runSpin();
            // The spin number restarts at 0 with each case, so the host's count of stops has to
            // start afresh too. Exactly one stop per press is accepted.
            ASSERT_EQ(host->stopped, spin + 1);
            expectResting(want);
        }
        // Compared in both directions: a case marked true must have met the feature at least once
        // in its ten spins, and one marked false must not have met it at all.
        EXPECT_EQ(bigSymbols > 0, c.bigSymbols) << bigSymbols;
        EXPECT_EQ(turnedCells > 0, c.turnedCells) << turnedCells;
        eng::Director::reset();
        controller.reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
}

TEST_F(LandingTest, TheSameSeedReplaysTheSameStrips) {
    // Strip kinds of every reel after each of three spins.
    auto play = [this] {
        // Seeding comes before the level is opened, so random draws made while opening or building
        // the reels are replayed as well as those of the spins.
        RandomSource::useSeed(77);
        openText(outcome_test::levelText({{"level_idx", "Japan"},
                                          {"slot_mode", "big_symbol"},
                                          {"big_symbol_prob", "2-1-1;2-1-1;2-1-1;2-1-1;2-1-1"},
                                          {"invalid_scatter_prob", "5;5;5;5;5"}}));
        makeController();
        std::vector<int> kinds;
        for (int spin = 0; spin < 3; ++spin) {
            controller->SpinBtnEnProc();
            runSpin();
            // The kinds go into one flat list, spin by spin and reel by reel. A strip of another
            // length changes the list too, so lengths are compared along with contents.
            for (int i = 0; i < kReelCols; ++i)
                for (int k = 0; k < controller->getReel(i)->getStripLength(); ++k)
                    kinds.push_back(controller->getReel(i)->getStripKind(k));
        }
        eng::Director::reset();
        controller.reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        return kinds;
    };
    const std::vector<int> first = play();
    EXPECT_EQ(play(), first);
}

TEST_F(LandingTest, TheLayoutsPreviewSymbolsGiveWayToTheReels) {
    openMachine("Tamboro");
    // These references keep the previews alive after the controller takes them out of their
    // frames, so their parent can still be asked for.
    std::vector<eng::RefPtr<eng::Node>> previews;
    SlotGameModeOne::ReelFrames frames{};
    for (int i = 0; i < kReelCols; ++i) {
        eng::Node* frame = eng::Node::create();
        eng::Node* preview = eng::Node::create();
        preview->setName("preview");
        frame->addChild(preview);
        previews.emplace_back(preview);
        scene->addChild(frame);
        frames[static_cast<size_t>(i)] = frame;
    }
    controller = SlotGameModeOne::create(frames, origins, SLOT_MODE_SQUARE, host.get(), services());
    for (int i = 0; i < kReelCols; ++i) {
        EXPECT_EQ(previews[static_cast<size_t>(i)]->getParent(), nullptr) << i;
        // Asserted, because front() on the next line needs a child to exist.
        ASSERT_EQ(frames[static_cast<size_t>(i)]->getChildrenCount(), 1u);
        EXPECT_EQ(frames[static_cast<size_t>(i)]->getChildren().front(), controller->getReel(i));
        EXPECT_EQ(controller->getReel(i)->getZOrder(), SlotGameModeOne::kReelZ);
    }
}

TEST_F(LandingTest, TheSpriteGridHoldsOnlyTheLiveControllersRows) {
    // Rows from `rows` upward must be empty, the others must name a sprite of the current
    // controller's reel. The controller is looked up at each call, so the same check works after
    // it has been replaced.
    auto expectGrid = [this](int rows) {
        for (int i = 0; i < kReelCols; ++i)
            for (int row = 0; row < kMaxReelRows; ++row) {
                eng::Ref* sprite = slot->data().getSprite(i, row);
                if (row >= rows) {
                    EXPECT_EQ(sprite, nullptr) << "reel " << i << " row " << row;
                    continue;
                }
                auto* unit = dynamic_cast<SymbolSpriteUnit*>(sprite);
                ASSERT_NE(unit, nullptr) << "reel " << i << " row " << row;
                EXPECT_EQ(unit->getParent(), controller->getReel(i));
            }
    };
    // A 4-row machine fills all four rows.
    openMachine("Australia");
    makeController();
    expectGrid(4);
    controller->SpinBtnEnProc();
    runSpin();
    expectGrid(4);
    // Leaving it clears the grid.
    DataCenter& data = slot->data();
    eng::Director::reset();
    controller.reset();
    for (int i = 0; i < kReelCols; ++i)
        for (int row = 0; row < kMaxReelRows; ++row) EXPECT_EQ(data.getSprite(i, row), nullptr);

    // A 3-row machine on the same data centre after a 4-row one: row 3 stays empty.
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    // The scene serves as a stale entry because it is not a symbol sprite: left in rows 0 to 2 it
    // fails the cast, and left in row 3 it fails the null check.
    for (int i = 0; i < kReelCols; ++i)
        for (int row = 0; row < kMaxReelRows; ++row) data.pushSprite(scene, i, row);  // stale entries
    DataCenter* kept = &data;
    // Opened on the existing slot to keep its data centre, which the assertion below confirms. The
    // layout and the first result are then prepared by hand before the controller is built.
    slot->openFromText(outcome_test::levelText({{"level_idx", "Japan"}, {"slot_mode", "big_symbol"}}));
    ASSERT_EQ(&slot->data(), kept);
    layOut(0);
    slot->round().prepareNextResult();
    makeController();
    expectGrid(3);
    for (int spin = 0; spin < 3; ++spin) {
        controller->SpinBtnEnProc();
        runSpin();
        expectGrid(3);
    }

    // The next screen's controller comes before this one goes: the grid keeps the new one's sprites.
    eng::RefPtr<SlotGameModeOne> old = controller;
    old->removeFromParent();
    makeController();
    old.reset();
    // Draining drops references still waiting in the pool, so the old controller's cleanup has its
    // chance to run before the grid is checked. That cleanup must spare entries that now belong to
    // the new one.
    eng::AutoreleasePool::instance().drain();
    expectGrid(3);
}

}  // namespace
