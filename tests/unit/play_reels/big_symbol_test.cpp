// Big symbols on the strips and at rest: where the tall sprite stands,
// which rows it covers, and that cells under it never get sprites.
#include <set>

#include "ReelsTestSupport.h"
#include "unit/outcome/OutcomeTestSupport.h"

using namespace reels_test;

namespace {

constexpr int kBigReel = 2;
constexpr int kTeaseReel = 3;
constexpr int kOrdinary = 2;

class BigSymbolTest : public ReelsTest {
protected:
    // A big-symbol machine whose result is ordinary symbols, with a big
    // symbol placed on reel 2 at `offset`.
    void openWithBigSymbol(int rows, int offset) {
        openText(outcome_test::levelText({{"level_idx", rows == 4 ? "Australia" : "Japan"},
                                          {"matarix_mode", rows == 4 ? "4x5" : "3x5"},
                                          {"line_num", rows == 4 ? "50" : "30"},
                                          {"slot_mode", "big_symbol"}}));
        fill(kOrdinary);
        ProbabilityCtrl& prob = slot->prob();
        for (int reel = 0; reel < kReelCols; ++reel) prob.setCtrlBigSymLocalData(reel, SlotReelLayer::kNoBigSymbol);
        prob.setCtrlBigSymLocalData(kBigReel, offset);
        prob.updataCtrlBigSymbolAfter();
        evaluate();
    }

    // No sprite of the draw list stands for a cell without a draw flag.
    static void expectOnlyDrawnCells(const SlotReelLayer& reel) {
        for (const auto& [cell, unit] : reel.getDrawList())
            EXPECT_TRUE(reel.getStripCell(cell).bDraw) << "reel " << reel.getReelIndex() << " cell " << cell;
    }
};

TEST_F(BigSymbolTest, TheTallSpriteStandsWhereTheResultPutItAndCoversItsRows) {
    struct Case {
        int rows, offset;
        int firstCovered, lastCovered;  // window rows under the big symbol
    };
    const Case cases[] = {
        {3, -2, 0, 0}, {3, -1, 0, 1}, {3, 0, 0, 2}, {3, 1, 1, 2}, {4, -3, 0, 0}, {4, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, offset " << c.offset);
        openWithBigSymbol(c.rows, c.offset);
        makeController();
        SlotReelLayer& reel = *controller->getReel(kBigReel);
        const float cell = reel.getCellHeight();
        const int sb = reel.getVaildReelIndex();
        const int first = sb * c.rows + c.offset;
        ASSERT_TRUE(reel.getStripCell(first).bBigSymbol);
        for (int k = first + 1; k < first + c.rows; ++k) EXPECT_FALSE(reel.getStripCell(k).bDraw) << k;

        // Stopped: the strip's tall sprite stands at g x c in the window.
        bool checked = false;
        host->onStopped = [&] {
            EXPECT_EQ(reel.getValidBigSymbolLcoal(), c.offset);
            const float d = -reel.getPositionY();
            for (const auto& [k, unit] : reel.getDrawList()) {
                if (k != first) continue;
                EXPECT_FLOAT_EQ(unit->getPositionY() - d, static_cast<float>(c.offset) * cell);
                EXPECT_EQ(unit->getSymbolType(), 0);
                checked = true;
            }
        };
        controller->SpinBtnEnProc();
        runSpin();
        EXPECT_TRUE(checked);
        host->onStopped = nullptr;

        // Resting: the big sprite, at y = g x c above the covered rows.
        SymbolSpriteUnit* big = reel.getBigSymbolSprite();
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->getPosition(), eng::Vec2(kReelWidth / 2, static_cast<float>(c.offset) * cell));
        EXPECT_EQ(big->getZOrder(), SlotReelLayer::kBigSymbolZ);
        EXPECT_EQ(big->getSymbolType(), 0);
        for (int row = 0; row < c.rows; ++row) {
            SCOPED_TRACE(row);
            const bool covered = row >= c.firstCovered && row <= c.lastCovered;
            EXPECT_EQ(reel.getRestingSprite(row)->isVisible(), !covered);
            if (covered) {
                EXPECT_EQ(slot->data().getSprite(kBigReel, row), big);
            } else {
                EXPECT_EQ(slot->data().getSprite(kBigReel, row), reel.getRestingSprite(row));
                EXPECT_EQ(reel.getRestingSprite(row)->getSymbolType(), kOrdinary);
            }
        }

        // The next spin (no big symbol in its result) takes the tall sprite away.
        controller->SpinBtnEnProc();
        runSpin();
        EXPECT_EQ(reel.getBigSymbolSprite(), nullptr);
        for (int row = 0; row < c.rows; ++row) {
            EXPECT_TRUE(reel.getRestingSprite(row)->isVisible());
            EXPECT_EQ(slot->data().getSprite(kBigReel, row), reel.getRestingSprite(row));
        }
        eng::Director::reset();
        controller.reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
}

TEST_F(BigSymbolTest, CellsUnderABigSymbolNeverGetASprite) {
    openWithBigSymbol(3, -1);
    makeController();
    SlotReelLayer& tease = *controller->getReel(kTeaseReel);
    tease.randomInvalidBigSymbol(1);
    int teaser = -1;
    for (int k = 0; k < tease.getStripLength(); ++k)
        if (tease.getStripCell(k).bBigSymbol) teaser = k;
    ASSERT_GE(teaser, 3);
    ASSERT_LT(teaser + 2, tease.getVaildReelIndex() * 3) << "teasers stay below the result";

    std::vector<bool> drawn;
    for (int k = 0; k < tease.getStripLength(); ++k) drawn.push_back(tease.getStripCell(k).bDraw);
    const int teaseStop = tease.getVaildReelIndex();
    const int bigStop = controller->getReel(kBigReel)->getVaildReelIndex();
    std::set<int> seen[kReelCols];
    controller->SpinBtnEnProc();
    while (controller->getSpinStage() != 0 && clock < 5) {
        frames(1);
        for (int i = 0; i < kReelCols; ++i) {
            const SlotReelLayer& reel = *controller->getReel(i);
            expectOnlyDrawnCells(reel);
            for (const auto& [cell, unit] : reel.getDrawList()) seen[i].insert(cell);
        }
    }
    // The big symbols themselves were shown; every drawn cell the reel passed had its sprite.
    EXPECT_EQ(seen[kTeaseReel].count(teaser), 1u);
    EXPECT_EQ(seen[kBigReel].count(bigStop * 3 - 1), 1u);
    for (int k = 0; k < teaseStop * 3 + 3; ++k) EXPECT_EQ(seen[kTeaseReel].count(k), drawn[k] ? 1u : 0u) << k;
}

TEST_F(BigSymbolTest, TeasersKeepClearOfOtherBigSymbolsAndGiveUpWithoutRoom) {
    openWithBigSymbol(3, 0);
    makeController();
    SlotReelLayer& reel = *controller->getReel(kBigReel);
    const int sb = reel.getVaildReelIndex();
    // The result's big symbol fills block sb: a teaser may not touch the block below.
    EXPECT_FALSE(reel.detectInsertBigSymbol(sb * 3 - 3));
    EXPECT_FALSE(reel.detectInsertBigSymbol(sb * 3 - 1));
    reel.randomInvalidBigSymbol(3);
    std::vector<int> bigCells;
    for (int k = 0; k < reel.getStripLength(); ++k)
        if (reel.getStripKind(k) == 0) bigCells.push_back(k);
    // Runs of three big cells, at least three cells apart.
    ASSERT_EQ(bigCells.size() % 3, 0u);
    ASSERT_GT(bigCells.size(), 3u);
    for (size_t i = 0; i + 3 < bigCells.size(); i += 3) {
        EXPECT_EQ(bigCells[i + 2] - bigCells[i], 2);
        EXPECT_GT(bigCells[i + 3] - bigCells[i + 2], 3);
    }
    // Reel 0 stops at block 2: only cells 3..5 could hold a teaser, so one fits, the second gives up.
    SlotReelLayer& short_ = *controller->getReel(0);
    ASSERT_EQ(short_.getVaildReelIndex(), 2);
    short_.randomInvalidBigSymbol(2);
    int teasers = 0;
    for (int k = 0; k < short_.getStripLength(); ++k) teasers += short_.getStripCell(k).bBigSymbol;
    EXPECT_EQ(teasers, 1);
}

}  // namespace
