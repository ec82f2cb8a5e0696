// Which cells of a winning window explode, where the survivors slide and in
// which order the new symbols are drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "symbols/DropCascade.h"

namespace {

LineInfoTag record(std::vector<std::pair<int, int>> cells) {
    LineInfoTag rec;
    for (auto [row, reel] : cells) rec.vecMatrixPos.push_back({row, reel});
    return rec;
}

// A window: rows[r] holds the five kinds of row r (0 at the bottom) as digits.
struct Window {
    uint8_t grid[kMaxReelRows][kReelCols] = {};
    explicit Window(std::vector<std::string> rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < kReelCols; ++c) grid[r][c] = static_cast<uint8_t>(rows[r][c] - '0');
    }
};

struct StepCase {
    const char* name;
    int rows;
    std::vector<std::string> window;
    std::vector<std::vector<std::pair<int, int>>> records;
    int cells;       // distinct exploded cells
    int lastColumn;  // the column whose refill ends the step
    // Each column after the refill, bottom row first; new kinds come from a
    // draw counting 5, 6, 7, ... (a digit wraps to its last place).
    std::vector<std::string> columns;
    std::vector<int> drawColumns;  // the column of each draw, in order
};

class CascadeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CascadeStep, ExplodesEachCellOnceAndRefillsFromTheTop) {
    const StepCase& c = GetParam();
    std::vector<LineInfoTag> lines;
    for (const auto& cells : c.records) lines.push_back(record(cells));
    DropCascade::Step step = DropCascade::collect(lines, c.rows);
    EXPECT_EQ(step.iCells, c.cells);
    EXPECT_EQ(step.iLastColumn, c.lastColumn);

    const Window w(c.window);
    std::vector<int> drawn;
    int next = 5;
    DropCascade::refill(step, w.grid, [&](int column) {
        drawn.push_back(column);
        return next++ % 10;
    });
    EXPECT_EQ(drawn, c.drawColumns);
    for (int col = 0; col < kReelCols; ++col) {
        std::string got;
        for (int r = 0; r < c.rows; ++r) got += static_cast<char>('0' + step.kinds[col][r]);
        EXPECT_EQ(got, c.columns[col]) << "column " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drop, CascadeStep,
    ::testing::Values(
        // Two lines through (1,0): it explodes once, one new symbol falls there.
        StepCase{"SharedCell",
                 3,
                 {"01234", "11122", "33444"},
                 {{{1, 0}, {1, 1}, {1, 2}}, {{1, 0}, {2, 1}, {2, 2}}},
                 5,
                 2,
                 {"035", "167", "289", "324", "424"},
                 {0, 1, 1, 2, 2}},
        // Rows 0 and 2 of column 3 go: the survivor of row 1 rests on row 0,
        // the two new symbols take rows 1 and 2 in the order drawn.
        StepCase{"GapsInOneColumn",
                 3,
                 {"01234", "56781", "22222"},
                 {{{0, 3}, {2, 3}}},
                 2,
                 3,
                 {"052", "162", "272", "856", "412"},
                 {3, 3}},
        // The right-most column with an explosion ends the step, not column 4.
        StepCase{"LastColumnIsTheRightMostHit",
                 3,
                 {"01234", "01234", "01234"},
                 {{{2, 0}}, {{0, 2}}},
                 2,
                 2,
                 {"005", "111", "226", "333", "444"},
                 {0, 2}},
        // Four rows; a cell outside the window is no cell.
        StepCase{"FourRowsAndAStrayCell",
                 4,
                 {"00000", "11111", "22222", "33333"},
                 {{{0, 4}, {1, 4}, {3, 4}, {4, 4}, {1, -1}}},
                 3,
                 4,
                 {"0123", "0123", "0123", "0123", "2567"},
                 {4, 4, 4}},
        // Nothing won: nothing moves, nothing is drawn.
        StepCase{"NoWin", 3, {"01234", "12340", "23401"}, {}, 0, -1, {"012", "123", "234", "340", "401"}, {}}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST(CascadeStep, SurvivorsLandBelowTheirOldRowByTheExplosionsUnderThem) {
    std::vector<LineInfoTag> lines = {record({{0, 3}, {2, 3}})};
    const DropCascade::Step step = DropCascade::collect(lines, 3);
    EXPECT_EQ(step.removedRows(3), (std::vector<int>{0, 2}));
    EXPECT_EQ(step.lowestRemovedRow(3), 0);
    EXPECT_EQ(step.landingRow(3, 1), 0);
    EXPECT_EQ(step.landingRow(3, 0), -1);
    EXPECT_EQ(step.landingRow(2, 2), 2) << "a column without explosions stays";
    EXPECT_EQ(step.lowestRemovedRow(2), 0);
}

}  // namespace
